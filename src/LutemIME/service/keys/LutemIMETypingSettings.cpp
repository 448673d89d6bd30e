// The layout and encoding a word is typed in, and its end when they change
// while it is open: the word stays exactly as the user sees it, nothing is
// learned from it, and the next key begins a new word in the new settings.
// Keys typed before the change still go into the word, however late their
// sessions run: each carries the settings it was typed in.
#include "service/engine/CCompositionProcessorEngine.h"
#include "service/tsf/LutemIME.h"

namespace {

bool WordOfOtherSettings(const CCompositionProcessorEngine* engine,
                         const ITfComposition* composition, const TypingSettings& settings) {
  return engine != nullptr && composition != nullptr && engine->wordSettings &&
         *engine->wordSettings != settings;
}

}  // namespace

TypingSettings LutemIME::KeySettings() const {
  return keyTypedIn ? *keyTypedIn : CurrentTypingSettings();
}

void LutemIME::EndWordOfOtherSettings() {
  if (waitingKeySessions != 0 || heldKeys != 0) return;
  // Let go of at once: a key classified before the end session runs (a
  // late grant) then finds no word, as it would after the change.
  if (WordOfOtherSettings(engine, composition, KeySettings())) LeaveComposition(true);
}

void LutemIME::EndWordOfOtherSettings(TfEditCookie ec, ITfContext* context,
                                      const TypingSettings& settings) {
  // Keys sent to be typed again come back after this session, though they
  // were typed before its key: the word is still theirs. This key, held
  // behind them, is typed again after them with its settings and ends the
  // word then.
  if (sentKeys.Pending() != 0) return;
  if (ComposingIn(context) && WordOfOtherSettings(engine, composition, settings))
    CloseComposition(ec, context);
}

void LutemIME::EndWordOfChangedSettings(TfEditCookie ec, ITfContext* context) {
  if (waitingKeySessions != 0 || heldKeys != 0) return;
  EndWordOfOtherSettings(ec, context, CurrentTypingSettings());
}

void LutemIME::OnSettingsRead(void* context) {
  auto* textService = static_cast<LutemIME*>(context);
  if (textService != nullptr && textService->sentKeys.Pending() == 0)
    textService->EndWordOfOtherSettings();
}
