#pragma once

#include "service/keys/CEditSessionBase.h"

// Reads where the caret of its context stands, for the text service's
// record of the carets it has seen (LutemIME::RememberCaret): asked for
// synchronously where the text service cannot have followed the caret (it
// was just activated, or a document took the focus), so that a key typed
// next is known to be typed there. Nothing is written.
class CReadCaretEditSession final : public CEditSessionBase {
 public:
  using CEditSessionBase::CEditSessionBase;

  // ITfEditSession
  STDMETHODIMP DoEditSession(TfEditCookie ec) override;

 private:
  ~CReadCaretEditSession() override = default;
};
