#include "service/keys/CKeyHandlerEditSession.h"

#include <memory>
#include <new>

#include "service/keys/CKeyStateCandidate.h"
#include "service/keys/CKeyStateComposing.h"
#include "service/keys/CKeyStateNull.h"
#include "service/keys/ClassifyKeyStroke.h"
#include "service/keys/KeyScope.h"
#include "service/tsf/LutemIME.h"

namespace {

std::unique_ptr<CKeyStateCategory> MakeKeyState(UINT category, LutemIME* textService) {
  switch (category) {
    case CategoryComposing:
      return std::unique_ptr<CKeyStateCategory>(new (std::nothrow) CKeyStateComposing(textService));
    case CategoryCandidate:
      return std::unique_ptr<CKeyStateCategory>(new (std::nothrow) CKeyStateCandidate(textService));
    default:
      return std::unique_ptr<CKeyStateCategory>(new (std::nothrow) CKeyStateNull(textService));
  }
}

// Keys that the composition does not take in, for which layout 8's Shift
// marker waiting at the end of the keys gives way. A session with no
// category only carries a held key; a click's choice is no key.
bool DropsShiftMarker(KeystrokeState state) {
  return state.category != CategoryNone && state.function != FunctionInput &&
         state.function != FunctionFinalizeCandidateThenInput &&
         state.function != FunctionFinalizeCandidate;
}

}  // namespace

CKeyHandlerEditSession::CKeyHandlerEditSession(LutemIME* service, ITfContext* sessionContext,
                                               UINT keyCode, WCHAR keyCharacter,
                                               KeystrokeState keyState)
    : CEditSessionBase(service, sessionContext),
      stamp(++service->keyStamp),
      typedStamp(service->keyTypedStamp != 0 ? service->keyTypedStamp : stamp),
      focusChanges(service->focusChanges),
      documentFocuses(service->documentFocuses),
      code(keyCode),
      character(keyCharacter),
      state(keyState),
      settings(service->KeySettings()) {
  if (sessionContext != nullptr) sessionContext->AddRef();
  if (service->keyContext != nullptr) service->keyContext->Release();
  service->keyContext = sessionContext;
}

CKeyHandlerEditSession::~CKeyHandlerEditSession() {
  StopWaiting();
  if (keyAfterwards) --textService->heldKeys;
  // One that never ran (its context went) may be the last of the keys a
  // deactivation waited for.
  textService->AfterKeySession();
}

void CKeyHandlerEditSession::SendAfterwards(const KeyToSend& key) {
  if (!keyAfterwards) ++textService->heldKeys;
  keyAfterwards = key;
  keyAfterwards->typedIn = settings;
  keyAfterwards->typedStamp = typedStamp;
}

void CKeyHandlerEditSession::MarkWaiting() {
  if (waiting) return;
  try {
    ++textService->waitingTypedStamps[typedStamp];
    countedTyped = true;
  } catch (...) {
    // No memory: a late word may end before this key goes into it.
  }
  // Where its key was typed is known now, before the application may move
  // the caret.
  textService->NoteWaitingKey(context, stamp);
  waiting = true;
  ++textService->waitingKeySessions;
  typing = state == KeystrokeState{CategoryComposing, FunctionInput} && !keyAfterwards;
  if (typing) ++textService->waitingTypingSessions;
  holdsCommitKey = state == KeystrokeState{CategoryCandidate, FunctionConvert} &&
                   (code == VK_RETURN || code == VK_SPACE);
  if (holdsCommitKey) ++textService->heldKeys;
}

void CKeyHandlerEditSession::StopWaiting() {
  if (countedTyped) {
    countedTyped = false;
    auto counted = textService->waitingTypedStamps.find(typedStamp);
    if (counted != textService->waitingTypedStamps.end() && --counted->second == 0)
      textService->waitingTypedStamps.erase(counted);
  }
  if (!waiting) return;
  textService->NoteKeyRan(context);
  waiting = false;
  --textService->waitingKeySessions;
  if (typing) --textService->waitingTypingSessions;
  typing = false;
  if (holdsCommitKey) --textService->heldKeys;
  holdsCommitKey = false;
}

STDMETHODIMP CKeyHandlerEditSession::DoEditSession(TfEditCookie ec) {
  StopWaiting();
  KeySettingsScope typedIn(&textService->keyTypedIn, settings);
  // A word open in another document is ended there, never written from
  // here.
  if (textService->engine != nullptr && textService->composition != nullptr &&
      !textService->ComposingIn(context))
    textService->LeaveComposition(true);
  textService->EndWordOfOtherSettings(ec, context, settings);
  // Typed after the application moved the caret out of the word, once the
  // keys typed before have gone into it: the key finds it ended, as it was
  // then, even where its end still waits behind this session.
  if (textService->engine != nullptr && textService->ComposingIn(context) &&
      textService->caretLeftStamp != 0 && typedStamp > textService->caretLeftStamp && !choice &&
      !textService->KeysTypedUpToWait(textService->caretLeftStamp))
    textService->CloseComposition(ec, context);
  const bool elsewhere = textService->threadMgr != nullptr &&
                         (textService->focusChanges != focusChanges ||
                          !textService->IsFocusedContext(context));
  const uint64_t outerStamp = textService->runningKeyStamp;
  const bool outerUnsent = textService->runningKeyUnsent;
  KeyStampScope typedAt(&textService->runningTypedStamp, typedStamp);
  textService->runningKeyStamp = stamp;
  textService->runningKeyUnsent = elsewhere;
  HRESULT hr = S_OK;
  if (!choice || textService->SelectShownCandidate(choice->index, choice->text))
    hr = Handle(ec, state, code, character, typedKey ? &*typedKey : nullptr, elsewhere);
  if (keyAfterwards) {
    const KeyToSend key = *keyAfterwards;
    keyAfterwards.reset();
    --textService->heldKeys;
    SendOrTypeHeldKey(ec, key, elsewhere, &hr);
  }
  if (textService->engine != nullptr) textService->EndWordOfChangedSettings(ec, context);
  textService->EndLateWordIfDue(ec, context);
  // Deactivated, the last of the keys typed before ends the word they
  // leave, as the user saw it when switching keyboards.
  if (textService->deactivating && !textService->KeysWait() &&
      textService->ComposingIn(context))
    textService->CloseComposition(ec, context);
  textService->RememberCaret(ec, context);
  textService->runningKeyStamp = outerStamp;
  textService->runningKeyUnsent = outerUnsent;
  // Deactivated, keys on their way back are still held ones.
  if (textService->heldKeys == 0 && !(textService->deactivating && textService->KeysWait()))
    textService->heldKeysOpen.reset();
  textService->AfterKeySession();
  return hr;
}

