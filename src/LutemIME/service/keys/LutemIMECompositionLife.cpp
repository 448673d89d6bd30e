// The composition's start and end: kept, cancelled, committed, or closed
// later from a session of its own.
#include <new>

#include "service/candidate/CCandidateListUIPresenter.h"
#include "service/engine/CCompositionProcessorEngine.h"
#include "service/keys/CEndCompositionEditSession.h"
#include "service/keys/CReadCaretEditSession.h"
#include "service/keys/RangeCovers.h"
#include "service/keys/RangeOperations.h"
#include "service/tsf/LutemIME.h"

void LutemIME::AdoptComposition(ITfComposition* started, ITfContext* context) {
  if (started != nullptr) started->AddRef();
  if (composition != nullptr) composition->Release();
  composition = started;
  if (context != nullptr) context->AddRef();
  if (compositionContext != nullptr) compositionContext->Release();
  compositionContext = context;
  candidateListRefused = false;  // a new word tries the list again
  // A key typed again begins its word where the user typed it: its end,
  // asked for after that, ends this word too.
  compositionStamp = started == nullptr      ? 0
                     : runningTypedStamp != 0 ? runningTypedStamp
                     : runningKeyStamp != 0   ? runningKeyStamp
                                              : keyStamp;
  caretLeftStamp = 0;
  wordEndAfter = 0;
  wordEndWaits = false;
}

void LutemIME::KeepResumePoint(TfEditCookie ec, ITfContext* context) {
  // Only a key typed before the caret left ends a word that keys typed
  // after it, and before the caret left too, follow; once the caret left,
  // the next key begins its word where the caret is.
  if (runningTypedStamp == 0 || caretLeftStamp == 0 || runningTypedStamp > caretLeftStamp) return;
  ComRef<ITfRange> composed = CompositionRange(composition);
  ComRef<ITfRange> end;
  // Forward: the word begun there pushes it along, so that the one after
  // it follows it.
  if (!composed || FAILED(composed->Clone(end.Receive())) || !end ||
      FAILED(end->Collapse(ec, TF_ANCHOR_END)) ||
      FAILED(end->SetGravity(ec, TF_GRAVITY_FORWARD, TF_GRAVITY_FORWARD)))
    return;
  SetResumePoint(context, end.get(), caretLeftStamp);
}

void LutemIME::SetResumePoint(ITfContext* context, ITfRange* range, uint64_t upTo) {
  for (ResumePoint& point : resumePoints) {
    if (point.context.get() != context) continue;
    point.range = ComRef<ITfRange>::Share(range);
    point.stamp = upTo;
    return;
  }
  try {
    resumePoints.push_back(
        ResumePoint{ComRef<ITfContext>::Share(context), ComRef<ITfRange>::Share(range), upTo});
  } catch (...) {
    // No memory: the keys begin their word at the caret.
  }
}

void LutemIME::ForgetResumePoint() { resumePoints.clear(); }

void LutemIME::NoteWaitingKey(ITfContext* context, uint64_t stamp) {
  caretsAtKeys.KeyWaits(context, sentKeys.Pending() == 0 ? seenCarets.Of(context) : nullptr,
                        stamp);
}

void LutemIME::ReadFocusedCaret() {
  if (threadMgr == nullptr) return;
  ComRef<ITfDocumentMgr> focused;
  ComRef<ITfContext> top;
  if (threadMgr->GetFocus(focused.Receive()) != S_OK || !focused ||
      focused->GetTop(top.Receive()) != S_OK || !top)
    return;
  CReadCaretEditSession* session = new (std::nothrow) CReadCaretEditSession(this, top.get());
  if (session == nullptr) return;
  HRESULT sessionResult = S_OK;
  top->RequestEditSession(clientId, session, TF_ES_SYNC | TF_ES_READ, &sessionResult);
  session->Release();
}

