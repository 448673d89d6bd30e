#pragma once

#include <cstdint>

#include "service/keys/CEditSessionBase.h"

// Ends the word of its context, its text kept (the caret left it, the user
// left its document, or the text service was deactivated): the composition
// open when the session was asked for, or the one that keys typed before
// that and still waiting for their lock begin there. A word begun by a key
// typed after the request (one whose session overtook this one) is left
// alone, and so is one begun by a key typed after lastKey when the session
// is asked for a word that was begun late, where its keys were typed (the
// application had moved the caret away before they could go in). Asked for
// on the composition's own context.
class CEndCompositionEditSession final : public CEditSessionBase {
 public:
  CEndCompositionEditSession(LutemIME* textService, ITfContext* context,
                             ITfComposition* composition, uint64_t lastKey);

  // ITfEditSession
  STDMETHODIMP DoEditSession(TfEditCookie ec) override;

 private:
  ~CEndCompositionEditSession() override;
  void EndWord(TfEditCookie ec);

  ITfComposition* composition;  // one reference
  uint64_t lastKeyBefore;       // the last key session asked for before this one
};
