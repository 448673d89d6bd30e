#include "service/settings/OpenSettingsPipe.h"

#include "common/ProcessUser.h"
#include "common/SettingsIpcConstants.h"
#include "service/settings/DebugLog.h"

namespace {

// The server keeps a bounded number of instances; a client that finds them
// all in use waits its turn instead of losing its request.
HANDLE OpenWhenFree(DWORD access, std::chrono::steady_clock::time_point busyUntil) {
  const LPCWSTR name = reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data());
  for (;;) {
    HANDLE pipe = CreateFileW(name, access, 0, nullptr, OPEN_EXISTING,
                              SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PIPE_BUSY) return pipe;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        busyUntil - std::chrono::steady_clock::now());
    // Another client may take the instance that came free first: try again.
    if (left.count() <= 0 || !WaitNamedPipeW(name, static_cast<DWORD>(left.count()))) {
      SetLastError(ERROR_PIPE_BUSY);
      return INVALID_HANDLE_VALUE;
    }
  }
}

}  // namespace

HANDLE OpenSettingsPipe(DWORD access, std::chrono::steady_clock::time_point busyUntil) {
  const DWORD rights =
      ((access & GENERIC_READ) != 0 ? FILE_READ_DATA : 0) |
      ((access & GENERIC_WRITE) != 0 ? FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES : 0);
  HANDLE pipe = OpenWhenFree(rights, busyUntil);
  if (pipe == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  if (!PipeServerIsTrusted(pipe)) {
    DebugLogW(TEXT("Settings pipe is not served by this user's settings server; using defaults.\n"));
    CloseHandle(pipe);
    return INVALID_HANDLE_VALUE;
  }
  return pipe;
}
