#pragma once

#include <cstddef>
#include <deque>

#include "Platform.h"
#include "service/keys/KeyToSend.h"

// The keys the text service gives the application itself, with SendInput,
// after it committed the composition (Enter and Space after a commit, a
// pass-through key that had to wait for one). Each sent event comes back
// through the key sink, where it goes to the application as it is instead
// of being classified again: a Shift sent around "@" must not type layout
// 8's Shift marker, and an Enter must not commit the next composition.
class SentKeys {
 public:
  // Sends key down and up. Each modifier that was down when the user typed
  // it and is up now is pressed around it, so that the application sees
  // the same key ("@", Ctrl+A). False when SendInput took nothing.
  bool Send(const KeyToSend& key);

  enum class Returning {
    No,                 // a key of the user's
    Pass,               // sent for the application: it goes there as it is
    Retype,             // sent to be typed again: classified as any key
    RetypeForAnother,   // sent to be typed again by another object (the sender)
  };
  // Whether the key event is the next one sent, and how; it is then taken
  // off the list. SendInput's events come back together and in order, so an
  // event that is not the next one means the rest went elsewhere (another
  // window had the focus): they are forgotten. A key typed again gives the
  // settings it was typed in and the number of the key session asked for
  // then (either may be null). taker: the number of the text service
  // object whose key sink sees the key; a key another one sent to be typed
  // again is RetypeForAnother, with its sender's number in sender (may be
  // null): the numbers and settings it carries are the sender's.
  Returning Take(UINT vk, bool up, TypingSettings* typedIn = nullptr,
                 uint64_t* typedStamp = nullptr, uint64_t taker = 0, uint64_t* sender = nullptr);

  size_t Pending() const { return expected_.size(); }
  // The keys sender sent to be typed again whose key-down is still on its
  // way.
  size_t PendingRetypesFrom(uint64_t sender) const;
  // Key-downs still on their way of keys the user typed before the key
  // typed at typedStamp into the object numbered sender (the objects of a
  // thread are numbered in the order they were made, and each numbers its
  // keys in the order typed; a key sent without its number counts as typed
  // before): typed in place now, that key would overtake them.
  size_t PendingKeyDownsTypedBefore(uint64_t sender, uint64_t typedStamp) const;

 private:
  struct Event {
    UINT vk;
    bool up;
    bool retype;
    TypingSettings typedIn;
    uint64_t typedStamp;
    uint64_t sender;
  };
  std::deque<Event> expected_;
};
