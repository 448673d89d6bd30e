/*
 * Keeps one entry per document, found by a linear search on the context pointer. Each entry counts
 * the document's waiting key sessions and holds the caret and stamp that the first of them noted.
 * KeyWaits and KeyStopsWaiting pair up per context, and Of reports the caret only while the count
 * is nonzero. Entries go only through Clear.
 */
#include "service/keys/WaitingKeyCarets.h"

#include <utility>

WaitingKeyCarets::Entry* WaitingKeyCarets::Find(ITfContext* context) {
  for (Entry& entry : entries_)
    if (entry.context.get() == context) return &entry;
  return nullptr;
}

void WaitingKeyCarets::KeyWaits(ITfContext* context, ITfRange* seen, uint64_t stamp) {
  if (context == nullptr) return;
  Entry* entry = Find(context);
  if (entry == nullptr) {
    try {
      entries_.push_back(Entry{ComRef<ITfContext>::Share(context), ComRef<ITfRange>(), 0, 0});
    } catch (...) {
      // No memory: where the key was typed stays unknown.
      return;
    }
    entry = &entries_.back();
  }
  // Only the step from 0 to 1 notes the caret and stamp: three keys waiting keep the first key's
  // caret until all three stop.
  if (entry->waiting++ != 0) return;
  entry->caret = ComRef<ITfRange>::Share(seen);
  entry->firstStamp = stamp;
}

void WaitingKeyCarets::KeyStopsWaiting(ITfContext* context) {
  Entry* entry = Find(context);
  // An unmatched stop leaves a zero count at zero.
  if (entry != nullptr && entry->waiting != 0) --entry->waiting;
}

ITfRange* WaitingKeyCarets::Of(ITfContext* context, uint64_t* firstStamp) const {
  for (const Entry& entry : entries_) {
    if (entry.context.get() != context || entry.waiting == 0) continue;
    if (firstStamp != nullptr) *firstStamp = entry.firstStamp;
    return entry.caret.get();
  }
  return nullptr;
}