bool LutemIME::KeysTypedUpToWait(uint64_t stamp) const {
  return (!waitingTypedStamps.empty() && waitingTypedStamps.begin()->first <= stamp) ||
         sentKeys.PendingKeyDownsTypedBefore(serviceNumber, stamp + 1) != 0;
}

void LutemIME::EndLateWordIfDue(TfEditCookie ec, ITfContext* context) {
  if (wordEndAfter == 0 || !ComposingIn(context) || KeysTypedUpToWait(wordEndAfter)) return;
  CloseComposition(ec, context);
}

void LutemIME::EndLateWordLater() {
  if (wordEndAfter == 0 || composition == nullptr || KeysTypedUpToWait(wordEndAfter)) return;
  ComRef<ITfContext> context = ComRef<ITfContext>::Share(compositionContext);
  const uint64_t lastKey = wordEndAfter;
  wordEndAfter = 0;
  RequestCloseComposition(context.get(), lastKey);
}

void LutemIME::RememberCaret(TfEditCookie ec, ITfContext* context) {
  if (ComRef<ITfRange> selection = DefaultSelection(ec, context))
    seenCarets.Remember(ec, context, selection.get());
}

void LutemIME::KeepCaretOfWaitingKeys(TfEditCookie ec, ITfContext* context, ITfRange* selection) {
  uint64_t firstStamp = 0;
  ITfRange* const typedAt = caretsAtKeys.Of(context, &firstStamp);
  if (typedAt == nullptr || ComposingIn(context)) return;
  // A resume point of this document that takes in the waiting keys stands
  // for them already (an older one is left over from keys that have run).
  for (const ResumePoint& point : resumePoints)
    if (point.context.get() == context && point.stamp >= firstStamp) return;
  // A change of the text service's own (a session that ran for an earlier
  // key) leaves the caret where that session saw it last.
  ITfRange* const seen = seenCarets.Of(context);
  BOOL sameStart = FALSE;
  BOOL sameEnd = FALSE;
  if (seen == nullptr || selection == nullptr ||
      (SUCCEEDED(selection->IsEqualStart(ec, seen, TF_ANCHOR_START, &sameStart)) &&
       SUCCEEDED(selection->IsEqualEnd(ec, seen, TF_ANCHOR_END, &sameEnd)) && sameStart &&
       sameEnd))
    return;
  SetResumePoint(context, typedAt, keyStamp);
}

ITfRange* LutemIME::ResumePointFor(ITfContext* context, uint64_t* upTo) const {
  if (runningTypedStamp == 0) return nullptr;
  for (const ResumePoint& point : resumePoints) {
    if (point.context.get() != context || runningTypedStamp > point.stamp) continue;
    *upTo = point.stamp;
    return point.range.get();
  }
  return nullptr;
}

bool LutemIME::KeyTypedIntoWord() const {
  return caretLeftStamp == 0 || (runningTypedStamp != 0 && runningTypedStamp <= caretLeftStamp);
}

void LutemIME::ForgetComposedKeys() {
  if (engine != nullptr) {
    delete[] engine->keyBuffer.text;
    engine->keyBuffer = {0, nullptr};
    engine->wordSettings.reset();
  }
  if (presenter != nullptr) presenter->CloseCandidateList();
  candidateMode = CandidateModeNone;
}

void LutemIME::CloseComposition(TfEditCookie ec, ITfContext* context) {
  if (composition == nullptr) return;
  KeepResumePoint(ec, context);
  if (ComRef<ITfRange> range = CompositionRange(composition))
    ClearRangeProperty(ec, context, GUID_PROP_ATTRIBUTE, range.get());
  composition->EndComposition(ec);
  // Ended or not, the keys belonged to that composition: left in place,
  // the next key would write the old word again at the caret.
  ForgetComposedKeys();
  AdoptComposition(nullptr, nullptr);
}

