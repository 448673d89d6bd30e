/*
 * Runs the scripted one-connection server in two ways behind one interface. On Windows the
 * constructor makes the pipe and a release event and starts Serve on a thread, which hands the
 * request it read to Request through a promise; the destructor ends a silent wait, supplies a
 * client if none came, and joins. Otherwise a forked child takes on the asked-for user and
 * process, makes the pipe, and reports a ready byte, then the request's length and bytes, over an
 * anonymous pipe.
 */
#include "ScriptedServer.h"

#ifndef _WIN32
#include "host/advapi32/ProcessUser.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "Platform.h"
#include "common/SettingsIpcConstants.h"

std::vector<char> Utf16Bytes(const std::u16string& text) {
  std::vector<char> bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

namespace {

// Without openToAll the pipe gets default security; with it, a null DACL admits every user.
HANDLE CreateScriptedPipe(bool messageType, bool openToAll = false) {
  DWORD type = messageType ? (PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE) : PIPE_TYPE_BYTE;
  SECURITY_DESCRIPTOR descriptor;
  InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
  SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE);  // no DACL: everybody
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), &descriptor, FALSE};
  return CreateNamedPipeW(reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data()),
                          PIPE_ACCESS_DUPLEX, type, 1, 4096, 4096, 0,
                          openToAll ? &attributes : nullptr);
}

// Stays until the client has read and closed.
void WaitForClientToClose(HANDLE pipe) {
  char byte;
  DWORD read = 0;
  // Reads byte by byte until a read fails with anything but ERROR_MORE_DATA, which any message
  // longer than one byte causes; the client's close ends it.
  while (ReadFile(pipe, &byte, 1, &read, nullptr) || GetLastError() == ERROR_MORE_DATA) {
  }
}

}  // namespace

#ifdef _WIN32

// The user and process arguments are ignored here; request_ is bound to the promise before Serve
// can fulfil it.
ScriptedServer::ScriptedServer(std::vector<char> reply, Answer answer, bool messageType,
                               const std::string&, const Process&)
    : request_(requestRead_.get_future().share()) {
  HANDLE pipe = CreateScriptedPipe(messageType);
  release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // ready_ stays false and no thread starts, so Request returns empty and the destructor has
  // nothing to join.
  if (pipe == INVALID_HANDLE_VALUE || release_ == nullptr) {
    if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
    return;
  }
  ready_ = true;
  thread_ = std::thread(&ScriptedServer::Serve, this, pipe, std::move(reply), answer);
}

void ScriptedServer::Serve(HANDLE pipe, std::vector<char> reply, Answer answer) {
  ConnectNamedPipe(pipe, nullptr);
  std::vector<char> request(65536);
  DWORD read = 0;
  // A failed read, such as one of a message over 64 KiB in message mode, reports an empty request.
  if (!ReadFile(pipe, request.data(), static_cast<DWORD>(request.size()), &read, nullptr)) read = 0;
  request.resize(read);
  // Fulfilled once; this wakes Request and tells the destructor that a client came.
  requestRead_.set_value(std::move(request));
  if (answer == Answer::Silence) WaitForSingleObject(release_, INFINITE);
  if (answer == Answer::Late) std::this_thread::sleep_for(kLate);
  // Hangup writes nothing and closes as soon as the request is read.
  if (answer == Answer::Reply || answer == Answer::Late) {
    DWORD written = 0;
    WriteFile(pipe, reply.data(), static_cast<DWORD>(reply.size()), &written, nullptr);
    WaitForClientToClose(pipe);
  }
  CloseHandle(pipe);
}

std::vector<char> ScriptedServer::Request() {
  if (!ready_) return {};
  // Blocks until Serve has read; a shared_future can be read again and gives the same bytes.
  return request_.get();
}

ScriptedServer::~ScriptedServer() {
  if (thread_.joinable()) {
    SetEvent(release_);
    // A server still waiting for its client is given one, so it can end.
    if (request_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      HANDLE client =
          CreateFileW(reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data()),
                      GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
    }
    thread_.join();
  }
  if (release_ != nullptr) CloseHandle(release_);
}

#else

namespace {

void WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
}

// False on an error or on end of file, which comes once the child has exited.
bool ReadAll(int fd, void* data, size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void ServeOnce(int report, const std::vector<char>& reply,
                            ScriptedServer::Answer answer, bool messageType,
                            const std::string& user, const ScriptedServer::Process& process) {
  // The identity is taken before the pipe is made, so the pipe belongs to it.
  if (!user.empty()) host::SetProcessUser(user);
  host::SetProcessIntegrity(process.integrity);
  host::SetProcessAppContainer(process.appContainer);
  if (process.session != 0) host::SetProcessSession(process.session);
  // Any identity other than the default opens the pipe to all, as an impostor's would be.
  bool posing = !user.empty() || !process.integrity.empty() || process.appContainer ||
                process.session != 0;
  HANDLE pipe = CreateScriptedPipe(messageType, posing);
  char ready = pipe == INVALID_HANDLE_VALUE ? 'F' : 'R';
  WriteAll(report, &ready, 1);
  if (pipe == INVALID_HANDLE_VALUE) _exit(1);
  ConnectNamedPipe(pipe, nullptr);
  std::vector<char> request(65536);
  DWORD read = 0;
  ReadFile(pipe, request.data(), static_cast<DWORD>(request.size()), &read, nullptr);
  uint32_t size = read;
  // The request is reported as a four-byte length and the bytes; a failed read reports length 0.
  WriteAll(report, &size, sizeof(size));
  WriteAll(report, request.data(), read);
  // pause returns only on a signal; the destructor's SIGKILL ends the child instead.
  if (answer == ScriptedServer::Answer::Silence) pause();
  if (answer == ScriptedServer::Answer::Late) usleep(ScriptedServer::kLate.count() * 1000);
  if (answer == ScriptedServer::Answer::Reply || answer == ScriptedServer::Answer::Late) {
    DWORD written = 0;
    WriteFile(pipe, reply.data(), static_cast<DWORD>(reply.size()), &written, nullptr);
    WaitForClientToClose(pipe);
  }
  // _exit skips the atexit handlers and static destructors the child inherited from the test
  // program.
  _exit(0);
}

}  // namespace

ScriptedServer::ScriptedServer(std::vector<char> reply, Answer answer, bool messageType,
                               const std::string& user, const Process& process) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    ServeOnce(fds[1], reply, answer, messageType, user, process);
  }
  // With only the read end left here, the child's exit gives this side end of file.
  close(fds[1]);
  report_ = fds[0];
  char ready = 0;
  // A failed fork (-1) skips the read; a child that could not make its pipe reports 'F' and exits.
  ready_ = pid_ > 0 && ReadAll(report_, &ready, 1) && ready == 'R';
}

std::vector<char> ScriptedServer::Request() {
  uint32_t size = 0;
  if (!ReadAll(report_, &size, sizeof(size))) return {};
  std::vector<char> request(size);
  if (!ReadAll(report_, request.data(), size)) return {};
  return request;
}

ScriptedServer::~ScriptedServer() {
  if (pid_ > 0) {
    // SIGKILL also ends a child paused in Silence or still waiting for a client; waitpid reaps it.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (report_ >= 0) close(report_);
}

#endif
