#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// Learning requests of this process that the server has not answered yet
// (queued, or being sent). lutem-host and the module tests read it from the
// loaded module to know when every learned choice has reached the server.
extern std::atomic<int32_t> LearningQueueLength;

// The process's learned choices on their way to the settings server. A UI
// thread only queues a request and goes on; one thread sends them in the
// order they were learned and waits for the server's answer before it sends
// the next, so for the same keys the server keeps the choice learned last,
// however loaded it is (unanswered requests sent back to back were stored in
// whatever order its workers woke). The thread runs only while there is
// something to send and holds the module meanwhile, so DllCanUnloadNow
// refuses; it is joined when COM asks whether the module may go.
class LearningQueue {
 public:
  // How long one request may wait for a busy pipe or for a connection the
  // server let go: nobody waits for learning, so longer than a UI thread may.
  static constexpr std::chrono::milliseconds kBusyWait{5000};

  // The process's one queue.
  static LearningQueue& Process();

  // Queues one request; never waits and never throws. A request that cannot
  // be queued (no memory, no thread) is lost, as one that finds no server is.
  void Add(std::u16string request) noexcept;
  // Waits until every request queued so far has been answered or given up;
  // false when the time-out came first.
  bool WaitUntilSent(std::chrono::milliseconds timeout);
  // Joins a sending thread that has ended. Only for a module whose object
  // count says nothing holds it any more: a thread then has only its return
  // left.
  void JoinEnded() noexcept;

  LearningQueue() = default;
  ~LearningQueue();
  LearningQueue(const LearningQueue&) = delete;
  LearningQueue& operator=(const LearningQueue&) = delete;

  // Whether no thread sends; the process's queue is destroyed only then.
  bool Idle();

 private:
  void Run();
  void Finished(size_t count);

  std::mutex lock_;
  std::condition_variable sent_;
  std::deque<std::u16string> requests_;
  size_t pending_ = 0;  // queued and being sent
  bool running_ = false;
  std::thread worker_;     // the thread sending now, or the last one
  std::thread finishing_;  // the one before, joined by the next
};