void CKeyHandlerEditSession::SendOrTypeHeldKey(TfEditCookie ec, const KeyToSend& key,
                                               bool elsewhere, HRESULT* typedHere) {
  LutemIME* const service = textService;
  if (key.retype && !elsewhere && service->deactivating &&
      service->sentKeys.PendingKeyDownsTypedBefore(service->serviceNumber, key.typedStamp) != 0 &&
      service->threadKeys.OtherActive(service)) {
    // Deactivated, with keys typed before it and sent on (for the
    // application, or to be typed again, by any object of the thread) not
    // there yet: typed now it would overtake them. It goes after them, and
    // the object active now hands it back when it comes.
    service->SendKeyToApplication(key);
    service->threadKeys.KeepUntilKeysComeBack(service);
    return;
  }
  // Sent again, it would not come back to this text service: its document
  // lost the focus, or the user picked another keyboard.
  if (key.retype && (elsewhere || service->deactivating)) {
    *typedHere = TypeHere(ec, key, !elsewhere);
    return;
  }
  // A key for the application after the commit (Enter, Tab) cannot reach a
  // document without the focus: sent, it would go to the focused one.
  if (!elsewhere) service->SendKeyToApplication(key);
}

HRESULT CKeyHandlerEditSession::Handle(TfEditCookie ec, KeystrokeState keyState, UINT keyCode,
                                       WCHAR keyCharacter, const KeyToSend* typed,
                                       bool elsewhere) {
  // Deactivated meanwhile, the engine and the list are gone.
  if (textService->engine == nullptr) return S_OK;
  if (DropsShiftMarker(keyState) && textService->DropShiftMarkerBeforeKey(ec, context)) {
    // Only the marker was composed: the key is the application's, as it is
    // with nothing composed (a key passed on goes there by itself).
    if (typed != nullptr && !elsewhere) textService->SendKeyToApplication(*typed);
    return S_OK;
  }
  try {
    std::unique_ptr<CKeyStateCategory> handlers = MakeKeyState(keyState.category, textService);
    if (!handlers) return S_OK;
    return handlers->Dispatch(
        KeyHandlerArgs{ec, context, keyCode, keyCharacter, keyState.function});
  } catch (...) {
    // No memory inside a handler: what it wrote stands, nothing else runs.
    return E_OUTOFMEMORY;
  }
}

HRESULT CKeyHandlerEditSession::TypeHere(TfEditCookie ec, const KeyToSend& key,
                                         bool forApplication) {
  if (textService->engine == nullptr) return S_OK;
  KeySettingsScope typedIn(&textService->keyTypedIn, key.typedIn);
  const GUID preserved = textService->PreservedKeyOf(key);
  if (!IsEqualGUID(preserved, GUID_NULL)) {
    textService->TypePreservedKeyHere(ec, context, preserved,
                                      textService->documentFocuses != documentFocuses,
                                      textService->ReactivatedSince());
    return S_OK;
  }
  const KeyClassification typed = textService->ClassifyHeldKey(context, key, character);
  KeystrokeState keyState = typed.state;
  // What is the application's goes there as it is, where it still can.
  KeyToSend passed = key;
  passed.retype = false;
  if (typed.eaten) {
    if (typed.code == VK_ESCAPE) keyState.category = CategoryComposing;
    // Ctrl commits and goes no further, as when it was typed.
    const bool sendable = forApplication && typed.code != VK_CONTROL;
    return Handle(ec, keyState, typed.code, typed.character, sendable ? &passed : nullptr,
                  !forApplication);
  }
  // Not eaten, the key is the application's: the word ends (a key passed
  // on), or gives up layout 8's Shift marker (any other key), and the key
  // goes on when it can still reach its document in its turn.
  if (keyState.category == CategoryPassThrough) {
    Handle(ec, KeystrokeState{CategoryComposing, FunctionFinalize}, typed.code, typed.character,
           nullptr, !forApplication);
  } else if (textService->ComposingIn(context)) {
    Handle(ec, KeystrokeState{CategoryComposing, FunctionNone}, typed.code, 0, nullptr,
           !forApplication);
  }
  if (forApplication) textService->SendKeyToApplication(passed);
  return S_OK;
}
