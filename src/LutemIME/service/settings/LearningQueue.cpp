#include "service/settings/LearningQueue.h"

#include "service/module/DllObjectCount.h"
#include "service/settings/SendSettingsCommand.h"

std::atomic<int32_t> LearningQueueLength{0};

namespace {

// A thread that has ended, or has only its return left. A join that fails
// lets it go detached, as loaders once were.
void JoinEndedThread(std::thread& thread) noexcept {
  try {
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
  } catch (...) {
    try {
      if (thread.joinable()) thread.detach();
    } catch (...) {
    }
  }
}

}  // namespace

LearningQueue& LearningQueue::Process() {
  // A process may end while a request is being sent; the queue is then left
  // to the process's end rather than destroyed under its thread.
  struct Holder {
    LearningQueue* queue = new LearningQueue;
    ~Holder() {
      if (queue->Idle()) delete queue;
    }
  };
  static Holder holder;
  return *holder.queue;
}

LearningQueue::~LearningQueue() {
  // Only an idle queue is destroyed: its threads have nothing left but their
  // return, and joining here (inside the module's unload) could wait on the
  // loader for ever.
  if (worker_.joinable()) worker_.detach();
  if (finishing_.joinable()) finishing_.detach();
}

bool LearningQueue::Idle() {
  std::lock_guard<std::mutex> hold(lock_);
  return !running_;
}

void LearningQueue::Add(std::u16string request) noexcept {
  try {
    std::lock_guard<std::mutex> hold(lock_);
    requests_.push_back(std::move(request));
    ++pending_;
    LearningQueueLength.store(static_cast<int32_t>(pending_));
    if (running_) return;
    // A thread that is not running has ended, or has only its return left;
    // the next one joins it.
    finishing_ = std::move(worker_);
    DllAddRef();  // given back by the thread as it ends
    try {
      worker_ = std::thread(&LearningQueue::Run, this);
    } catch (...) {
      ReleaseModule();
      worker_ = std::move(finishing_);
      // Nothing can send them: lost, as with no server.
      pending_ -= requests_.size();
      requests_.clear();
      LearningQueueLength.store(static_cast<int32_t>(pending_));
      sent_.notify_all();
      return;
    }
    running_ = true;
  } catch (...) {
    // No memory for the request: it is lost, and the user's choice stays in
    // the engine's memory only.
  }
}

void LearningQueue::Run() {
  std::thread previous;
  {
    std::lock_guard<std::mutex> hold(lock_);
    previous = std::move(finishing_);
  }
  JoinEndedThread(previous);
  for (;;) {
    std::u16string request;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (requests_.empty()) {
        // From here on this thread touches nothing of the queue.
        running_ = false;
        break;
      }
      request = std::move(requests_.front());
      requests_.pop_front();
    }
    try {
      // The answer itself does not matter (an error counts as given up):
      // only that the server has dealt with this choice before the next.
      SendSettingsCommand(request, kBusyWait);
    } catch (...) {
    }
    Finished(1);
  }
  ReleaseModule();
}

void LearningQueue::Finished(size_t count) {
  std::lock_guard<std::mutex> hold(lock_);
  pending_ -= count;
  LearningQueueLength.store(static_cast<int32_t>(pending_));
  sent_.notify_all();
}

bool LearningQueue::WaitUntilSent(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  return sent_.wait_for(hold, timeout, [this] { return pending_ == 0; });
}

void LearningQueue::JoinEnded() noexcept {
  std::thread last, before;
  try {
    std::lock_guard<std::mutex> hold(lock_);
    if (running_) return;
    last = std::move(worker_);
    before = std::move(finishing_);
  } catch (...) {
    return;  // the lock failed: the threads stay for the next question
  }
  JoinEndedThread(before);
  JoinEndedThread(last);
}
