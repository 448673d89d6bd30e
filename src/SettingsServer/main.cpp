// lutem-settings-server: keeps the input method's settings and learned pairs
// and serves them on the settings pipe.
//   lutem-settings-server [--settings-program PATH]
// PATH is the settings program that "SETTINGS" and "ABOUT" start (default:
// LutemSettings.exe beside this program).
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "PipeHolder.h"
#include "PipeServer.h"
#include "Platform.h"
#include "SettingsProgramLauncher.h"
#include "SettingsRequestHandler.h"
#include "SettingsStore.h"
#include "UserDictionaryStore.h"
#include "common/SettingsIpcConstants.h"

namespace {

// What the console handler shares with the main thread. The handler only
// asks the server to stop and waits until the main thread has stopped it,
// stored what clients sent and destroyed everything in order; it never
// touches the server or the stores itself, which the main thread may be
// destroying at that moment. Never destroyed, so a late handler (a second
// Ctrl+C) still finds it.
struct Shutdown {
  std::mutex lock;
  std::condition_variable finished;
  PipeServer* server = nullptr;  // while it serves
  bool done = false;
};

Shutdown& TheShutdown() {
  static Shutdown* shutdown = new Shutdown;
  return *shutdown;
}

// Ctrl+C, the console closing, log-off and shut-down. Windows ends the
// process once the handler returns from the last three, so it returns only
// when what clients already sent is stored.
BOOL WINAPI StopServer(DWORD) {
  Shutdown& shutdown = TheShutdown();
  std::unique_lock<std::mutex> hold(shutdown.lock);
  if (shutdown.server != nullptr) shutdown.server->RequestStop();
  shutdown.finished.wait(hold, [&] { return shutdown.done; });
  return TRUE;
}

int Serve(const std::vector<std::u16string>& args) {
  std::u16string program;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == u"--settings-program" && i + 1 < args.size()) {
      program = args[++i];
    } else {
      std::fprintf(stderr, "usage: lutem-settings-server [--settings-program PATH]\n");
      return 2;
    }
  }
  SettingsStore settings;
  UserDictionaryStore dictionary;
  if (!settings.Open() || !dictionary.Open()) {
    std::fprintf(stderr, "lutem-settings-server: cannot open the settings in the registry\n");
    return 1;
  }
  SettingsProgramLauncher launcher(program);
  SettingsRequestHandler handler(settings, dictionary, launcher);
  PipeServer server(handler);
  // The pipe itself is the single-instance check: its first instance is
  // this server's or it does not serve. The name is the same for every user
  // of the machine, so a second user's server ends here too.
  if (!server.Start()) {
    DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED)
      std::fprintf(stderr, "%s\n", PipeHolder::Find().Message().c_str());
    else
      std::fprintf(stderr, "lutem-settings-server: cannot create the settings pipe (error %u)\n",
                   static_cast<unsigned>(error));
    return 1;
  }
  Shutdown& shutdown = TheShutdown();
  {
    std::lock_guard<std::mutex> hold(shutdown.lock);
    shutdown.server = &server;
  }
  SetConsoleCtrlHandler(StopServer, TRUE);
  std::printf("lutem-settings-server: serving with %zu learned pairs\n", dictionary.size());
  std::fflush(stdout);
  server.Run();
  {
    std::lock_guard<std::mutex> hold(shutdown.lock);
    shutdown.server = nullptr;
  }
  dictionary.Flush();
  return 0;
}

int RunServer(const std::vector<std::u16string>& args) {
  const int status = Serve(args);
  // Everything Serve made is destroyed now; a waiting handler may let the
  // process end.
  Shutdown& shutdown = TheShutdown();
  std::lock_guard<std::mutex> hold(shutdown.lock);
  shutdown.done = true;
  shutdown.finished.notify_all();
  return status;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  return RunServer(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    std::string arg(argv[i]);
    std::u16string wide(arg.size(), u'\0');
    int units = arg.empty() ? 0
                            : MultiByteToWideChar(CP_UTF8, 0, arg.data(), static_cast<int>(arg.size()),
                                                  reinterpret_cast<LPWSTR>(wide.data()),
                                                  static_cast<int>(wide.size()));
    wide.resize(units > 0 ? static_cast<size_t>(units) : 0);
    args.push_back(wide);
  }
  return RunServer(args);
}
#endif
