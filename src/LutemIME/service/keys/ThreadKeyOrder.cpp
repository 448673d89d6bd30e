#include "service/keys/ThreadKeyOrder.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "service/tsf/LutemIME.h"

namespace {

// The orders of the threads, kept by thread id and not in thread-local
// storage: the runtime pins a module in memory for each thread-local object
// with a destructor until its thread ends, so COM could never unload the
// text service from an application whose threads once made one. The
// module's thread detach lets an order go instead, on its own thread, as
// the TSF objects it holds want. Made on first use; the module's unload
// frees the table, unless an order of a thread still running is left in
// it, which is not released from a thread its TSF objects are not of.
using ThreadOrders = std::vector<std::pair<DWORD, ThreadKeyOrder*>>;
std::mutex ordersLock;
ThreadOrders* orders = nullptr;

}  // namespace

ThreadKeyOrder& ThreadKeyOrder::ForThread() {
  const DWORD thread = GetCurrentThreadId();
  std::lock_guard<std::mutex> hold(ordersLock);
  if (orders == nullptr) orders = new ThreadOrders;
  for (const auto& entry : *orders)
    if (entry.first == thread) return *entry.second;
  orders->reserve(orders->size() + 1);
  auto order = std::make_unique<ThreadKeyOrder>();
  orders->emplace_back(thread, order.get());
  return *order.release();
}

void ThreadKeyOrder::ThreadEnds() {
  const DWORD thread = GetCurrentThreadId();
  ThreadKeyOrder* ended = nullptr;
  {
    std::lock_guard<std::mutex> hold(ordersLock);
    if (orders == nullptr) return;
    auto found = std::find_if(orders->begin(), orders->end(),
                              [&](const auto& entry) { return entry.first == thread; });
    if (found == orders->end() || found->second->joined_ != 0) return;
    ended = found->second;
    orders->erase(found);
  }
  // Released outside the lock: the carets' ranges go back to TSF.
  delete ended;
}

void ThreadKeyOrder::ModuleEnds() {
  ThreadEnds();
  std::lock_guard<std::mutex> hold(ordersLock);
  if (orders != nullptr && orders->empty()) {
    delete orders;
    orders = nullptr;
  }
}

uint64_t ThreadKeyOrder::Join(const LutemIME* service) {
  ++joined_;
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
  --joined_;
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
