#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

// The settings pipe served in the benchmark's process, as a server that
// answers or as one that stopped answering: it still takes each connection
// and reads the request, and the reply never comes (the client gives up
// after its wait). Serves until the process ends.
class StubSettingsServer {
 public:
  // Starts the instances on the pipe of the current drive C:.
  StubSettingsServer();
  StubSettingsServer(const StubSettingsServer&) = delete;
  StubSettingsServer& operator=(const StubSettingsServer&) = delete;

  // "LOAD_ALL" gives these pairs ("key=value;..."), every other request "OK".
  void Answer(const std::u16string& settings);
  void Hang();
  // Whether every instance has been listening once, within a few seconds.
  bool WaitUntilListening();

 private:
  static constexpr int kInstances = 8;
  void Serve();

  std::mutex lock_;
  std::condition_variable answering_;
  bool hung_ = false;
  int listening_ = 0;
  std::u16string settings_;
};
