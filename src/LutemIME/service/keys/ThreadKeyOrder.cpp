#include "service/keys/ThreadKeyOrder.h"

#include <algorithm>

#include "service/tsf/LutemIME.h"

ThreadKeyOrder& ThreadKeyOrder::ForThread() {
  thread_local ThreadKeyOrder order;
  return order;
}

uint64_t ThreadKeyOrder::Join(const LutemIME* service) {
  try {
    // Room for every joined object to be kept, made now: keeping one must
    // not fail later.
    services_.reserve(services_.size() + 1);
    kept_.reserve(services_.size() + 1);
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

LutemIME* ThreadKeyOrder::Find(uint64_t number) const {
  for (const LutemIME* service : services_)
    if (service->serviceNumber == number) return const_cast<LutemIME*>(service);
  return nullptr;
}

bool ThreadKeyOrder::OtherActive(const LutemIME* service) const {
  return std::any_of(services_.begin(), services_.end(), [&](const LutemIME* other) {
    return other != service && other->Active();
  });
}

void ThreadKeyOrder::KeepUntilKeysComeBack(LutemIME* service) {
  if (std::find(kept_.begin(), kept_.end(), service) != kept_.end()) return;
  // Room for every joined object was made when it joined.
  if (kept_.size() >= kept_.capacity()) return;
  service->AddRef();
  kept_.push_back(service);
}

void ThreadKeyOrder::LetGoOfSettled() {
  for (size_t i = 0; i < kept_.size();) {
    LutemIME* service = kept_[i];
    if (sent.PendingRetypesFrom(service->serviceNumber) != 0) {
      ++i;
      continue;
    }
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
    // Its keys are all back (or lost): a deactivation that waited for them
    // ends, and the object may go.
    service->AfterKeySession();
    service->Release();
  }
}
