#pragma once

#include <cstdint>
#include <vector>

#include "Platform.h"
#include "service/tsf/ComRef.h"

// Where the first of each document's keys still waiting for their lock
// was typed: the caret the document had then, as last seen (SeenCarets).
// Should the application move that caret before the keys run, their word
// begins there all the same. A document counts its waiting key sessions;
// the first to wait after none did notes the caret anew.
class WaitingKeyCarets {
 public:
  // A key session of context starts to wait; seen is the caret its key was
  // typed at (null: not known), stamp the number of its session.
  void KeyWaits(ITfContext* context, ITfRange* seen, uint64_t stamp);
  // A key session of context has stopped waiting (it runs, or never will).
  void KeyStopsWaiting(ITfContext* context);
  // The caret the first of context's waiting keys was typed at, and the
  // number of its session (firstStamp, may be null); null when none of its
  // keys waits, or it was not known.
  ITfRange* Of(ITfContext* context, uint64_t* firstStamp = nullptr) const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    ComRef<ITfContext> context;
    ComRef<ITfRange> caret;
    UINT waiting = 0;
    uint64_t firstStamp = 0;
  };
  Entry* Find(ITfContext* context);
  std::vector<Entry> entries_;
};
