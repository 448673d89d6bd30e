#pragma once

#include <cstdint>
#include <vector>

#include "service/keys/SeenCarets.h"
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
  // The calling thread's order, made for the first object of the thread
  // (throws std::bad_alloc when there is no memory for it). It outlives the
  // thread's objects: what they saw is still true for the object TSF makes
  // when the user picks the keyboard again.
  static ThreadKeyOrder& ForThread();
  // The calling thread ends (DLL_THREAD_DETACH): its order goes, once no
  // object of it is left.
  static void ThreadEnds();
  // The module is unloaded on the calling thread (DLL_PROCESS_DETACH): its
  // order goes, and the table with it unless another thread's is left.
  static void ModuleEnds();

  // service joins the thread's objects; its number tells the keys it sends
  // from those of the others. Each Join is matched by a Leave.
  uint64_t Join(const LutemIME* service);
  void Leave(const LutemIME* service);
  // Keys typed into another object of the thread still wait to be handled.
  bool KeysWaitBefore(const LutemIME* service) const;
  // Keys wait in any object of the thread.
  bool KeysWait() const;
  // The object of that number, or null once it has gone.
  LutemIME* Find(uint64_t number) const;
  // Another object of the thread is active (the keyboard was picked again).
  bool OtherActive(const LutemIME* service) const;
  // service sent a key to be typed again after it was deactivated: it
  // lives until the key is back (or lost on the way), and its own keys
  // then let it go (LetGoOfSettled, after every key a sink takes).
  void KeepUntilKeysComeBack(LutemIME* service);
  void LetGoOfSettled();

  SentKeys sent;
  // The carets of the documents as the objects last saw them: a caret is
  // the document's, whichever object saw it (one just activated has seen
  // none).
  SeenCarets carets;
  // Counts the activations on the thread: an activation opens the keyboard
  // and reads the settings again, after every key typed before it.
  uint64_t activations = 0;

 private:
  std::vector<const LutemIME*> services_;
  std::vector<LutemIME*> kept_;  // one reference each
  uint64_t lastNumber_ = 0;
  size_t joined_ = 0;  // counted apart: joining the list may fail
};
