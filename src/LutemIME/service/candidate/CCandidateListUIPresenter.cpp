// The candidate list's life: begun with a window at the composition,
// filled, moved through, placed again when the layout changes, closed; and
// the commit of a chosen candidate. The TSF tables are in
// CCandidateListUIPresenterElement.cpp.
#include "service/candidate/CCandidateListUIPresenter.h"

#include <new>

#include "service/candidate/CCandidateWindow.h"
#include "service/candidate/CalcCandidateWindowPosition.h"
#include "service/keys/CKeyHandlerEditSession.h"
#include "service/keys/KeystrokeState.h"
#include "service/tsf/ComRef.h"
#include "service/tsf/LutemIME.h"

namespace {

// The window's height holds this many rows of items.
constexpr UINT kRowsShown = 7;

}  // namespace

// The reference taken on the service is held until the destructor, so the service outlives every
// call made through this object.
CCandidateListUIPresenter::CCandidateListUIPresenter(LutemIME* service, ATOM atom,
                                                     const LutemIMEArray<unsigned long>* pageLabels)
    : CTfTextLayoutSink(service),
      windowClassAtom(atom),
      labels(pageLabels),
      categoryValue(CategoryCandidate),
      textServiceRef(service) {
  if (textServiceRef != nullptr) textServiceRef->AddRef();
}

// The list is closed while the service is still referenced, because ending the UI element reaches
// the thread manager through the service.
CCandidateListUIPresenter::~CCandidateListUIPresenter() {
  CloseCandidateList();
  if (textServiceRef != nullptr) textServiceRef->Release();
}

