/*
 * Finds out who already serves the settings pipe. Find connects as a client, asks for the server's
 * process id and whether PipeServerIsTrusted accepts it, then closes the handle at once. Message
 * turns the result into a one-line refusal text.
 */
#include "PipeHolder.h"

#include <cstdio>

#include "common/ProcessUser.h"
#include "common/SettingsIpcConstants.h"
#include "common/SettingsPipeAccess.h"

namespace {

// A server busy with a burst has every instance in use for a moment.
constexpr DWORD kBusyWaitMs = 500;
constexpr int kTries = 3;

HANDLE OpenPipe() {
  auto name = reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data());
  // Only ERROR_PIPE_BUSY is retried, up to kTries times with a wait of up to kBusyWaitMs between
  // tries. A handle or any other failure returns at once.
  for (int i = 0; i < kTries; ++i) {
    // Identification only: whoever holds the name may be posing as a
    // server and must not act as this user.
    HANDLE pipe = CreateFileW(name, kSettingsPipeRequestAccess, 0, nullptr, OPEN_EXISTING,
                              SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    // GetLastError is read only when the open failed, because of the short circuit.
    if (pipe != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PIPE_BUSY) return pipe;
    // The wait's result is not checked, since the next try finds out anyway.
    WaitNamedPipeW(name, kBusyWaitMs);
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

PipeHolder PipeHolder::Find() {
  PipeHolder holder;
  HANDLE pipe = OpenPipe();
  if (pipe == INVALID_HANDLE_VALUE) return holder;
  ULONG process = 0;
  // If the id cannot be read, kind and process stay as the holder was constructed.
  if (GetNamedPipeServerProcessId(pipe, &process)) {
    holder.process = process;
    holder.kind = PipeServerIsTrusted(pipe) ? Kind::kThisUser : Kind::kOther;
  }
  CloseHandle(pipe);
  return holder;
}

std::string PipeHolder::Message() const {
  // snprintf writes at most 256 bytes including the NUL and cuts a longer line.
  char line[256];
  const auto id = static_cast<unsigned long>(process);
  switch (kind) {
    case Kind::kThisUser:
      std::snprintf(line, sizeof(line),
                    "lutem-settings-server: the settings pipe is already served by process %lu "
                    "of this user, which the input method takes for its settings server; "
                    "not serving",
                    id);
      break;
    case Kind::kOther:
      std::snprintf(line, sizeof(line),
                    "lutem-settings-server: the settings pipe is taken by process %lu, of "
                    "another user, another session or a sandbox (maybe another user's settings "
                    "server); not serving",
                    id);
      break;
    default:
      std::snprintf(line, sizeof(line),
                    "lutem-settings-server: the settings pipe is taken by another program "
                    "(another settings server, maybe of another user); not serving");
      break;
  }
  return line;
}
