// Activation and deactivation of the text service.
#include <new>

#include "service/candidate/CCandidateListUIPresenter.h"
#include "service/candidate/ThemeManager.h"
#include "service/engine/CCompositionProcessorEngine.h"
#include "service/module/TextServiceGuids.h"
#include "service/settings/SettingsSync.h"
#include "service/tsf/CSearchCandidateProvider.h"
#include "service/tsf/LutemIME.h"

namespace {

template <typename Interface>
Interface* Query(IUnknown* object, REFIID riid) {
  Interface* found = nullptr;
  if (object == nullptr ||
      FAILED(object->QueryInterface(riid, reinterpret_cast<void**>(&found))))
    return nullptr;
  return found;
}

}  // namespace

void LutemIME::LoadSettings() {
  try {
    ::LoadSettings();
  } catch (...) {
    // No memory for the reply: whatever was set stands.
  }
}

STDMETHODIMP LutemIME::Activate(ITfThreadMgr* ptim, TfClientId tid) { return ActivateEx(ptim, tid, 0); }

STDMETHODIMP LutemIME::ActivateEx(ITfThreadMgr* ptim, TfClientId tid, DWORD dwFlags) {
  // Active again before the keys of the last activation ran: they go on
  // with the engine, set up again below for the profile.
  deactivating = false;
  ++threadKeys.activations;
  // Keys sent before came back, if at all, while no key sink listened;
  // unless keys typed before still wait here or in the object the user
  // switched away from: what their sessions send is still to come.
  if (!threadKeys.KeysWait()) sentKeys = SentKeys();
  LoadSettings();
  // The theme read now is newer than any announced before.
  themeAnnouncementSeen = LatestThemeAnnouncement();
  try {
    LoadTheme(themeColors);
  } catch (...) {
    themeColors = ThemeColors();
  }

  if (ptim != nullptr) ptim->AddRef();
  if (threadMgr != nullptr) threadMgr->Release();
  threadMgr = ptim;
  clientId = tid;
  activateFlags = dwFlags;

  if (threadMgr == nullptr || !AdviseThreadMgrSinks() || !RegisterDisplayAttributeGuids() ||
      !OfferFunctionProvider() || !CreateCompositionEngine()) {
    Deactivate();
    return E_FAIL;
  }
  // The caret moved while no object of ours was active, maybe.
  ReadFocusedCaret();
  return S_OK;
}

BOOL LutemIME::AdviseThreadMgrSinks() {
  ITfSource* source = Query<ITfSource>(threadMgr, IID_ITfSource);
  if (source == nullptr) return FALSE;
  HRESULT hr = source->AdviseSink(IID_ITfThreadMgrEventSink,
                                  static_cast<ITfThreadMgrEventSink*>(this),
                                  &threadMgrEventSinkCookie);
  source->Release();
  if (FAILED(hr)) {
    threadMgrEventSinkCookie = TF_INVALID_COOKIE;
    return FALSE;
  }

  ITfDocumentMgr* focused = nullptr;
  if (SUCCEEDED(threadMgr->GetFocus(&focused)) && focused != nullptr) {
    AttachTextEditSink(focused);
    focused->Release();
  }

  ITfKeystrokeMgr* keystrokes = Query<ITfKeystrokeMgr>(threadMgr, IID_ITfKeystrokeMgr);
  if (keystrokes == nullptr) return FALSE;
  hr = keystrokes->AdviseKeyEventSink(clientId, static_cast<ITfKeyEventSink*>(this), TRUE);
  keystrokes->Release();
  if (hr != S_OK) return FALSE;

  source = Query<ITfSource>(threadMgr, IID_ITfSource);
  if (source == nullptr) return FALSE;
  hr = source->AdviseSink(IID_ITfActiveLanguageProfileNotifySink,
                          static_cast<ITfActiveLanguageProfileNotifySink*>(this),
                          &profileNotifySinkCookie);
  if (hr != S_OK) profileNotifySinkCookie = TF_INVALID_COOKIE;
  if (hr == S_OK) {
    hr = source->AdviseSink(IID_ITfThreadFocusSink, static_cast<ITfThreadFocusSink*>(this),
                            &threadFocusSinkCookie);
    if (FAILED(hr)) threadFocusSinkCookie = TF_INVALID_COOKIE;
  }
  source->Release();
  return SUCCEEDED(hr) ? TRUE : FALSE;
}

BOOL LutemIME::RegisterDisplayAttributeGuids() {
  ITfCategoryMgr* categories = nullptr;
  if (FAILED(CoCreateInstance(CLSID_TF_CategoryMgr, nullptr, CLSCTX_INPROC_SERVER,
                              IID_ITfCategoryMgr, reinterpret_cast<void**>(&categories))) ||
      categories == nullptr)
    return FALSE;
  HRESULT hr = categories->RegisterGUID(GUID_DisplayAttributeInput, &inputAttributeAtom);
  if (SUCCEEDED(hr))
    hr = categories->RegisterGUID(GUID_DisplayAttributeConverted, &convertedAttributeAtom);
  categories->Release();
  return hr == S_OK ? TRUE : FALSE;
}

