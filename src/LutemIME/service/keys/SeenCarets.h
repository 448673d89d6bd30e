#pragma once

#include <cstddef>
#include <vector>

#include "Platform.h"
#include "service/tsf/ComRef.h"

// Where the caret of each of the last few documents stood when the text
// service last saw it: after the application changed it (OnEndEdit, for
// the focused document) or after one of its own sessions wrote there (any
// document). A key that has to wait for its lock was typed at that caret;
// should the application move the caret before the key's session runs,
// the key's word still begins there. Each caret is a range of its own with
// backward gravity at both ends, so it follows the text's changes and what
// is inserted at it comes after it. The documents are few (the one typed
// into and the one the user came from): the oldest is let go beyond kKept.
class SeenCarets {
 public:
  static constexpr size_t kKept = 4;

  // Keeps a copy of selection (read with ec) as context's caret.
  void Remember(TfEditCookie ec, ITfContext* context, ITfRange* selection);
  // context's caret, or null when it was not seen (no reference).
  ITfRange* Of(ITfContext* context) const;
  void Forget(ITfContext* context);
  void Clear() { seen_.clear(); }

 private:
  struct Seen {
    ComRef<ITfContext> context;
    ComRef<ITfRange> caret;
  };
  std::vector<Seen> seen_;  // the most recent last
};
