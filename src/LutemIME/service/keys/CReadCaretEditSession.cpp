/*
 * Hands the read cookie to RememberCaret, which stores the context's current selection.
 */
#include "service/keys/CReadCaretEditSession.h"

#include "service/tsf/LutemIME.h"

STDMETHODIMP CReadCaretEditSession::DoEditSession(TfEditCookie ec) {
  textService->RememberCaret(ec, context);
  return S_OK;
}
