/*
 * A fake settings server for tests: each of kInstances threads creates an instance of the settings
 * named pipe, takes one request per connection, records it, waits, and may answer from an
 * in-memory key/value map guarded by one mutex. The constructor returns only after every thread
 * has created its first instance. The destructor sets stopping_, wakes the waiters, and connects
 * to still-listening instances so their blocked ConnectNamedPipe returns. In Silent mode a request
 * waits until stopping with no reply, in Answer mode the reply follows the command's delay, and in
 * any other mode the delay passes and nothing is written.
 */
#include "FakeSettingsServer.h"

#include "Platform.h"
#include "common/SettingsIpcConstants.h"

namespace {

LPCWSTR PipeName() {
  return reinterpret_cast<LPCWSTR>(SettingsIpcConstants::pipeName.data());
}

}  // namespace

FakeSettingsServer::FakeSettingsServer(Mode mode) : mode_(mode) {
  for (int i = 0; i < kInstances; ++i) threads_.emplace_back([this] { Serve(); });
  // Serving once every instance waits for a client.
  while (listening_.load() < kInstances) std::this_thread::yield();
}

FakeSettingsServer::~FakeSettingsServer() {
  stopping_ = true;
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopped_.notify_all();
  }
  // Each instance waiting for a client is woken by one that says nothing.
  while (listening_.load() > 0) {
    HANDLE wake = CreateFileW(PipeName(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (wake != INVALID_HANDLE_VALUE) CloseHandle(wake);
    std::this_thread::yield();
  }
  // Joining is done only once every thread has left its loop and dropped its count.
  for (std::thread& thread : threads_) thread.join();
}

void FakeSettingsServer::Store(const std::u16string& key, const std::u16string& value) {
  std::lock_guard<std::mutex> hold(lock_);
  settings_[key] = value;
}

std::u16string FakeSettingsServer::Stored(const std::u16string& key) {
  std::lock_guard<std::mutex> hold(lock_);
  auto found = settings_.find(key);
  return found == settings_.end() ? std::u16string() : found->second;
}

void FakeSettingsServer::Delay(const std::u16string& command, std::chrono::milliseconds delay) {
  std::lock_guard<std::mutex> hold(lock_);
  delays_[command] = delay;
}

std::vector<std::u16string> FakeSettingsServer::Requests() {
  std::lock_guard<std::mutex> hold(lock_);
  return requests_;
}

std::u16string FakeSettingsServer::Reply(const std::u16string& request) {
  std::lock_guard<std::mutex> hold(lock_);
  if (request == u"LOAD_ALL") {
    std::u16string pairs;
    for (const auto& [key, value] : settings_) pairs += key + u"=" + value + u";";
    return pairs;
  }
  // For "SAVE theme dark" the key is "theme" (from index 5 up to the next blank) and the value is
  // "dark"; a value may hold further blanks.
  if (request.rfind(u"SAVE ", 0) == 0) {
    size_t blank = request.find(u' ', 5);
    if (blank == std::u16string::npos) return u"Error: Invalid SAVE format.";
    settings_[request.substr(5, blank - 5)] = request.substr(blank + 1);
    return u"OK";
  }
  // operator[] inserts an empty value for a missing key, so LOAD of an unknown key answers empty
  // and leaves the key stored.
  if (request.rfind(u"LOAD ", 0) == 0) return settings_[request.substr(5)];
  if (request == u"LOAD_USER_DICT") return u"";
  // A page of the whole dictionary: none after the number asked for.
  if (request.rfind(u"LOAD_USER_DICT ", 0) == 0) return request.substr(15);
  return u"OK";
}

void FakeSettingsServer::Serve() {
  bool counted = false;
  while (!stopping_) {
    HANDLE pipe = CreateNamedPipeW(PipeName(), PIPE_ACCESS_DUPLEX,
                                   PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, kInstances, 4096,
                                   4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
      std::this_thread::yield();
      continue;
    }
    // Each thread counts itself once, on its first created instance, so listening_ tracks threads,
    // not pipes.
    if (!counted) {
      ++listening_;
      counted = true;
    }
    // ERROR_PIPE_CONNECTED means the client connected before this call and ERROR_NO_DATA that it
    // already closed; both still count as connected.
    bool connected = ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED ||
                     GetLastError() == ERROR_NO_DATA;
    char16_t buffer[4096];
    DWORD read = 0;
    // read is in bytes, so it is halved into char16_t units; the one message fills at most the
    // 4096-unit buffer.
    if (connected && !stopping_ && ReadFile(pipe, buffer, sizeof(buffer), &read, nullptr)) {
      std::u16string request(buffer, read / sizeof(char16_t));
      if (!request.empty() && request.back() == u'\0') request.pop_back();
      std::chrono::milliseconds delay{0};
      {
        std::lock_guard<std::mutex> hold(lock_);
        requests_.push_back(request);
        for (const auto& [command, wait] : delays_) {
          // Matching is by prefix; when several commands match, the last one met in iteration
          // wins.
          if (request.rfind(command, 0) == 0) delay = wait;
        }
      }
      std::unique_lock<std::mutex> wait(lock_);
      if (mode_ == Mode::Silent) {
        stopped_.wait(wait, [this] { return stopping_.load(); });
      } else {
        // stopping_ cuts the delay short, since the predicate is checked on each wake.
        stopped_.wait_for(wait, delay, [this] { return stopping_.load(); });
      }
      wait.unlock();
      if (mode_ == Mode::Answer) {
        std::u16string reply = Reply(request);
        // An empty answer is sent as a single NUL.
        if (reply.empty()) reply.push_back(u'\0');
        DWORD written = 0;
        WriteFile(pipe, reply.data(), static_cast<DWORD>(reply.size() * sizeof(char16_t)),
                  &written, nullptr);
        FlushFileBuffers(pipe);
      }
    }
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
  }
  // Dropping the count lets the destructor's wake loop end.
  if (counted) --listening_;
}
