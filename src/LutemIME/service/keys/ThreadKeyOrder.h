#pragma once

#include <cstdint>
#include <vector>

#include "service/keys/SentKeys.h"

class LutemIME;

// The text service objects of one UI thread and the keys they send the
// application again. TSF makes a new object each time the user picks the
// keyboard, while keys typed before the switch may still wait for their
// lock in the object it deactivated: a key typed after the switch must not
// overtake them, and what their sessions send on comes back through the
// new object's key sink, which must know it for what it is. Used on its
// thread only, as the objects are.
class ThreadKeyOrder {
 public:
  // The calling thread's order.
  static ThreadKeyOrder& ForThread();

  // service joins the thread's objects; its number tells the keys it sends
  // from those of the others. Each Join is matched by a Leave.
  uint64_t Join(const LutemIME* service);
  void Leave(const LutemIME* service);
  // Keys typed into another object of the thread still wait to be handled.
  bool KeysWaitBefore(const LutemIME* service) const;
  // Keys wait in any object of the thread.
  bool KeysWait() const;

  SentKeys sent;
  // Counts the activations on the thread: a key typed before the last one
  // was typed with the keyboard as it stood then, and an activation opens
  // the keyboard again.
  uint64_t activations = 0;

 private:
  std::vector<const LutemIME*> services_;
  uint64_t lastNumber_ = 0;
};
