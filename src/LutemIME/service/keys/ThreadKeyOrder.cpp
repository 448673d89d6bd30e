#include "service/keys/ThreadKeyOrder.h"

#include <algorithm>

#include "service/tsf/LutemIME.h"

ThreadKeyOrder& ThreadKeyOrder::ForThread() {
  thread_local ThreadKeyOrder order;
  return order;
}

uint64_t ThreadKeyOrder::Join(const LutemIME* service) {
  try {
    services_.push_back(service);
  } catch (...) {
    // No memory: the object's keys cannot hold others back, and nothing
    // else is lost.
  }
  return ++lastNumber_;
}

void ThreadKeyOrder::Leave(const LutemIME* service) {
  services_.erase(std::remove(services_.begin(), services_.end(), service), services_.end());
}

bool ThreadKeyOrder::KeysWaitBefore(const LutemIME* service) const {
  return std::any_of(services_.begin(), services_.end(), [&](const LutemIME* other) {
    return other != service && other->KeysWait();
  });
}

bool ThreadKeyOrder::KeysWait() const {
  return std::any_of(services_.begin(), services_.end(),
                     [](const LutemIME* service) { return service->KeysWait(); });
}
