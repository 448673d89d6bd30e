#include "service/keys/CStartCompositionEditSession.h"

#include "service/keys/RangeOperations.h"
#include "service/tsf/LutemIME.h"

STDMETHODIMP CStartCompositionEditSession::DoEditSession(TfEditCookie ec) {
  // The key was typed at the end of a word an earlier waiting key ended,
  // before the application moved the caret away: its word begins there,
  // and the caret stays where the application put it.
  ComRef<ITfRange> range;
  uint64_t caretLeft = 0;
  ITfRange* const resume = textService->ResumePointFor(context, &caretLeft);
  if (resume != nullptr) {
    if (FAILED(resume->Clone(range.Receive())) || !range) return S_OK;
  } else {
    ComRef<ITfInsertAtSelection> insert =
        ComRef<ITfInsertAtSelection>::Query(context, IID_ITfInsertAtSelection);
    if (!insert ||
        FAILED(insert->InsertTextAtSelection(ec, TF_IAS_QUERYONLY, nullptr, 0, range.Receive())) ||
        !range)
      return S_OK;
  }
  ComRef<ITfContextComposition> compositions =
      ComRef<ITfContextComposition>::Query(context, IID_ITfContextComposition);
  ComRef<ITfComposition> started;
  if (!compositions ||
      FAILED(compositions->StartComposition(ec, range.get(),
                                            static_cast<ITfCompositionSink*>(textService),
                                            started.Receive())) ||
      !started)
    return S_OK;
  textService->AdoptComposition(started.get(), context);
  if (resume != nullptr) {
    // The caret is out of this word already: it ends, as the one before it
    // did, once every key typed before the caret moved has gone into it
    // (some may still be on their way back, to be typed again). A key typed
    // since finds it ended.
    textService->caretLeftStamp = caretLeft;
    textService->wordEndAfter = caretLeft;
    textService->wordEndWaits = true;
    return S_OK;
  }
  SelectRange(ec, context, range.get());
  return S_OK;
}
