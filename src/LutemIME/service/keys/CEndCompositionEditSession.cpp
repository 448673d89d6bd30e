#include "service/keys/CEndCompositionEditSession.h"

#include <algorithm>

#include "service/keys/RangeOperations.h"
#include "service/tsf/LutemIME.h"

CEndCompositionEditSession::CEndCompositionEditSession(LutemIME* service,
                                                       ITfContext* sessionContext,
                                                       ITfComposition* ending,
                                                       uint64_t lastKey)
    : CEditSessionBase(service, sessionContext),
      composition(ending),
      lastKeyBefore(lastKey) {
  if (composition != nullptr) composition->AddRef();
}

CEndCompositionEditSession::~CEndCompositionEditSession() {
  if (composition != nullptr) composition->Release();
}

STDMETHODIMP CEndCompositionEditSession::DoEditSession(TfEditCookie ec) {
  EndWord(ec);
  // A key typed next in this document is typed at the caret this leaves.
  textService->RememberCaret(ec, context);
  return S_OK;
}

void CEndCompositionEditSession::EndWord(TfEditCookie ec) {
  ITfComposition* const ours = textService->composition;
  // Only from the composition's own context can its cookie end it. Keys
  // typed before this end was asked for and still on their way back (to be
  // typed again) go into the word first: it ends after the last of them.
  if (textService->ComposingIn(context) && textService->compositionStamp <= lastKeyBefore) {
    if (textService->KeysTypedUpToWait(lastKeyBefore))
      textService->wordEndAfter = std::max(textService->wordEndAfter, lastKeyBefore);
    else
      textService->CloseComposition(ec, context);
  }
  if (composition == nullptr || composition == ours) return;
  // Let go of by the text service (the user had left its document): it
  // still ends here, its text as it stands, and without its underline.
  // One that ended meanwhile has no range and refuses to end again.
  if (ComRef<ITfRange> range = CompositionRange(composition))
    ClearRangeProperty(ec, context, GUID_PROP_ATTRIBUTE, range.get());
  composition->EndComposition(ec);
}
