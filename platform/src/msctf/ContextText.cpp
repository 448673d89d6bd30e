/*
 * Serves a context's text over one TextDocument that is shared with the ranges, view and
 * properties it hands out. Every read or write checks the document's locks against the edit
 * cookie, and every range wraps a span of that same document. sessions_ queues edit sessions. It
 * is also told of changes the application makes (typing, Load, Select), with the selection from
 * before, and of view layout changes. Compositions and properties live in lists owned here, and a
 * composition leaves its list through ForgetComposition.
 */
#include "msctf/ContextText.h"

#include "common/FailureSwitch.h"
#include "msctf/Composition.h"
#include "msctf/Context.h"
#include "msctf/ContextView.h"
#include "msctf/EditSessionQueue.h"
#include "msctf/GuidNames.h"
#include "msctf/TextProperty.h"
#include "msctf/TextRange.h"

namespace platform {
namespace {

// The out pointer, when given, is set to null so a caller never reads a stale value after
// E_NOTIMPL.
template <class T>
HRESULT NotImplemented(T** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

// UTF-16 surrogate halves, used by backspace to delete a whole pair.
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

ContextText::ContextText(Context& context, IUnknown* textStore)
    : context_(context),
      document_(std::make_shared<TextDocument>()),
      sessions_(context, *document_, context.sinks()),
      insertAtSelection_(static_cast<ITfContext&>(context), *this),
      contextComposition_(static_cast<ITfContext&>(context), *this),
      view_(ComPtr<ContextView>::Adopt(new ContextView(document_))) {
  document_->SetOwner(&context);
}

ContextText::~ContextText() {
  // Compositions end before the properties are released and the view is destroyed. The document's
  // link back to the context is cut last, because the shared document can outlive this object.
  EndCompositionsQuietly();
  properties_.clear();
  view_->Destroy();
  document_->SetOwner(nullptr);
}

HRESULT ContextText::RequestEditSession(TfClientId tid, ITfEditSession* pes, DWORD dwFlags,
                                        HRESULT* phrSession) {
  return sessions_.Request(tid, pes, dwFlags, phrSession);
}

// Answers only whether this client holds the write lock right now.
HRESULT ContextText::InWriteSession(TfClientId tid, BOOL* pfWriteSession) {
  if (pfWriteSession == nullptr) return E_INVALIDARG;
  *pfWriteSession = document_->locks().WriteHeldBy(tid) ? TRUE : FALSE;
  return S_OK;
}

HRESULT ContextText::GetSelection(TfEditCookie ec, ULONG ulIndex, ULONG ulCount,
                                  TF_SELECTION* pSelection, ULONG* pcFetched) {
  if (pcFetched == nullptr || pSelection == nullptr) return E_INVALIDARG;
  *pcFetched = 0;
  if (ShouldFail("ITfContext::GetSelection")) return E_FAIL;
  if (!document_->locks().CanRead(ec)) return TF_E_NOLOCK;
  // There is at most one selection. Only index 0 or TF_DEFAULT_SELECTION with a nonzero count
  // fills pSelection[0]; any other request succeeds with *pcFetched left at 0.
  if ((ulIndex != static_cast<ULONG>(TF_DEFAULT_SELECTION) && ulIndex != 0) || ulCount == 0)
    return S_OK;
  const TextSelection& selection = document_->selection();
  // The range is a new object built from the current offsets, not the live selection.
  TextRange::HandOutNew(TextSpan(document_, selection.start, selection.end), &pSelection[0].range);
  pSelection[0].style.ase = selection.activeEnd;
  pSelection[0].style.fInterimChar = selection.interim;
  *pcFetched = 1;
  return S_OK;
}

HRESULT ContextText::SetSelection(TfEditCookie ec, ULONG ulCount, const TF_SELECTION* pSelection) {
  if (ShouldFail("ITfContext::SetSelection")) return E_FAIL;
  // The lock is checked before the arguments, so a bad call without a write lock reports
  // TF_E_NOLOCK.
  if (!document_->locks().CanWrite(ec)) return TF_E_NOLOCK;
  if (ulCount != 1 || pSelection == nullptr) return E_INVALIDARG;
  const TextSpan* span = TextRange::SpanIn(pSelection[0].range, *document_);
  // A range that SpanIn cannot match to this document is refused.
  if (span == nullptr) return E_INVALIDARG;
  document_->Select(span->start(), span->end(), pSelection[0].style.ase,
                    pSelection[0].style.fInterimChar);
  return S_OK;
}

HRESULT ContextText::GetStart(TfEditCookie ec, ITfRange** ppStart) {
  if (ppStart == nullptr) return E_INVALIDARG;
  *ppStart = nullptr;
  if (ShouldFail("ITfContext::GetStart")) return E_FAIL;
  if (!document_->locks().CanRead(ec)) return TF_E_NOLOCK;
  // Start and end are empty spans, at offset 0 and at the length: 5,5 for a five-unit text.
  TextRange::HandOutNew(TextSpan(document_, 0, 0), ppStart);
  return S_OK;
}

HRESULT ContextText::GetEnd(TfEditCookie ec, ITfRange** ppEnd) {
  if (ppEnd == nullptr) return E_INVALIDARG;
  *ppEnd = nullptr;
  if (ShouldFail("ITfContext::GetEnd")) return E_FAIL;
  if (!document_->locks().CanRead(ec)) return TF_E_NOLOCK;
  TextRange::HandOutNew(TextSpan(document_, document_->length(), document_->length()), ppEnd);
  return S_OK;
}

HRESULT ContextText::GetActiveView(ITfContextView** ppView) {
  if (ppView == nullptr) return E_INVALIDARG;
  *ppView = nullptr;
  if (ShouldFail("ITfContext::GetActiveView")) return E_FAIL;
  // The same view object is handed out whether or not it has been destroyed.
  HandOut(static_cast<ITfContextView*>(view_.get()), ppView);
  return S_OK;
}

HRESULT ContextText::EnumViews(IEnumTfContextViews** ppEnum) { return NotImplemented(ppEnum); }

HRESULT ContextText::GetStatus(TF_STATUS* pdcs) {
  if (pdcs == nullptr) return E_INVALIDARG;
  // Only the read-only flag is reported; the static flags are always zero.
  pdcs->dwDynamicFlags = document_->readOnly() ? TS_SD_READONLY : 0;
  pdcs->dwStaticFlags = 0;
  return S_OK;
}

HRESULT ContextText::GetProperty(REFGUID guidProp, ITfProperty** ppProp) {
  if (ppProp == nullptr) return E_INVALIDARG;
  *ppProp = nullptr;
  if (ShouldFail("ITfContext::GetProperty", GuidName(guidProp))) return E_FAIL;
  // Properties are made lazily, one per GUID, found by linear search. Each is kept until the
  // destructor clears the list.
  for (const ComPtr<TextProperty>& property : properties_) {
    if (IsEqualGUID(property->guid(), guidProp)) {
      HandOut(static_cast<ITfProperty*>(property.get()), ppProp);
      return S_OK;
    }
  }
  properties_.push_back(ComPtr<TextProperty>::Adopt(new TextProperty(document_, guidProp)));
  HandOut(static_cast<ITfProperty*>(properties_.back().get()), ppProp);
  return S_OK;
}

HRESULT ContextText::GetAppProperty(REFGUID guidProp, ITfReadOnlyProperty** ppProp) {
  return NotImplemented(ppProp);
}

HRESULT ContextText::TrackProperties(const GUID** prgProp, ULONG cProp, const GUID** prgAppProp,
                                     ULONG cAppProp, ITfReadOnlyProperty** ppProperty) {
  return NotImplemented(ppProperty);
}

HRESULT ContextText::EnumProperties(IEnumTfProperties** ppEnum) { return NotImplemented(ppEnum); }

HRESULT ContextText::CreateRangeBackup(TfEditCookie ec, ITfRange* pRange,
                                       ITfRangeBackup** ppBackup) {
  return NotImplemented(ppBackup);
}

// The two helper objects held by value answer these interfaces; null means this object does not
// provide the one asked for.
void* ContextText::FindInterface(REFIID riid) {
  if (IsEqualGUID(riid, IID_ITfInsertAtSelection)) {
    return static_cast<ITfInsertAtSelection*>(&insertAtSelection_);
  }
  if (IsEqualGUID(riid, IID_ITfContextComposition)) {
    return static_cast<ITfContextComposition*>(&contextComposition_);
  }
  return nullptr;
}

void ContextText::ApplicationTyped(WCHAR character) {
  if (document_->readOnly()) return;
  TextSelection before = document_->selection();
  LONG start = before.start;
  LONG end = before.end;
  // Backspace deletes the selection. With a bare caret it deletes one unit, or two when that unit
  // is the low half of a pair. For a pair at 1..2 with the caret at 3: start becomes 2, text[2] is
  // low and text[1] is high, so 1..3 is deleted.
  if (character == 0x08) {
    const std::u16string& text = document_->text();
    if (start == end && start > 0) {
      start -= 1;
      if (start > 0 && IsLowSurrogate(text[static_cast<size_t>(start)]) &&
          IsHighSurrogate(text[static_cast<size_t>(start) - 1])) {
        start -= 1;
      }
    }
    // Backspace at offset 0 with no selection changes nothing and notifies no one.
    if (start == end) return;
    document_->Replace(start, end, std::u16string_view());
  } else if (character == u'\r' || character == u'\t' || (character >= 0x20 && character != 0x7F)) {
    document_->Replace(start, end, std::u16string_view(AsChar16(&character), 1));
    start += 1;
  } else {
    return;
  }
  // The selection collapses to a caret, and sessions_ gets the selection from before the edit.
  document_->Select(start, start, TF_AE_NONE, FALSE);
  sessions_.ApplicationChanged(before);
}

ITfComposition* ContextText::StartComposition(const TextSpan& span, ITfCompositionSink* sink,
                                              TfClientId client) {
  // The list keeps one reference, and the caller receives the other through Detach.
  ComPtr<Composition> composition = ComPtr<Composition>::Adopt(new Composition(*this, span, sink, client));
  compositions_.push_back(composition);
  return composition.Detach();
}

void ContextText::ForgetComposition(Composition* composition) {
  for (auto it = compositions_.begin(); it != compositions_.end(); ++it) {
    if (it->get() == composition) {
      // The entry is moved out before the erase, so the last release, which may destroy the
      // composition, happens after it is off the list.
      ComPtr<Composition> released = std::move(*it);
      compositions_.erase(it);
      return;
    }
  }
}

// A copy is returned, so callers can iterate while compositions remove themselves.
std::vector<ComPtr<Composition>> ContextText::compositions() const { return compositions_; }

void ContextText::Load(std::u16string_view text, LONG caret) {
  TextSelection before = document_->selection();
  document_->Replace(0, document_->length(), text);
  document_->Select(caret, caret, TF_AE_NONE, FALSE);
  // Unlike Select, Load notifies even when the text and caret end up unchanged.
  sessions_.ApplicationChanged(before);
}

void ContextText::Select(LONG start, LONG end, TfActiveSelEnd activeEnd) {
  TextSelection before = document_->selection();
  document_->Select(start, end, activeEnd, FALSE);
  if (document_->selection() != before) sessions_.ApplicationChanged(before);
}

HRESULT ContextText::TerminateCompositions() {
  // The loop runs over a copy, because ending a composition can take it off compositions_. The
  // result is S_FALSE when none was open.
  std::vector<ComPtr<Composition>> open = compositions_;
  for (const ComPtr<Composition>& composition : open) composition->Terminate();
  return open.empty() ? S_FALSE : S_OK;
}

ContextView& ContextText::view() { return *view_.get(); }

void ContextText::SetViewLayout(const host::ViewLayout& layout) {
  // A layout given to a destroyed view remakes it and is reported as creation, not change.
  bool remade = view_->destroyed();
  view_->SetLayout(layout);
  sessions_.NotifyLayout(remade ? TF_LC_CREATE : TF_LC_CHANGE, view_.get());
}

void ContextText::DestroyView() {
  // Destroying twice notifies once.
  if (view_->destroyed()) return;
  view_->Destroy();
  sessions_.NotifyLayout(TF_LC_DESTROY, view_.get());
}

void ContextText::Popped() {
  // Edit sessions still queued for this context on this thread are dropped before its compositions
  // end.
  EditSessionQueue::ForThread().Drop(&context_);
  EndCompositionsQuietly();
}

void ContextText::EndCompositionsQuietly() {
  std::vector<ComPtr<Composition>> open = compositions_;
  for (const ComPtr<Composition>& composition : open) composition->End();
}

}  // namespace platform