BOOL LutemIME::OfferFunctionProvider() {
  ITfSourceSingle* source = Query<ITfSourceSingle>(threadMgr, IID_ITfSourceSingle);
  if (source == nullptr) return FALSE;
  // TSF takes its own reference on the provider it keeps; this object keeps
  // none on itself, or it could never be released.
  HRESULT hr = source->AdviseSingleSink(clientId, IID_ITfFunctionProvider,
                                        static_cast<ITfTextInputProcessorEx*>(this));
  source->Release();
  if (FAILED(hr)) return FALSE;
  CSearchCandidateProvider* provider = nullptr;
  if (FAILED(CSearchCandidateProvider::CreateInstance(this, &provider))) return FALSE;
  ReleaseSearchCandidateProvider();
  searchCandidateProvider = provider;
  return TRUE;
}

STDMETHODIMP LutemIME::Deactivate() {
  // The words end in their documents, asked for while the engine still
  // exists, so that a session that runs at once finds it. Keys still
  // waiting for their lock go into their word first (the queue keeps the
  // order): the engine, the thread manager and the client id stay for
  // them, and go once they have run (AfterKeySession). What
  // the engine set up on TSF goes now.
  LeaveTypedWords(false);
  deactivating = engine != nullptr && KeysWait();
  activationsAtDeactivation = threadKeys.activations;
  if (deactivating) {
    engine->LeaveProfile();
  } else {
    delete engine;
    engine = nullptr;
  }
  if (deactivating && presenter != nullptr) {
    presenter->KeepHidden();
  } else if (presenter != nullptr) {
    DeletePresenter();
    candidateMode = 0;
  }

  UnadviseThreadMgrSinks();
  AttachTextEditSink(nullptr);
  // With no object of ours active on the thread, no key sink takes back
  // what was sent on: it reaches the application as it is, and an object
  // deactivated before waits for none of it any more.
  if (!threadKeys.OtherActive(this)) {
    sentKeys = SentKeys();
    threadKeys.LetGoOfSettled();
  }

  if (!deactivating) {
    ForgetResumePoint();
    if (threadMgr != nullptr) {
      threadMgr->Release();
      threadMgr = nullptr;
    }
    clientId = TF_CLIENTID_NULL;
  }
  if (lastFocusedDocumentMgr != nullptr) {
    lastFocusedDocumentMgr->Release();
    lastFocusedDocumentMgr = nullptr;
  }
  return S_OK;
}

void LutemIME::AfterKeySession() {
  if (KeysWait()) return;
  if (keyContext != nullptr) {
    keyContext->Release();
    keyContext = nullptr;
  }
  caretsAtKeys.Clear();
  // A key typed again may still be on its way to begin its word there.
  if (sentKeys.Pending() == 0) ForgetResumePoint();
  if (!deactivating) return;
  deactivating = false;
  delete engine;
  engine = nullptr;
  DeletePresenter();
  candidateMode = 0;
  if (threadMgr != nullptr) {
    threadMgr->Release();
    threadMgr = nullptr;
  }
  clientId = TF_CLIENTID_NULL;
}

void LutemIME::UnadviseThreadMgrSinks() {
  if (threadMgr == nullptr) return;
  if (ITfSourceSingle* single = Query<ITfSourceSingle>(threadMgr, IID_ITfSourceSingle)) {
    single->UnadviseSingleSink(clientId, IID_ITfFunctionProvider);
    single->Release();
  }
  ITfSource* source = Query<ITfSource>(threadMgr, IID_ITfSource);
  if (source != nullptr) {
    // The unadvises of steps never reached simply fail.
    source->UnadviseSink(threadFocusSinkCookie);
    threadFocusSinkCookie = TF_INVALID_COOKIE;
    if (profileNotifySinkCookie != TF_INVALID_COOKIE) {
      source->UnadviseSink(profileNotifySinkCookie);
      profileNotifySinkCookie = TF_INVALID_COOKIE;
    }
  }
  if (ITfKeystrokeMgr* keystrokes = Query<ITfKeystrokeMgr>(threadMgr, IID_ITfKeystrokeMgr)) {
    keystrokes->UnadviseKeyEventSink(clientId);
    keystrokes->Release();
  }
  if (source != nullptr) {
    if (threadMgrEventSinkCookie != TF_INVALID_COOKIE) {
      source->UnadviseSink(threadMgrEventSinkCookie);
      threadMgrEventSinkCookie = TF_INVALID_COOKIE;
    }
    source->Release();
  }
}
