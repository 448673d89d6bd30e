#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include "Platform.h"
#else
#include <sys/types.h>
#endif

// The built lutem-settings-server, run as a child process: under the current
// LUTEM_SYSTEM_ROOT on the stand-in; on Windows the copy beside the test
// program, in the user's own session.
class ServerProcess {
 public:
  ServerProcess() = default;
#ifndef _WIN32
  // Another copy of the server program.
  explicit ServerProcess(std::string program) : program_(std::move(program)) {}
#endif
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts it and waits until it answers; false when it does not.
  bool Start(const std::vector<std::string>& args = {});
  // Ends it at once, as a crash would, and collects it.
  void Kill();
#ifndef _WIN32
  // Sends it a signal (SIGINT stands for Ctrl+C, SIGTERM for the console
  // closing) and waits for its end: its exit code, or 128 and the number of
  // a signal that ended it.
  int Signal(int number);
  pid_t pid() const { return pid_; }
#endif
  // Its process id while it runs (what GetNamedPipeServerProcessId tells).
  unsigned long id() const;
  // Runs a second server to its end and returns its exit code; errors, when
  // given, receives what it wrote on standard error.
  static int RunToExit(const std::vector<std::string>& args = {}, std::string* errors = nullptr);

 private:
  bool Running();
#ifdef _WIN32
  // output, when not null, is inherited as the program's standard error.
  static HANDLE Spawn(const std::vector<std::string>& args, HANDLE output = nullptr);
  HANDLE process_ = nullptr;
#else
  // output, when not negative, becomes the program's standard error.
  static pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
                     int output = -1);
  std::string program_ = LUTEM_SETTINGS_SERVER;
  pid_t pid_ = -1;
#endif
};