// Every interface shares one reference count. ITfUIElement and ITfCandidateListUIElement are bases
// of the behaviour interface, so they are returned through that pointer. IUnknown always comes
// through the layout sink, which keeps the object's identity the same for every query.
STDMETHODIMP CCandidateListUIPresenter::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_INVALIDARG;
  *ppvObject = nullptr;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITfTextLayoutSink)) {
    *ppvObject = static_cast<ITfTextLayoutSink*>(this);
  } else if (IsEqualIID(riid, IID_ITfUIElement) || IsEqualIID(riid, IID_ITfCandidateListUIElement) ||
             IsEqualIID(riid, IID_ITfCandidateListUIElementBehavior)) {
    *ppvObject = static_cast<ITfCandidateListUIElementBehavior*>(this);
  } else if (IsEqualIID(riid, IID_ITfIntegratableCandidateListUIElement)) {
    *ppvObject = static_cast<ITfIntegratableCandidateListUIElement*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CCandidateListUIPresenter::AddRef() { return ++refCount; }

// The count is read into a local before deleting, because no member may be touched once the object
// is gone.
STDMETHODIMP_(ULONG) CCandidateListUIPresenter::Release() {
  const ULONG left = --refCount;
  if (left == 0) delete this;
  return left;
}

// The manager comes back with a reference the caller must release; each caller wraps it in a
// ComRef. The result is null without a service or thread manager.
ITfUIElementMgr* CCandidateListUIPresenter::UIElementMgr() {
  ITfUIElementMgr* manager = nullptr;
  if (textService == nullptr || textService->threadMgr == nullptr ||
      FAILED(textService->threadMgr->QueryInterface(IID_ITfUIElementMgr,
                                                    reinterpret_cast<void**>(&manager))))
    return nullptr;
  return manager;
}

// The layout sink is advised first, since reading the text extent needs it; each failure closes
// the list again to undo whatever was done. When keptHidden is set, no UI element is begun and
// uiElementId stays 0xFFFFFFFF. Otherwise TSF's show answer decides whether the window is drawn or
// the list is reported UI-less.
HRESULT CCandidateListUIPresenter::BeginCandidateList(TfClientId, ITfDocumentMgr*,
                                                      ITfContext* listContext,
                                                      TfEditCookie cookie, ITfRange* composed,
                                                      UINT widthChars) {
  if (!AdviseTextLayoutSink(listContext, composed, cookie)) {
    CloseCandidateList();
    return E_FAIL;
  }
  if (keptHidden) {
    showFlag = FALSE;
  } else if (ComRef<ITfUIElementMgr> manager{UIElementMgr()}) {
    BOOL show = TRUE;
    DWORD id = 0xFFFFFFFF;
    if (SUCCEEDED(manager->BeginUIElement(static_cast<ITfCandidateListUIElementBehavior*>(this),
                                          &show, &id))) {
      showFlag = show;
      uiElementId = id;
    }
  }
  const HRESULT made = CreateCandidateWindow(listContext, widthChars);
  if (FAILED(made)) {
    CloseCandidateList();
    return made;
  }
  Show(showFlag);
  RECT extent = {};
  // The first placement reads the extent now, while editCookie is still valid in this edit
  // session.
  if (ReadTextExtent(&extent)) OnTextExtentChanged(extent);
  return S_OK;
}

// An existing window is kept. With windowClassAtom 0 the window object exists but no system window
// is created.
HRESULT CCandidateListUIPresenter::CreateCandidateWindow(ITfContext* listContext, UINT widthChars) {
  if (window != nullptr) return S_OK;
  window = new (std::nothrow) CCandidateWindow(labels, WindowCallback, this, widthChars);
  if (window == nullptr) return E_OUTOFMEMORY;

  HWND parent = nullptr;
  ComRef<ITfContextView> view;
  if (SUCCEEDED(listContext->GetActiveView(view.Receive())) && view) {
    if (FAILED(view->GetWnd(&parent))) parent = nullptr;
  }
  if (windowClassAtom != 0) {
    // The window follows its monitor's DPI. The thread is the
    // application's: its own awareness comes back once the window exists
    // (a window keeps the awareness it was made with).
    DPI_AWARENESS_CONTEXT previous =
        SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    window->Create(windowClassAtom, WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP,
                   nullptr, 0, 0, parent);
    if (previous != nullptr) SetThreadDpiAwarenessContext(previous);
  }

  // The width is raised to at least two frame widths.
  UINT width = window->MinWidth();
  const UINT frames = 2 * static_cast<UINT>(GetSystemMetrics(SM_CXFRAME));
  if (width <= frames) {
    width = frames;
    window->SetMinWidth(width);
  }
  // Seven rows plus a 2-pixel margin scaled by DPI on top and bottom: with 20-pixel items at 96
  // DPI, 7*20 + 2*2 = 144; at 192 DPI the margin becomes 4, giving 140 + 8 (items scaled alike).
  const UINT height =
      kRowsShown * window->ItemHeight() + 2 * static_cast<UINT>(MulDiv(2, static_cast<int>(window->Dpi()), 96));
  window->Resize(0, 0, static_cast<int>(width), static_cast<int>(height));
  window->Render();
  return S_OK;
}

void CCandidateListUIPresenter::AddCandidates(const LutemIMEArray<CCandidateListItem>& items) {
  if (window == nullptr) return;
  window->AddStrings(items);
  // The items the window holds: one it could not copy has no page.
  window->SetPageIndexFromCount(window->ItemCount());
  window->ResizeToContent();
  // The size changed with the content: the window goes where this size fits.
  if (placed) OnTextExtentChanged(lastTextExtent);
  // A shown window paints itself. UI-less, every part of the list is reported as changed.
  if (showFlag) {
    window->Render();
  } else {
    Changed(TF_CLUIE_COUNT | TF_CLUIE_SELECTION | TF_CLUIE_STRING | TF_CLUIE_PAGEINDEX |
            TF_CLUIE_CURRENTPAGE);
  }
}

// keptHidden persists, so a list begun later also skips BeginUIElement. The id is cleared before
// EndUIElement, so a reentrant call does not end it twice.
void CCandidateListUIPresenter::KeepHidden() {
  keptHidden = true;
  showFlag = FALSE;
  if (uiElementId != 0xFFFFFFFF) {
    const DWORD id = uiElementId;
    uiElementId = 0xFFFFFFFF;
    if (ComRef<ITfUIElementMgr> manager{UIElementMgr()}) manager->EndUIElement(id);
  }
  if (window != nullptr) window->Show(FALSE);
}

// Can be called repeatedly: each step checks its own state. The window pointer is cleared before
// Destroy, so anything reached during destruction sees a closed list.
void CCandidateListUIPresenter::CloseCandidateList() {
  if (uiElementId != 0xFFFFFFFF) {
    const DWORD id = uiElementId;
    uiElementId = 0xFFFFFFFF;
    if (ComRef<ITfUIElementMgr> manager{UIElementMgr()}) manager->EndUIElement(id);
  }
  if (window != nullptr) {
    CCandidateWindow* going = window;
    window = nullptr;
    going->Destroy();
    delete going;
  }
  UnadviseTextLayoutSink();
  // Without this reset, a list opened later could be placed at a stale extent by AddCandidates.
  placed = false;
}

bool CCandidateListUIPresenter::ReadTextExtent(RECT* extent) {
  if (context == nullptr || range == nullptr) return false;
  ComRef<ITfContextView> view;
  if (FAILED(context->GetActiveView(view.Receive())) || !view) return false;
  BOOL clipped = FALSE;
  return SUCCEEDED(view->GetTextExt(editCookie, range, extent, &clipped));
}

// The work area comes from the monitor nearest the text's top-left corner, or the primary work
// area when monitor info fails. The window moves only when CalcCandidateWindowPosition reports a
// position.
void CCandidateListUIPresenter::OnTextExtentChanged(const RECT& textExtent) {
  if (window == nullptr) return;
  lastTextExtent = textExtent;
  placed = true;
  RECT client = {};
  window->GetClientRect(&client);
  RECT workArea = {};
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  HMONITOR nearest =
      MonitorFromPoint(POINT{textExtent.left, textExtent.top}, MONITOR_DEFAULTTONEAREST);
  if (nearest != nullptr && GetMonitorInfoW(nearest, &monitor)) {
    workArea = monitor.rcWork;
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  }
  POINT topLeft = {};
  if (CalcCandidateWindowPosition(textExtent, workArea, client, &topLeft))
    window->Move(topLeft.x, topLeft.y);
}

void CCandidateListUIPresenter::OnLayoutDestroyed() { CloseCandidateList(); }

// On a closed list, *listContext is set to null and FALSE is returned. Otherwise the caller gets
// its own reference.
BOOL CCandidateListUIPresenter::ListContext(ITfContext** listContext) const {
  if (listContext == nullptr) return FALSE;
  *listContext = context;
  if (context == nullptr) return FALSE;
  context->AddRef();
  return TRUE;
}

// updatedFlags is replaced, not combined, so GetUpdatedFlags sees only the latest report. Without
// a UI element the flags are only stored.
void CCandidateListUIPresenter::Changed(DWORD flags) {
  if (window == nullptr) return;
  if (showFlag) {
    window->Invalidate();
    return;
  }
  updatedFlags = flags;
  if (uiElementId == 0xFFFFFFFF) return;
  if (ComRef<ITfUIElementMgr> manager{UIElementMgr()}) manager->UpdateUIElement(uiElementId);
}

// Unknown functions do nothing. Move-last asks for the largest possible index.
void CCandidateListUIPresenter::OnKeyFunction(UINT function) {
  switch (function) {
    case FunctionMoveUp:
      MoveSelection(-1);
      break;
    case FunctionMoveDown:
      MoveSelection(+1);
      break;
    case FunctionMovePageUp:
      MovePage(-1);
      break;
    case FunctionMovePageDown:
      MovePage(+1);
      break;
    case FunctionMoveFirst:
      JumpSelection(0);
      break;
    case FunctionMoveLast:
      JumpSelection(0xFFFFFFFF);
      break;
    default:
      break;
  }
}

BOOL CCandidateListUIPresenter::MoveSelection(int delta) {
  if (window == nullptr || !window->WrapSelection(delta)) return FALSE;
  window->Render();
  Changed(TF_CLUIE_SELECTION);
  return TRUE;
}

// A jump that fails may still have changed the selection, so the window repaints whenever the
// index differs. Only a successful jump is reported.
BOOL CCandidateListUIPresenter::JumpSelection(UINT index) {
  if (window == nullptr) return FALSE;
  const UINT before = window->Selection();
  const BOOL jumped = window->JumpSelection(index);
  if (jumped || window->Selection() != before) window->Render();
  if (!jumped) return FALSE;
  Changed(TF_CLUIE_SELECTION | TF_CLUIE_CURRENTPAGE);
  return TRUE;
}

// No Render call here: Changed invalidates a shown window, and UI-less it reports to TSF.
void CCandidateListUIPresenter::MovePage(int direction) {
  if (window == nullptr || !window->MovePage(direction)) return;
  Changed(TF_CLUIE_SELECTION | TF_CLUIE_CURRENTPAGE);
}

void CCandidateListUIPresenter::ShowIfShowMode() {
  if (showFlag) Show(TRUE);
}

void CCandidateListUIPresenter::HideIfShowMode() {
  if (showFlag) Show(FALSE);
}

// object is the this pointer given to the window when it was made.
HRESULT CCandidateListUIPresenter::WindowCallback(void* object, UINT action) {
  return static_cast<CCandidateListUIPresenter*>(object)->OnCandidateChosen(action);
}

// Only action 0 chooses. The action is refused without a thread manager, or once the list is
// closed.
HRESULT CCandidateListUIPresenter::OnCandidateChosen(UINT action) {
  if (action != 0 || textService == nullptr || textService->threadMgr == nullptr) return E_FAIL;
  // A closed list has nothing to choose from (an application may still hold
  // the element).
  if (window == nullptr || context == nullptr) return E_FAIL;
  // The commit closes the list and may let this object go.
  ComRef<ITfTextLayoutSink> keep = ComRef<ITfTextLayoutSink>::Share(this);
  // The list's own document, wherever the focus has gone meanwhile.
  ComRef<ITfContext> listContext = ComRef<ITfContext>::Share(context);
  // The session runs the finalize function as a key of this list's category would.
  const KeystrokeState choose = {categoryValue, FunctionFinalizeCandidate};
  CKeyHandlerEditSession* session =
      new (std::nothrow) CKeyHandlerEditSession(textService, listContext.get(), 0, 0, choose);
  if (session == nullptr) return E_OUTOFMEMORY;
  // What the user clicked goes with the session: the list may change
  // before it runs.
  const UINT chosen = window->Selection();
  // Building the string may throw. The session is released before returning, so it is not leaked.
  // An out-of-range selection sends the session without a chosen candidate.
  try {
    if (chosen < window->ItemCount()) {
      const CCandidateListItem& item = *window->GetItem(chosen);
      session->ChooseCandidate(
          chosen, std::u16string(AsChar16(item.text), item.text != nullptr ? item.length : 0));
    }
  } catch (...) {
    session->Release();
    return E_OUTOFMEMORY;
  }
  // A synchronous lock is tried first, unless keys wait. If the document refuses it
  // (TF_E_SYNCHRONOUS or TS_E_READONLY), or keys are already waiting, the session is queued
  // asynchronously. A queued session is marked waiting, so later keys line up behind it.
  const TfClientId client = textService->clientId;
  HRESULT sessionResult = S_OK;
  // Keys typed before the click still wait: it may not overtake them.
  const bool behindKeys = textService->KeysWait();
  HRESULT hr = behindKeys ? S_OK
                          : listContext->RequestEditSession(
                                client, session, TF_ES_SYNC | TF_ES_READWRITE, &sessionResult);
  if (behindKeys ||
      (SUCCEEDED(hr) && (sessionResult == TF_E_SYNCHRONOUS || sessionResult == TS_E_READONLY))) {
    hr = listContext->RequestEditSession(client, session, TF_ES_ASYNC | TF_ES_READWRITE,
                                         &sessionResult);
    if (SUCCEEDED(hr) && sessionResult == TF_S_ASYNC) session->MarkWaiting();
  }
  // Only this function's own reference to the session is dropped here.
  session->Release();
  return hr;
}