HRESULT LutemIME::RequestCloseComposition(ITfContext* context, uint64_t lastKey) {
  if (context == nullptr) return E_INVALIDARG;
  ITfComposition* const ending = ComposingIn(context) ? composition : nullptr;
  CEndCompositionEditSession* session = new (std::nothrow)
      CEndCompositionEditSession(this, context, ending, lastKey != 0 ? lastKey : keyStamp);
  if (session == nullptr) return E_OUTOFMEMORY;
  HRESULT sessionResult = S_OK;
  const HRESULT hr = context->RequestEditSession(
      clientId, session, TF_ES_ASYNCDONTCARE | TF_ES_READWRITE, &sessionResult);
  session->Release();
  if (SUCCEEDED(hr) && sessionResult == TF_S_ASYNC && ending != nullptr && composition == ending)
    wordEndWaits = true;
  return FAILED(hr) ? hr : sessionResult;
}

bool LutemIME::ComposingIn(ITfContext* context) const {
  return composition != nullptr && compositionContext == context;
}

bool LutemIME::IsFocusedContext(ITfContext* context) {
  if (threadMgr == nullptr || context == nullptr) return false;
  ComRef<ITfDocumentMgr> focused;
  ComRef<ITfContext> top;
  return threadMgr->GetFocus(focused.Receive()) == S_OK && focused &&
         focused->GetTop(top.Receive()) == S_OK && top.get() == context;
}

void LutemIME::LeaveComposition(bool forgetNow) {
  if (composition == nullptr) return;
  ComRef<ITfComposition> leaving = ComRef<ITfComposition>::Share(composition);
  ComRef<ITfContext> context = ComRef<ITfContext>::Share(compositionContext);
  const HRESULT result = RequestCloseComposition(context.get());
  if (composition != leaving.get()) return;  // ended at once
  // Waiting, the session ends it in its time; refused (a document that
  // takes no writing), nothing can, and the text service lets it go rather
  // than write another document's keys into it.
  if (forgetNow || result != TF_S_ASYNC) {
    ForgetComposedKeys();
    AdoptComposition(nullptr, nullptr);
  }
}

void LutemIME::LeaveTypedWords(bool onlyUnfocused) {
  ComRef<ITfContext> typedIn = ComRef<ITfContext>::Share(keyContext);
  const bool composedThere = composition != nullptr && compositionContext == typedIn.get();
  if (composition != nullptr && (!onlyUnfocused || !IsFocusedContext(compositionContext)))
    LeaveComposition(false);
  // Keys still waiting for their lock in a document the user has left go
  // into it in their time (a session may write into a context without the
  // focus) and may begin a word there: it ends after them, as the user
  // left it. The queue keeps the order, so this end runs after them.
  if (KeysWait() && typedIn && !composedThere &&
      (!onlyUnfocused || !IsFocusedContext(typedIn.get())))
    RequestCloseComposition(typedIn.get());
}

HRESULT LutemIME::CancelComposition(TfEditCookie ec, ITfContext* context) {
  if (ComRef<ITfRange> range = CompositionRange(composition)) {
    static const WCHAR kNothing[1] = {0};
    range->SetText(ec, 0, kNothing, 0);
  }
  ForgetComposedKeys();
  CloseComposition(ec, context);
  return S_OK;
}

HRESULT LutemIME::CommitComposition(TfEditCookie ec, ITfContext* context) {
  if (composition != nullptr) {
    ComRef<ITfRange> selection = DefaultSelection(ec, context);
    if (!selection) return S_FALSE;
    ComRef<ITfRange> composed = CompositionRange(composition);
    // The caret in the composition: the composed text is what the user
    // meant, and stays. So it does for a key typed into the word before the
    // application moved the caret out of it: the key ends the word the user
    // saw.
    if (composed && (RangeCovers(ec, selection.get(), composed.get()) || KeyTypedIntoWord()))
      CloseComposition(ec, context);
  }
  return CancelComposition(ec, context);
}
