/*
 * Remembers one caret per document, for at most kKept documents, dropping the oldest first;
 * Remember replaces a document's entry, Of looks it up and Forget removes it.
 */
#include "service/keys/SeenCarets.h"

#include <algorithm>
#include <utility>

void SeenCarets::Remember(TfEditCookie ec, ITfContext* context, ITfRange* selection) {
  if (context == nullptr || selection == nullptr) return;
  ComRef<ITfRange> caret;
  // Kept as a clone with backward gravity, so text inserted at it does not push it forward.
  if (FAILED(selection->Clone(caret.Receive())) || !caret ||
      FAILED(caret->SetGravity(ec, TF_GRAVITY_BACKWARD, TF_GRAVITY_BACKWARD)))
    return;
  // Forgotten first, so a document keeps only one entry.
  Forget(context);
  try {
    if (seen_.size() >= kKept) seen_.erase(seen_.begin());
    seen_.push_back(Seen{ComRef<ITfContext>::Share(context), std::move(caret)});
  } catch (...) {
    // No memory: the caret stays unknown, as for a document never seen.
  }
}

ITfRange* SeenCarets::Of(ITfContext* context) const {
  for (const Seen& seen : seen_)
    if (seen.context.get() == context) return seen.caret.get();
  return nullptr;
}

void SeenCarets::Forget(ITfContext* context) {
  seen_.erase(std::remove_if(seen_.begin(), seen_.end(),
                             [&](const Seen& seen) { return seen.context.get() == context; }),
              seen_.end());
}
