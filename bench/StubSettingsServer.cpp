/*
 * Serves the settings pipe on kInstances detached threads that share one state under lock_. Each
 * thread makes a pipe instance, takes one request per connection and replies with settings_ to
 * "LOAD_ALL" or "OK" to anything else. Hang makes replies wait on answering_ until Answer clears
 * it, and WaitUntilListening waits until every thread has made its instance once.
 */
#include "StubSettingsServer.h"

#include <chrono>
#include <thread>

#include "Platform.h"
#include "common/SettingsIpcConstants.h"

StubSettingsServer::StubSettingsServer() {
  // The threads keep using this, so the object must outlive them.
  for (int i = 0; i < kInstances; ++i) std::thread([this] { Serve(); }).detach();
}

void StubSettingsServer::Answer(const std::u16string& settings) {
  std::lock_guard<std::mutex> hold(lock_);
  hung_ = false;
  settings_ = settings;
  // Wakes replies held by Hang.
  answering_.notify_all();
}

void StubSettingsServer::Hang() {
  std::lock_guard<std::mutex> hold(lock_);
  hung_ = true;
}

bool StubSettingsServer::WaitUntilListening() {
  std::unique_lock<std::mutex> wait(lock_);
  return answering_.wait_for(wait, std::chrono::seconds(5),
                             [this] { return listening_ == kInstances; });
}

void StubSettingsServer::Serve() {
  const std::u16string name(SettingsIpcConstants::pipeName);
  bool counted = false;
  for (;;) {
    HANDLE pipe = CreateNamedPipeW(reinterpret_cast<const WCHAR*>(name.c_str()), PIPE_ACCESS_DUPLEX,
                                   PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, kInstances, 4096,
                                   4096, 0, nullptr);
    // A failed creation is retried after a yield, so the thread spins until an instance can be
    // made.
    if (pipe == INVALID_HANDLE_VALUE) {
      std::this_thread::yield();
      continue;
    }
    // Each thread counts once, so listening_ stops at kInstances.
    if (!counted) {
      std::lock_guard<std::mutex> hold(lock_);
      counted = true;
      ++listening_;
      answering_.notify_all();
    }
    // ERROR_PIPE_CONNECTED means the client connected before ConnectNamedPipe was called, which
    // still counts as a connection.
    const bool connected = ConnectNamedPipe(pipe, nullptr) ||
                           GetLastError() == ERROR_PIPE_CONNECTED || GetLastError() == ERROR_NO_DATA;
    char16_t buffer[2048];
    DWORD read = 0;
    if (connected && ReadFile(pipe, buffer, sizeof(buffer), &read, nullptr)) {
      // read counts bytes; the trailing NUL is dropped so that "LOAD_ALL" matches.
      std::u16string request(buffer, read / sizeof(char16_t));
      if (!request.empty() && request.back() == u'\0') request.pop_back();
      std::u16string reply;
      {
        // A hung server holds the connection until it answers again.
        std::unique_lock<std::mutex> wait(lock_);
        answering_.wait(wait, [this] { return !hung_; });
        reply = request == u"LOAD_ALL" ? settings_ : std::u16string(u"OK");
      }
      reply.push_back(u'\0');
      DWORD written = 0;
      WriteFile(pipe, reply.data(), static_cast<DWORD>(reply.size() * sizeof(char16_t)), &written,
                nullptr);
    }
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
  }
}
