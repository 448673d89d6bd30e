#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform.h"
#include "common/ThemeColors.h"
#include "service/keys/ClassifyKeyStroke.h"
#include "service/keys/KeyToSend.h"
#include "service/keys/KeystrokeState.h"
#include "service/keys/SeenCarets.h"
#include "service/keys/SentKeys.h"
#include "service/keys/ThreadKeyOrder.h"
#include "service/keys/WaitingKeyCarets.h"
#include "service/settings/TypingSettings.h"
#include "service/tsf/ComRef.h"
#include "suggest/CStringRange.h"

class CCompositionProcessorEngine;
class CCandidateListUIPresenter;
class CSearchCandidateProvider;

// The text input processor: what TSF creates in an application (one object
// per thread manager) and activates when the user picks the keyboard.
// Activation loads the settings and the theme, advises every sink, registers
// the display attributes, offers the search-candidate provider and sets up
// the engine; deactivation undoes all of it. The object lives on the
// application's UI thread: its count is not interlocked, and no exception
// leaves any of its methods.
//
// The implementation is split by concern: LutemIME.cpp (creation, counting,
// interfaces), LutemIMEActivation.cpp, LutemIMEEngine.cpp,
// LutemIMEThreadMgrSink.cpp (focus, text edits, profile, thread focus),
// LutemIMEKeyEventSink.cpp, LutemIMEComposition.cpp (the composition sink),
// LutemIMEFunctionProvider.cpp, LutemIMEDisplayAttributes.cpp,
// LutemIMEPresenter.cpp (the candidate list's share of those events); in
// service/keys/: LutemIMEKeys.cpp (classification and key sessions),
// LutemIMECompositionLife.cpp (start, end, cancel, commit),
// LutemIMECompositionText.cpp (typing into it) and
// LutemIMECandidateCommit.cpp (the conversion list and the commits).
class LutemIME final : public ITfTextInputProcessorEx,
                 public ITfThreadMgrEventSink,
                 public ITfTextEditSink,
                 public ITfKeyEventSink,
                 public ITfCompositionSink,
                 public ITfDisplayAttributeProvider,
                 public ITfActiveLanguageProfileNotifySink,
                 public ITfThreadFocusSink,
                 public ITfFunctionProvider {
 public:
  // The class factory's creator: no aggregation; a new object with the
  // default theme colours, asked for riid (an interface it lacks destroys it
  // at once). The first object of the process starts GDI+.
  static HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject);

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** ppvObject) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // ITfTextInputProcessor, ITfTextInputProcessorEx
  STDMETHODIMP Activate(ITfThreadMgr* ptim, TfClientId tid) override;
  STDMETHODIMP Deactivate() override;
  STDMETHODIMP ActivateEx(ITfThreadMgr* ptim, TfClientId tid, DWORD dwFlags) override;

  // ITfThreadMgrEventSink
  STDMETHODIMP OnInitDocumentMgr(ITfDocumentMgr* pdim) override;
  STDMETHODIMP OnUninitDocumentMgr(ITfDocumentMgr* pdim) override;
  STDMETHODIMP OnSetFocus(ITfDocumentMgr* pdimFocus, ITfDocumentMgr* pdimPrevFocus) override;
  STDMETHODIMP OnPushContext(ITfContext* pic) override;
  STDMETHODIMP OnPopContext(ITfContext* pic) override;

  // ITfTextEditSink
  STDMETHODIMP OnEndEdit(ITfContext* pic, TfEditCookie ecReadOnly,
                         ITfEditRecord* pEditRecord) override;

  // ITfKeyEventSink
  STDMETHODIMP OnSetFocus(BOOL fForeground) override;
  STDMETHODIMP OnTestKeyDown(ITfContext* pic, WPARAM wParam, LPARAM lParam,
                             BOOL* pfEaten) override;
  STDMETHODIMP OnTestKeyUp(ITfContext* pic, WPARAM wParam, LPARAM lParam, BOOL* pfEaten) override;
  STDMETHODIMP OnKeyDown(ITfContext* pic, WPARAM wParam, LPARAM lParam, BOOL* pfEaten) override;
  STDMETHODIMP OnKeyUp(ITfContext* pic, WPARAM wParam, LPARAM lParam, BOOL* pfEaten) override;
  STDMETHODIMP OnPreservedKey(ITfContext* pic, REFGUID rguid, BOOL* pfEaten) override;

  // ITfCompositionSink
  STDMETHODIMP OnCompositionTerminated(TfEditCookie ecWrite, ITfComposition* pComposition) override;

  // ITfDisplayAttributeProvider
  STDMETHODIMP EnumDisplayAttributeInfo(IEnumTfDisplayAttributeInfo** ppEnum) override;
  STDMETHODIMP GetDisplayAttributeInfo(REFGUID guidInfo, ITfDisplayAttributeInfo** ppInfo) override;

  // ITfActiveLanguageProfileNotifySink
  STDMETHODIMP OnActivated(REFCLSID clsid, REFGUID guidProfile, BOOL fActivated) override;

  // ITfThreadFocusSink
  STDMETHODIMP OnSetThreadFocus() override;
  STDMETHODIMP OnKillThreadFocus() override;

  // ITfFunctionProvider
  STDMETHODIMP GetType(GUID* pguid) override;
  STDMETHODIMP GetDescription(BSTR* pbstrDesc) override;
  STDMETHODIMP GetFunction(REFGUID rguid, REFIID riid, IUnknown** ppunk) override;

  // Resets the process-wide settings and asks the settings server for them.
  static void LoadSettings();
  // Moves the text-edit sink to the top context of documentMgr (none: the
  // sink is only removed). FALSE when the context cannot be had or refuses
  // the sink.
  BOOL AttachTextEditSink(ITfDocumentMgr* documentMgr);
  // Makes sure an engine is set up for the current language's default
  // keyboard profile: a new one, or the existing one set up again when the
  // profile changed. FALSE when the profile cannot be had or the engine
  // cannot be made.
  BOOL CreateCompositionEngine();
  // Asks for the open composition on context to end, its text kept, in an
  // edit session that may run later. Every path such a session (or a key
  // session, or a termination) takes must expect `engine` to be null: the
  // text service may have been deactivated meanwhile. The request's
  // session result: S_OK when it ran at once, TF_S_ASYNC when it waits, an
  // error when the context refused it. lastKey: the session ends only a
  // word begun by a key asked for up to that one (0: up to the last asked
  // for now).
  HRESULT RequestCloseComposition(ITfContext* context, uint64_t lastKey = 0);
  // The composition is open and belongs to context (the only context a
  // key, a commit or a list may touch it from).
  bool ComposingIn(ITfContext* context) const;
  // context is the top context of the focused document.
  bool IsFocusedContext(ITfContext* context);
  // The user left the composition's document: it is ended in its own
  // context by a session asked for there, its text kept as the user saw it.
  // Until that session runs the composition stays the text service's, so
  // the keys still waiting in that document go into it first; with
  // forgetNow (its context is going, or a key of another document must
  // start its own word now) the keys and the list go at once and the
  // session ends the composition on its own.
  void LeaveComposition(bool forgetNow);
  // The words the user leaves (onlyUnfocused: those of documents that are
  // no longer the focused one's top context): LeaveComposition for the
  // open one; and where keys still wait for their lock, the word they type
  // there ends after them, as the user left it.
  void LeaveTypedWords(bool onlyUnfocused);
  void LeaveCompositionIfUnfocused() { LeaveTypedWords(true); }
  // Key sessions wait for their lock, or keys are held back to be typed
  // again; or, deactivated, keys it sent to be typed again are still on
  // their way back.
  bool KeysWait() const {
    return waitingKeySessions != 0 || heldKeys != 0 ||
           (deactivating && sentKeys.PendingRetypesFrom(serviceNumber) != 0);
  }
  // Activated, and not deactivated since.
  bool Active() const { return threadMgr != nullptr && !deactivating; }
  // Deactivated with keys still to handle, and the keyboard picked again on
  // the thread since: an object active now opened the keyboard and read
  // the settings again after every key this one has left.
  bool ReactivatedSince() const {
    return deactivating && threadKeys.activations != activationsAtDeactivation;
  }
  // A key this object sent to be typed again after it was deactivated came
  // back through the key sink of the object active now: it is typed here,
  // in a session of context, as the user typed it before the switch (its
  // settings and number). False when this object can no longer type it.
  bool TypeKeySentBack(ITfContext* context, const KeyToSend& key, WCHAR character);
  // The character the key gives with the keyboard state as it is now; 0
  // for none.
  static WCHAR CharacterOfKey(UINT vk);
  // After a key session ran or went unrun: once no key waits any more, the
  // context they were typed in is let go, and a deactivation that came
  // while they waited ends (the engine, its TSF side taken down, the
  // thread manager and the client id were kept for them).
  void AfterKeySession();
  // Whether the key session running now was asked for before the caret was
  // first seen leaving the composition (or the caret was never seen
  // leaving it): the key was typed into that word, wherever the
  // application has put the caret since.
  bool KeyTypedIntoWord() const;
  // The session ending the open word waits (the caret or the focus left
  // it): the key the user types now comes after that end, and finds no
  // word, as it would had the end run at once. A key typed again was typed
  // before the end was asked for (the session holding it ran ahead of it),
  // and keeps the word.
  bool WordEndsBeforeKey() const { return wordEndWaits && !keyTypedIn; }

  // Keys (service/keys/LutemIMEKeys.cpp). ClassifyKey gathers the facts
  // ClassifyKeyStroke classifies; state may be null (key-up).
  BOOL ClassifyKey(ITfContext* context, UINT vk, UINT* code, WCHAR* character,
                   KeystrokeState* state);
  // The same, and whether the key must wait for the key sessions that wait
  // for their lock, to be classified again after them (waitsForKeys).
  BOOL ClassifyKey(ITfContext* context, UINT vk, UINT* code, WCHAR* character,
                   KeystrokeState* state, bool* waitsForKeys);
  // No focused document or context, or the context is disabled or empty.
  BOOL IsTypingBlocked();
  // The application disabled typing into context, or it is empty.
  bool TakesNoTyping(ITfContext* context);
  // A key held back to be typed again, classified for context as it stands
  // now, with the character and the modifiers it was typed with.
  KeyClassification ClassifyHeldKey(ITfContext* context, const KeyToSend& key, WCHAR character);
  // heldKeysOpen, or else the open/close compartment.
  bool HeldKeysFindKeyboardOpen();
  // Asks for the key's handler in an edit session that may run now or
  // later; the request's result. typed: the eaten key as the user typed it,
  // for the application should the handler find nothing of its own to do
  // (DropShiftMarkerBeforeKey).
  HRESULT RequestKeyHandler(ITfContext* context, UINT code, WCHAR character,
                            KeystrokeState state, const KeyToSend* typed = nullptr);
  // Sends key to the application with SendInput; its events then pass the
  // key sink unclassified.
  void SendKeyToApplication(const KeyToSend& key);
  // The virtual key of the engine's preserved key guid; 0 for none.
  UINT PreservedKeyCode(REFGUID guid) const;
  // The preserved key's GUID that key (with its modifiers) stands for;
  // GUID_NULL for none.
  GUID PreservedKeyOf(const KeyToSend& key) const;
  // A preserved key held back behind keys, typed in its session (its
  // document lost the focus since, or the text service was deactivated),
  // in its turn: Ctrl+Shift+C turns the suggestion bar over; Ctrl+Space
  // ends the word there when it closes the keyboard, and the keys held
  // after it in that document are typed as with the keyboard switched
  // (heldKeysOpen). The keyboard itself is switched only when no document
  // took the focus since (reopened): a document focus opens it. After the
  // user picked the keyboard again (reactivated) neither switches anything
  // of the thread's: that activation opened the keyboard and read the
  // suggestion bar's setting again.
  void TypePreservedKeyHere(TfEditCookie ec, ITfContext* context, REFGUID guid, bool reopened,
                            bool reactivated);

  // The layout and encoding of words (service/keys/LutemIMETypingSettings.cpp).
  // Those the key being classified or handled was typed in: the process's
  // current ones, or for a key that waited (its session, a key held back and
  // typed again) the ones current when the user typed it. A word begins in
  // its first key's settings and keeps them (the engine's wordSettings).
  TypingSettings KeySettings() const;
  // A word open in other settings than the key's ends as the user sees it,
  // nothing learned, so the key begins a new word in its own settings.
  // Outside a session (a key about to be classified, a setting read from
  // the server or chosen from the menu) only when nothing waits: keys still
  // waiting were typed into that word, and the first key typed after the
  // change ends it in its own session.
  void EndWordOfOtherSettings();
  // The same inside a session of context, its composition ended at once.
  void EndWordOfOtherSettings(TfEditCookie ec, ITfContext* context,
                              const TypingSettings& settings);
  // The end of a session of context: with nothing left waiting, a word
  // whose settings changed while its keys waited ends now, as it would
  // have when the change came had they been handled at once.
  void EndWordOfChangedSettings(TfEditCookie ec, ITfContext* context);
  // The language-bar button's callback after it read or set the settings
  // (context: the text service).
  static void OnSettingsRead(void* context);

  // The composition's life (service/keys/LutemIMEComposition*.cpp). Each runs
  // inside an edit session of context with its cookie.
  HRESULT InsertComposingText(TfEditCookie ec, ITfContext* context, const CStringRange& text);
  // Writes text over range (found) or at the selection; the caret goes to
  // its end unless moveCaret is false.
  HRESULT WriteCompositionRange(TfEditCookie ec, ITfContext* context, ITfRange* range,
                                const CStringRange& text, BOOL found, bool moveCaret = true);
  // Ends the composition, its text kept; the keys and the list go with it.
  void CloseComposition(TfEditCookie ec, ITfContext* context);
  // Ends the composition and removes its text.
  HRESULT CancelComposition(TfEditCookie ec, ITfContext* context);
  // Ends it for a pass-through key: the text stays while the caret is in
  // it, or when the key was typed into the word before the caret left.
  HRESULT CommitComposition(TfEditCookie ec, ITfContext* context);
  HRESULT AppendKeystroke(TfEditCookie ec, ITfContext* context, WCHAR character);
  // Layout 8's Shift marker waits for the key it shifts; a key the
  // composition does not take finds it last and drops it first, so that the
  // key does what it does without the Shift (service/keys/
  // LutemIMEShiftMarker.cpp). True when nothing else was composed: the
  // composition, empty, has ended, and the key is the application's.
  bool DropShiftMarkerBeforeKey(TfEditCookie ec, ITfContext* context);
  HRESULT UpdateCompositionAndCandidates(TfEditCookie ec, ITfContext* context);
  HRESULT ShowConversionCandidates(TfEditCookie ec, ITfContext* context);
  HRESULT FinalizeSelectedCandidate(TfEditCookie ec, ITfContext* context);
  HRESULT FinalizeCandidateAndReplayKey(TfEditCookie ec, ITfContext* context, UINT code);
  // The request for the conversion list by a key of a word without a list
  // (Enter, Space, Ctrl, and the moving keys with the suggestion bar off).
  // A list that cannot be shown (none to show, or the application refuses
  // what it needs) commits the word as it stands instead, and Enter or
  // Space then goes on, as after a commit from the list: the key is never
  // eaten for nothing.
  HRESULT ConvertOrCommit(TfEditCookie ec, ITfContext* context, UINT code);
  // Selects the item at index of the list when it still shows text there;
  // false (nothing changed) when it does not, or there is no list.
  bool SelectShownCandidate(UINT index, const std::u16string& text);
  // FinalizeSelectedCandidate, then Enter or Space goes to the application.
  HRESULT CommitAndReplayKey(TfEditCookie ec, ITfContext* context, UINT code);
  // Keeps a composition just started on context (one reference each).
  void AdoptComposition(ITfComposition* started, ITfContext* context);
  // Where the key session running now begins its word in context: the end
  // of a word that an earlier key ended, when both keys were typed before
  // the application moved the caret out of it (the user typed this one
  // there), or the caret a word's first key was typed at; null: at the
  // selection. upTo: the last key session asked for before the move.
  ITfRange* ResumePointFor(ITfContext* context, uint64_t* upTo) const;
  // The word being closed in the running key session, which was typed
  // into before the caret left it: keys typed before that begin theirs
  // at its end (ResumePointFor).
  void KeepResumePoint(TfEditCookie ec, ITfContext* context);
  // Keys asked for up to upTo begin their word in context at range.
  void SetResumePoint(ITfContext* context, ITfRange* range, uint64_t upTo);
  void ForgetResumePoint();
  // A key session of context starts to wait, or stops: the caret the first
  // of the context's waiting keys was typed at is the one last seen there
  // (nothing known while keys sent for the application are still on their
  // way to move it).
  void NoteWaitingKey(ITfContext* context, uint64_t stamp);
  void NoteKeyRan(ITfContext* context) { caretsAtKeys.KeyStopsWaiting(context); }
  // The caret of context is selection now (no composition there): when
  // the application moved it there (it is not where the text service's own
  // last session, or the last change seen, left it) while keys typed before
  // wait, the word their first key begins starts where the caret was when
  // it was typed, and ends there after them, as when each key is handled
  // at once.
  void KeepCaretOfWaitingKeys(TfEditCookie ec, ITfContext* context, ITfRange* selection);
  // The end of one of the text service's own sessions of context: the
  // caret it leaves there is where a key typed next is typed.
  void RememberCaret(TfEditCookie ec, ITfContext* context);
  // Reads the caret of the focused document's top context now, where the
  // text service could not follow it (an activation, a document focus);
  // nothing when the application grants no synchronous read.
  void ReadFocusedCaret();
  // Keys typed up to the key session numbered stamp still wait: in a
  // session, or sent to be typed again and on their way back.
  bool KeysTypedUpToWait(uint64_t stamp) const;
  // A word whose end waits for keys typed before it (wordEndAfter: begun
  // late, where its keys were typed before the application moved the caret
  // away, or whose end came while keys typed before it were on their way
  // back) ends once every such key has gone into it: at the end of a key
  // session of context, or (EndLateWordLater) from a session of its own
  // after a key event that asked for none.
  void EndLateWordIfDue(TfEditCookie ec, ITfContext* context);
  void EndLateWordLater();

  // The fields, in the order the text service keeps them. The key sink,
  // the compositions and the candidate list read and write them.
  ThemeColors themeColors;
  ITfThreadMgr* threadMgr;  // one reference
  TfClientId clientId;
  uint32_t activateFlags;
  DWORD threadMgrEventSinkCookie;
  ITfContext* textEditSinkContext;  // one reference
  DWORD textEditSinkCookie;
  DWORD profileNotifySinkCookie;
  DWORD threadFocusSinkCookie;
  CCompositionProcessorEngine* engine;  // owned; null while not active
  ITfComposition* composition;          // one reference
  TfGuidAtom inputAttributeAtom;
  TfGuidAtom convertedAttributeAtom;
  uint32_t candidateMode;
  CCandidateListUIPresenter* presenter;  // owned
  ITfDocumentMgr* lastFocusedDocumentMgr;  // one reference
  ITfContext* compositionContext;          // one reference
  ULONG refCount;
  CSearchCandidateProvider* searchCandidateProvider;  // one reference
  // Key sessions waiting for their lock, and keys held back to be sent
  // again by one (CKeyHandlerEditSession counts both).
  UINT waitingKeySessions;
  UINT heldKeys;
  // Of the waiting sessions, those that only take a key into the word.
  UINT waitingTypingSessions = 0;
  // The text service objects of this thread (one per activation), this
  // one's number among them, and the keys they sent back to the
  // application, on their way through the key sink.
  ThreadKeyOrder& threadKeys;
  uint64_t serviceNumber;
  SentKeys& sentKeys;
  // The last theme announcement themeColors follows (ThemeManager.h).
  uint64_t themeAnnouncementSeen;
  // The list kept while typing could not be begun for this word; the word
  // goes on without one, and the next word tries again.
  bool candidateListRefused = false;
  // The settings of the key being classified or handled, while there is
  // one that waited (KeySettings).
  std::optional<TypingSettings> keyTypedIn;
  // Key sessions are numbered in the order they are asked for
  // (CKeyHandlerEditSession); keyStamp is the last number given. The
  // session running now (0: none), the one asked for when the key that
  // began the open composition was typed, and the last one asked for
  // before the caret was first seen leaving that composition (0: not seen).
  uint64_t keyStamp = 0;
  uint64_t runningKeyStamp = 0;
  // When the key being classified again, or the one whose session runs, was
  // typed: the number of the key session asked for then (0: none waits).
  // A key held back and typed again keeps the number of the session that
  // held it, so that it counts as typed where the user typed it.
  uint64_t keyTypedStamp = 0;
  uint64_t runningTypedStamp = 0;
  uint64_t compositionStamp = 0;
  uint64_t caretLeftStamp = 0;
  // The open word began late (see EndLateWordIfDue): it ends after the keys
  // typed up to this key session (0: it is not such a word).
  uint64_t wordEndAfter = 0;
  // The key sessions waiting for their lock, by the number of the session
  // asked for when their key was typed (a key typed again keeps its
  // holder's), and how many of each.
  std::map<uint64_t, UINT> waitingTypedStamps;
  // A session that ends the open composition waits for its lock (the
  // caret or the focus left the word): a key the user types now comes
  // after that end.
  bool wordEndWaits = false;
  // Per document, where keys typed before the application moved the caret
  // begin their word, for the keys asked for up to stamp (ResumePointFor).
  struct ResumePoint {
    ComRef<ITfContext> context;
    ComRef<ITfRange> range;
    uint64_t stamp;
  };
  std::vector<ResumePoint> resumePoints;
  // The carets of the documents as last seen (the thread's), and the one
  // the first waiting key was typed at.
  SeenCarets& seenCarets;
  WaitingKeyCarets caretsAtKeys;
  // The context the last key session was asked for on (one reference):
  // while sessions wait, their keys belong to it.
  ITfContext* keyContext = nullptr;
  // Counts the changes of the focused document's top context. A key
  // session asked for before the last one sends nothing when it runs: what
  // it sent would reach the application after what happened since, in
  // whatever document has the focus now (runningKeyUnsent while it runs).
  uint64_t focusChanges = 0;
  bool runningKeyUnsent = false;
  // Counts the focus changes to a document (each opens the keyboard).
  uint64_t documentFocuses = 0;
  // Deactivate came while keys waited: their sessions still type with the
  // engine, and with a candidate list nobody sees; a key held to be typed
  // again is typed in its session, as the key sink no longer hears it.
  bool deactivating = false;
  uint64_t activationsAtDeactivation = 0;
  // Whether the keyboard is open for the held keys typed in their session
  // (ClassifyHeldKey) after a Ctrl+Space held among them; unset: the
  // open/close compartment. Forgotten once no key is held.
  std::optional<bool> heldKeysOpen;

 private:
  LutemIME();
  ~LutemIME();
  LutemIME(const LutemIME&) = delete;
  LutemIME& operator=(const LutemIME&) = delete;

  // The steps of ActivateEx that advise on TSF; FALSE at the first failure.
  BOOL AdviseThreadMgrSinks();
  BOOL RegisterDisplayAttributeGuids();
  BOOL OfferFunctionProvider();
  // Undoes the advises, whichever were made.
  void UnadviseThreadMgrSinks();
  // Drops the search provider, telling it that this object is going.
  void ReleaseSearchCandidateProvider();

  // The key sink's steps (service/tsf/LutemIMEKeyEventSink.cpp).
  BOOL KeyDownEvent(ITfContext* context, WPARAM wParam, LPARAM lParam, bool test);
  BOOL KeyUpEvent(ITfContext* context, WPARAM wParam, LPARAM lParam, bool test);
  // What came back with a key the text service sent (SentKeys::Take).
  struct KeySentBack {
    TypingSettings typedIn;
    uint64_t typedStamp = 0;
    uint64_t sender = 0;
  };
  // Whether the key event is one the text service sent; the key-down and
  // key-up that follow a test of the same event get the test's answer. A
  // key typed again gives the settings it was typed in (back).
  SentKeys::Returning ReturningKey(WPARAM wParam, LPARAM lParam, bool up, bool test,
                                   KeySentBack* back);
  // A key another object of the thread sent to be typed again (the keyboard
  // was switched since): handed back to it; TRUE when it took it.
  bool HandKeyBack(ITfContext* context, WPARAM wParam, LPARAM lParam, const KeySentBack& back);
  // Ends the composition before a pass-through key reaches the
  // application; TRUE when the key had to be eaten, to be sent again after
  // the commit.
  BOOL PassKeyOn(ITfContext* context, UINT vk, UINT code, WCHAR character, LPARAM lParam);
  // Eats the key and sends it again after the sessions that wait: as it is
  // for the application (after a commit, state the handler to run first),
  // or to be typed again (retype).
  BOOL HoldKey(ITfContext* context, UINT vk, UINT code, WCHAR character, LPARAM lParam,
               KeystrokeState state, bool retype);
  // Frees the key buffer and closes the candidate list (mode 0): what every
  // end of a composition leaves.
  void ForgetComposedKeys();
  // Runs the start of a composition at context's selection now, inside the
  // running key session.
  void StartCompositionAtSelection(ITfContext* context);
  // A new presenter in mode, its list begun on the composition: the result
  // of BeginCandidateList (E_FAIL without a document manager or a
  // composition range; mode 0 again after a failure).
  HRESULT BeginNewCandidateList(TfEditCookie ec, ITfContext* context, UINT mode);
  // The key event the last test saw: whether it was one the text service
  // sent, and whether the test held it back (its KeyDown then does nothing).
  WPARAM testedWParam;
  LPARAM testedLParam;
  SentKeys::Returning testedReturning;
  KeySentBack testedBack;
  bool testedValid;
  bool testedHeld;

  // After a context was pushed or popped: the text-edit sink on the
  // focused document's top context, and the composition left when that is
  // not its context any more.
  void FollowTopContext(ITfContext* changed);

  // The candidate list's share of the text service's events (see
  // LutemIMEPresenter.cpp).
  void DeletePresenter();
  void ClosePresenterList();
  void ShowPresenterIfFocused(ITfDocumentMgr* focused);
  void ShowPresenterIfLastFocused();
  void HidePresenterOnKillFocus();
};
