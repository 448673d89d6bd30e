/*
 * Runs the settings server as a child process for the tests: on Windows through CreateProcessW
 * with a quoted command line, elsewhere through posix_spawn with the test's environment. Start
 * spawns the server and then polls it with "LOAD ThemeID" for up to 20 seconds. Running, Kill and
 * Signal each collect an ended child and reset the stored handle or pid, so later calls and the
 * destructor see no process. RunToExit starts a separate server, can capture its standard error
 * through a pipe, and returns its exit code.
 */
#include "ServerProcess.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <chrono>
#include <thread>

#include "common/SettingsIpcConstants.h"
#include "service/settings/SendSettingsCommand.h"

#ifdef _WIN32

namespace {

std::wstring Widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  // Asks for the length in UTF-16 units first, then converts into a string of exactly that size.
  int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return wide;
}

// One argument as CommandLineToArgvW splits it again: quoted, with the
// backslashes before a quote doubled.
std::wstring Quote(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t unit : arg) {
    if (unit == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: for a\"b the one backslash becomes 2*1+1=3, then the
    // quote, so the split gives back a\"b.
    quoted.append(unit == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += unit;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// The server is built into the test program's own folder.
std::wstring ServerPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A length equal to the buffer size means the path was cut short, so the buffer doubles and
    // the call runs again.
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return Widen(LUTEM_SETTINGS_SERVER);
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // With no separator, find_last_of gives npos, npos+1 wraps to 0, and only the bare program name
  // remains.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + Widen(LUTEM_SETTINGS_SERVER);
}

}  // namespace

HANDLE ServerProcess::Spawn(const std::vector<std::string>& args, HANDLE output) {
  std::wstring program = ServerPath();
  std::wstring commandLine = Quote(program);
  for (const std::string& arg : args) commandLine += L" " + Quote(Widen(arg));
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  PROCESS_INFORMATION info = {};
  // Handles are inherited only when output is given, so the pipe's write end can reach the child
  // as its standard output and standard error.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                      output != nullptr ? TRUE : FALSE, 0, nullptr, nullptr, &startup, &info))
    return nullptr;
  // Only the process handle is kept, and the caller owns it.
  CloseHandle(info.hThread);
  return info.hProcess;
}

bool ServerProcess::Running() {
  if (process_ == nullptr) return false;
  // A zero wait that times out means the process still runs; any other result closes the handle.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) return true;
  CloseHandle(process_);
  process_ = nullptr;
  return false;
}

void ServerProcess::Kill() {
  if (process_ == nullptr) return;
  TerminateProcess(process_, 1);
  // Waits for the end, so a following Start meets a process that has already gone.
  WaitForSingleObject(process_, INFINITE);
  CloseHandle(process_);
  process_ = nullptr;
}

unsigned long ServerProcess::id() const {
  return process_ != nullptr ? static_cast<unsigned long>(GetProcessId(process_)) : 0;
}

int ServerProcess::RunToExit(const std::vector<std::string>& args, std::string* errors) {
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (errors != nullptr) {
    SECURITY_ATTRIBUTES inherited = {sizeof(inherited), nullptr, TRUE};
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return -1;
    // Only the write end goes to the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  }
  HANDLE process = Spawn(args, writeEnd);
  // After this close, the child holds the last write end, so ReadFile fails once the child exits
  // and the loop ends.
  if (writeEnd != nullptr) CloseHandle(writeEnd);
  if (readEnd != nullptr) {
    // Until the program ends, which closes the last write end.
    char chunk[512];
    DWORD got = 0;
    while (process != nullptr && ReadFile(readEnd, chunk, sizeof(chunk), &got, nullptr) && got > 0)
      errors->append(chunk, got);
    CloseHandle(readEnd);
  }
  if (process == nullptr) return -1;
  DWORD code = 0;
  bool ended = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
               GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return ended ? static_cast<int>(code) : -1;
}

#else

// Passed to posix_spawn, so the server sees the test's environment variables.
extern char** environ;

pid_t ServerProcess::Spawn(const std::string& program, const std::vector<std::string>& args,
                           int output) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, which must outlive posix_spawn.
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

bool ServerProcess::Running() {
  if (pid_ < 0) return false;
  int status = 0;
  // waitpid with WNOHANG returns 0 while the child runs; any result other than the pid, an error
  // included, counts as running.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  pid_ = -1;
  return false;
}

void ServerProcess::Kill() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

int ServerProcess::Signal(int number) {
  if (pid_ < 0) return -1;
  kill(pid_, number);
  int status = 0;
  pid_t ended = waitpid(pid_, &status, 0);
  pid_ = -1;
  if (ended < 0) return -1;
  // A child ended by a signal maps to 128 plus its number: SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

unsigned long ServerProcess::id() const { return pid_ < 0 ? 0 : static_cast<unsigned long>(pid_); }

int ServerProcess::RunToExit(const std::vector<std::string>& args, std::string* errors) {
  int ends[2] = {-1, -1};
  // With O_CLOEXEC both ends close at exec; only the copy that was duplicated onto standard error
  // stays open in the child. Without errors the ends stay -1, and the child keeps the test's
  // standard error.
  if (errors != nullptr && pipe2(ends, O_CLOEXEC) != 0) return -1;
  pid_t pid = Spawn(LUTEM_SETTINGS_SERVER, args, ends[1]);
  if (ends[1] >= 0) close(ends[1]);
  if (ends[0] >= 0) {
    // Until the program ends, which closes the last write end.
    char chunk[512];
    ssize_t got = 0;
    // read returns 0 at end of file, and an interrupted read (EINTR) is tried again.
    while (pid >= 0 && (got = read(ends[0], chunk, sizeof(chunk))) != 0) {
      if (got > 0) errors->append(chunk, static_cast<size_t>(got));
      else if (errno != EINTR) break;
    }
    close(ends[0]);
  }
  int status = 0;
  // A child that was ended by a signal gives -1, like a failed spawn.
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

#endif

bool ServerProcess::Start(const std::vector<std::string>& args) {
#ifdef _WIN32
  process_ = Spawn(args);
#else
  pid_ = Spawn(program_, args);
#endif
  if (!Running()) return false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::u16string reply = SendSettingsCommand(u"LOAD ThemeID");
    // Any reply that does not start with the error prefix counts as the server serving.
    if (reply.rfind(SettingsIpcConstants::errorPrefix, 0) != 0) return true;
    if (!Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Ends a server still running, as a crash would.
ServerProcess::~ServerProcess() { Kill(); }
