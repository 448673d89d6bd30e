#include "service/settings/SendSettingsCommand.h"

#include <algorithm>
#include <thread>

#include "Platform.h"
#include "common/PipeMessageWait.h"
#include "common/SettingsIpcConstants.h"
#include "service/settings/OpenSettingsPipe.h"

namespace {

constexpr DWORD kReplyBufferBytes = 2048;
constexpr DWORD kReplyReadBytes = kReplyBufferBytes - 2;

// The server lets a connection go unread when the client's program already
// has its share of the instances: the pipe is then closed under the client
// before any reply. Such a request was not served and may be sent again.
bool LetGoUnserved(DWORD error) {
  return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
}

// One request on an open connection, which it closes; the reply, or the
// error reply of the step that failed (letGo: the server let it go first).
std::u16string Exchange(HANDLE pipe, std::u16string_view request, bool& letGo) {
  letGo = false;
  auto fail = [&](std::u16string_view text, bool unserved) {
    letGo = unserved;
    CloseHandle(pipe);
    return ErrorReply(text);
  };
  DWORD mode = PIPE_READMODE_MESSAGE;
  if (!SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr))
    return fail(u"Failed to set pipe handle state.", LetGoUnserved(GetLastError()));

  // The text and its NUL; one message, so the server reads it whole.
  std::u16string message(request);
  constexpr size_t kMaxUnits = 0x7FFFFFFE / sizeof(char16_t);
  DWORD bytes = static_cast<DWORD>((message.size() + 1) * sizeof(char16_t));
  DWORD written = 0;
  if (message.size() > kMaxUnits) return fail(u"Failed to write to pipe.", false);
  if (!WriteFile(pipe, message.c_str(), bytes, &written, nullptr))
    return fail(u"Failed to write to pipe.", LetGoUnserved(GetLastError()));

  char16_t buffer[kReplyBufferBytes / sizeof(char16_t)];
  DWORD read = 0;
  // Read without waiting, again and again until the time-out: a peek would
  // not see an empty reply.
  mode = PIPE_READMODE_MESSAGE | PIPE_NOWAIT;
  if (!SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr))
    return fail(u"Failed to read from pipe.", LetGoUnserved(GetLastError()));
  if (!ReadPipeMessageWithin(pipe, buffer, kReplyReadBytes, read, kSettingsReplyTimeout)) {
    // ERROR_NO_DATA here is the time-out: a server that may still be at work.
    const DWORD error = GetLastError();
    return fail(u"Failed to read from pipe.",
                error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED);
  }

  // Half a UTF-16 unit is dropped; the text ends at its first NUL.
  size_t units = (read & ~static_cast<DWORD>(1)) / sizeof(char16_t);
  buffer[units] = u'\0';
  CloseHandle(pipe);
  return std::u16string(buffer);
}

}  // namespace

std::u16string SendSettingsCommand(std::u16string_view request,
                                   std::chrono::milliseconds busyWait) {
  const auto busyUntil = std::chrono::steady_clock::now() + busyWait;
  std::u16string first;  // what went wrong the first time, if the server then vanished
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    HANDLE pipe = OpenSettingsPipe(GENERIC_READ | GENERIC_WRITE, busyUntil);
    if (pipe == INVALID_HANDLE_VALUE)
      return first.empty() ? ErrorReply(u"Could not connect to settings server.") : first;
    bool letGo = false;
    std::u16string reply = Exchange(pipe, request, letGo);
    if (!letGo) return reply;
    if (first.empty()) first = reply;
    if (std::chrono::steady_clock::now() >= busyUntil) return first;
    // The program's other connections end within moments.
    std::this_thread::sleep_for(pause);
    pause = std::min(2 * pause, std::chrono::milliseconds(16));
  }
}

std::u16string SendOnSettingsPipe(HANDLE pipe, std::u16string_view request) {
  bool letGo = false;
  return Exchange(pipe, request, letGo);
}
