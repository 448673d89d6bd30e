// Sends each line of standard input (UTF-8) to the settings server as one
// request, the way the input method sends it, and writes each reply as one
// line; a line feed inside a reply (the user dictionary) is written as "\n".
// Exits 1 when any request failed (no server to connect to, or an "Error: "
// reply), so that scripts can tell.
//   --raw             opens the pipe as any program could: no quality of
//                     service (the server may act as this client) and none
//                     of the input method's checks of the server, so the
//                     server's own refusals can be tried.
//   --server-process  prints the id of the process serving the pipe and
//                     reads no request; exits 1 when nothing serves it, 3
//                     when something does that cannot be asked (the pipe
//                     is busy or refuses this program).
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "Platform.h"
#include "common/SettingsIpcConstants.h"
#include "common/SettingsPipeAccess.h"
#include "conversion/WideToUtf8.h"
#include "service/settings/SendSettingsCommand.h"

namespace {

HANDLE OpenAsAnyProgram() {
  return CreateFileW(reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data()),
                     kSettingsPipeRequestAccess, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

std::u16string SendRaw(std::u16string_view request) {
  HANDLE pipe = OpenAsAnyProgram();
  if (pipe == INVALID_HANDLE_VALUE) return ErrorReply(u"Could not connect to settings server.");
  return SendOnSettingsPipe(pipe, request);
}

int PrintServerProcess() {
  HANDLE pipe = OpenAsAnyProgram();
  if (pipe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? 1 : 3;
  ULONG process = 0;
  bool known = GetNamedPipeServerProcessId(pipe, &process) != FALSE;
  CloseHandle(pipe);
  if (!known) return 1;
  std::printf("%lu\n", static_cast<unsigned long>(process));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string option = argc == 2 ? argv[1] : std::string();
  if (argc > 2 || (argc == 2 && option != "--raw" && option != "--server-process")) {
    std::fprintf(stderr,
                 "usage: lutem-settings-send [--raw] < requests\n"
                 "       lutem-settings-send --server-process\n"
                 "  Each line is one request, e.g. LOAD_ALL, LOAD ThemeID,\n"
                 "  SAVE CurrentLayout 3, SAVE_USER_DICT ami:<text>, LOAD_USER_DICT.\n"
                 "  --raw opens the pipe as any program could, without the input\n"
                 "  method's checks of the server; --server-process prints the id of\n"
                 "  the process serving the pipe.\n"
                 "  The server and this tool must see the same LUTEM_SYSTEM_ROOT.\n");
    return 2;
  }
  if (option == "--server-process") return PrintServerProcess();
  const bool raw = option == "--raw";
  int status = 0;
  for (std::string line; std::getline(std::cin, line);) {
    // A file written on Windows ends its lines with CR LF; the CR is no
    // part of the request.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::u16string request = Utf8ToWide(line);
    // A script waits its turn for a busy server longer than an
    // application's UI thread would.
    const std::u16string answer =
        raw ? SendRaw(request) : SendSettingsCommand(request, std::chrono::seconds(5));
    if (IsErrorReply(answer)) status = 1;
    std::string reply = WideToUtf8(answer);
    std::string shown;
    for (char c : reply) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    std::cout << shown << '\n';
  }
  return status;
}
