#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/keys/CEditSessionBase.h"
#include "service/keys/KeyToSend.h"
#include "service/keys/KeystrokeState.h"
#include "service/settings/TypingSettings.h"

// The session in which a classified key (or a click on a candidate) is
// handled: the key state of its category runs the handler of its function.
// A session that runs after the text service was deactivated does nothing.
//
// While it waits for its lock the text service counts it
// (LutemIME::waitingKeySessions), so that a key which must reach the
// application after the composition ended does not overtake it. A session
// may carry a key held back meanwhile, which it sends again after its
// handler ran (LutemIME::heldKeys counts those not sent yet); a session
// that never runs loses it. A commit by Enter or Space sends its key on
// from its handler, so while it waits it counts as holding that key: keys
// typed after it then wait behind it too.
//
// A session keeps the layout and encoding its key was typed in: a word open
// in others ends before the key is handled, and a key it sends again keeps
// them.
//
// A session runs in its own context, whether or not that document still
// has the focus: the user typed the key there. What it would send with
// SendInput reaches the application only after everything that happened
// since, in the document focused then: once the focus has moved after the
// key (even back again) nothing is sent, and a key held to be typed again
// is typed here instead, classified for this document as it stands now.
class CKeyHandlerEditSession final : public CEditSessionBase {
 public:
  CKeyHandlerEditSession(LutemIME* textService, ITfContext* context, UINT code, WCHAR character,
                         KeystrokeState state);

  // ITfEditSession
  STDMETHODIMP DoEditSession(TfEditCookie ec) override;

  // The request answered TF_S_ASYNC: the session waits for its lock.
  void MarkWaiting();
  // After the handler ran, key is sent again (a pass-through key held back
  // until the commit, or a key typed while another was held).
  void SendAfterwards(const KeyToSend& key);
  // The eaten key as typed: it goes to the application instead of to its
  // handler when the key finds nothing composed but layout 8's Shift marker.
  void KeepTypedKey(const KeyToSend& key) { typedKey = key; }
  // A click's choice: the item at index of the list the user saw, whose
  // text was text. The session commits it only while the list still shows
  // that text there (a key that waited before it may have changed the
  // list); otherwise it does nothing.
  void ChooseCandidate(UINT index, std::u16string text) { choice = Choice{index, std::move(text)}; }

 private:
  ~CKeyHandlerEditSession() override;
  void StopWaiting();
  // The handler of keyState for the key, in this session. typed: the key as
  // the user typed it, for the application should only layout 8's Shift
  // marker be composed. elsewhere: the session's document has lost the
  // focus, so nothing is sent.
  HRESULT Handle(TfEditCookie ec, KeystrokeState keyState, UINT keyCode, WCHAR keyCharacter,
                 const KeyToSend* typed, bool elsewhere);
  // The key held back, after the handler: sent on, typed here (typedHere
  // then takes TypeHere's result), or sent to be typed again and handed
  // back later.
  void SendOrTypeHeldKey(TfEditCookie ec, const KeyToSend& key, bool elsewhere,
                         HRESULT* typedHere);
  // A key held back to be typed again that would not come back to this
  // text service if sent (its document lost the focus since, or the text
  // service was deactivated), typed in this session instead: classified
  // for this context as it stands now and handled here. Only forApplication
  // (the focus stayed) does what is the application's of it reach it.
  HRESULT TypeHere(TfEditCookie ec, const KeyToSend& key, bool forApplication);

  uint64_t stamp;  // LutemIME::keyStamp when asked for: the order keys came in
  // The stamp of the session asked for when the user typed the key: its
  // own, or for a key typed again that of the session that held it.
  uint64_t typedStamp;
  uint64_t focusChanges;     // LutemIME::focusChanges when asked for
  uint64_t documentFocuses;  // LutemIME::documentFocuses when asked for
  UINT code;
  WCHAR character;
  KeystrokeState state;
  TypingSettings settings;
  bool waiting = false;
  bool countedTyped = false;  // in LutemIME::waitingTypedStamps
  bool holdsCommitKey = false;
  bool typing = false;  // waits only to take its key into the word
  std::optional<KeyToSend> keyAfterwards;
  std::optional<KeyToSend> typedKey;
  struct Choice {
    UINT index;
    std::u16string text;
  };
  std::optional<Choice> choice;
};
