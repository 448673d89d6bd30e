// fuzz: stand-in-only
// fuzz: run -max_len=129 -len_control=0
//
// A user's session through the simulated host: the text service activated in
// a focused document, then keys of the US keyboard, chords, candidate-window
// clicks and wheel turns, the application moving the caret or ending the
// composition, in any order, in any layout and encoding, under each way an
// application grants edit sessions. After every step: nothing crashed and no
// exception came out; the document is well-formed UTF-16; the composition
// lies inside it and carries the input attribute; the text outside the
// composition is what the application holds (nothing before or after the
// composition and the caret changed, but for what the application's own
// Backspaces took); the candidate list's selection and pages lie inside it;
// the application ending the composition keeps its text; a key the text
// service ate changed what the user sees of the document, the composition
// or the candidate list, or the keys composed (a Shift marker still waiting
// for its key aside), unless it was one that moves in a list on the screen;
// deactivation leaves no composition open. The application has two
// documents, and the focus moves between them (or leaves both): in the
// whole session at most one composition is open, and a document without
// the focus keeps its text but for its own composition, which is ended
// there.
//
// The same steps are then played twice more, and the documents each play
// leaves once every session has run must agree (their text and the
// compositions still open): key by key under the immediate grant, each key
// handled before the next comes, and as a fast typist types in an
// application that grants late, the keys queued behind sessions that wait.
// The fast typist waits for the screen only where a user would: before a
// click or a wheel turn on the list, and before a focus move that follows
// any key but a letter (such a key may be held for the application, and
// once the focus has moved it can no longer reach the document it was
// typed for); letters still waiting when the focus moves must end up in
// their document all the same. The application does not wait for the
// screen: it moves the caret or ends the composition while keys still
// wait, and the user switches to another keyboard and back while they
// do. An application act that meets other text in the two plays (a caret
// moved into text whose sessions have not run yet, an end of composition
// before any composition exists) means something else there: the plays
// are compared only where each act met the same text.
//
// Input: one byte of settings (layout 1..8, encoding, edit-session grant,
// suggestion window, whether the application offers keys to the test
// first; the fast typist's grant is the input's when it is a late one),
// then up to kMaxSteps steps, one byte each (a printable character
// is its key on the US keyboard, kSwitchKeyboardStep a switch to another
// keyboard and back, a byte from kFirstFocusStep a focus move, anything
// else a key or an act from the table below), some with one byte of
// argument.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "FuzzScratch.h"
#include "Platform.h"
#include "WellFormedUtf16.h"
#include "conversion/CodePoints.h"
#include "conversion/WideToUtf8.h"
#include "host/SystemRoot.h"
#include "host/gdiplus/GdiplusCalls.h"
#include "host/msctf/Documents.h"
#include "host/msctf/EditSessions.h"
#include "host/msctf/Profiles.h"
#include "host/msctf/TsfApplication.h"
#include "host/msctf/UIElements.h"
#include "host/user32/Desktop.h"
#include "host/user32/Keyboard.h"
#include "host/user32/MessagePump.h"
#include "host/user32/Mouse.h"
#include "service/engine/CCompositionProcessorEngine.h"
#include "service/engine/DictionaryDataFolder.h"
#include "service/engine/EngineDriver.h"
#include "service/module/DllMain.h"
#include "service/module/TextServiceGuids.h"
#include "service/settings/LearningQueue.h"
#include "service/settings/ProcessSettings.h"
#include "service/tsf/LutemIME.h"
#include "suggest/LoadState.h"
#include "suggest/WordDictionaryBuilder.h"

namespace {

// With its argument byte a step takes two bytes at most: 2 * kMaxSteps + 1
// is the -max_len of the run line at the top. libFuzzer lengthens its
// inputs only once coverage stops rising, which at a few runs a second
// never happened within a run (no input passed 23 bytes), so the run line
// lets every input grow to full length from the start.
constexpr size_t kMaxSteps = 64;

std::string U8(std::u32string_view codePoints) { return Utf8FromCodePoints(codePoints); }

// A drive C: in the scratch folder with a small word dictionary (enough
// words after ka and a that a list fills more than one page), loaded once
// for the process as the dictionary thread loads it; the candidate
// window's class; the profile TSF activates.
void SetUpHostOnce() {
  static const bool done = [] {
    FUZZ_CHECK(setenv("LUTEM_SYSTEM_ROOT", FuzzScratch::Folder().c_str(), 1) == 0);
    std::u16string folder;
    FUZZ_CHECK(DictionaryDataFolder(&folder));
    const std::string path = platform::HostPathFromWindowsPath(folder);
    FUZZ_CHECK(platform::EnsureFolder(path.substr(0, path.size() - 1)));
    const std::vector<std::string> words = {
        U8(U"\u0995\u09A5\u09BE"),       U8(U"\u0995\u09B2\u09AE"),
        U8(U"\u0995\u09AE\u09B2"),       U8(U"\u0995\u09BE\u099C"),
        U8(U"\u0995\u09BE\u09B2"),       U8(U"\u0995\u09BF\u099B\u09C1"),
        U8(U"\u0995\u09C7\u09A8"),       U8(U"\u0995\u09CB\u09A8"),
        U8(U"\u0995\u09AC\u09BF"),       U8(U"\u0995\u09B0\u09BE"),
        U8(U"\u0986\u09AE\u09BF"),       U8(U"\u0986\u09AE\u09BE\u09B0"),
        U8(U"\u0986\u09AE\u09B0\u09BE"), U8(U"\u0985\u09AE\u09B0"),
        U8(U"\u0985\u09AC\u09BE\u0995")};
    std::ofstream(path + "lutem_bn-BD.bin", std::ios::binary) << BuildWordDictionary(words);
    {
      CCompositionProcessorEngine loader;
      FUZZ_CHECK(EngineDriver::LoadDictionaries(loader));
    }
    FUZZ_CHECK(IsLoadReady(WordDictionaryState));
    static int moduleImage;
    FUZZ_CHECK(DllMain(reinterpret_cast<HINSTANCE>(&moduleImage), DLL_PROCESS_ATTACH, nullptr));
    host::SetDefaultProfile(0x0845, GUID_TFCAT_TIP_KEYBOARD, CLSID_TextService,
                            GUID_KeyboardProfile);
    // The drawing is done for real; its log is for tests, and would grow
    // with every key.
    host::RecordGdiplusCalls(false);
    return true;
  }();
  (void)done;
}

// Keys and chords a step byte that is not a printable character presses.
const char* const kChords[] = {
    "Enter",       "Space",       "Tab",       "Backspace", "Escape",   "Left",
    "Right",       "Up",          "Down",      "PageUp",    "PageDown", "Home",
    "End",         "Shift",       "Ctrl",      "Ctrl+A",    "Ctrl+Z",   "Ctrl+Space",
    "Shift+Space", "Ctrl+Shift",  "Alt",       "Numpad1",   "Numpad3",  "Numpad0",
    "F1",          "Shift+Enter", "Shift+Tab", "RShift",    "RCtrl",    "Ctrl+Backspace",
};
constexpr size_t kChordCount = sizeof kChords / sizeof kChords[0];

// Step bytes from here move the focus: to the other document, or (one in
// four) away from both. Below it every byte keeps the meaning it had when
// there was one document; an older input with a step byte from here plays
// the same with 0x4A taken off it.
constexpr uint8_t kFirstFocusStep = 0xF4;
// The last focus byte: the user picks another keyboard (TSF deactivates
// the text service) and this one again (a new object is activated). It
// moved the focus away from both documents once, as 0xF7 and 0xFB still
// do.
constexpr uint8_t kSwitchKeyboardStep = 0xFF;

// The acts after the chords.
enum Act : uint8_t {
  kClick,      // arg: row 1..7 of the shown page
  kWheel,      // arg: notches, signed
  kCaret,      // arg: offset (clamped by the application)
  kTerminate,  // the application ends the composition
  kHold,       // the host stops pumping until kPump
  kPump,
  kPacket,  // arg: a character no key types (VK_PACKET)
  kActCount
};

// When a play pumps the host's messages, which runs the waiting sessions.
enum class Pumping {
  AsWritten,   // after every step, but between kHold and kPump
  KeyByKey,    // after every step
  FastTypist,  // only where the fast typist waits for the screen, and at the end
};

// What a play leaves in a document once every session has run.
struct DocumentOutcome {
  std::u16string text;
  std::vector<std::pair<LONG, LONG>> compositions;
  bool operator==(const DocumentOutcome& other) const {
    return text == other.text && compositions == other.compositions;
  }
};
using Outcome = std::vector<DocumentOutcome>;

// LUTEM_FUZZ_TRACE set: each step's documents, compositions, selections and
// attributes on standard error, for reading a finding.
bool Tracing() {
  static const bool tracing = std::getenv("LUTEM_FUZZ_TRACE") != nullptr;
  return tracing;
}

class Session {
 public:
  Session(host::EditSessionGrant grant, Pumping pumping) : grant_(grant), pumping_(pumping) {}

  bool Activate(int layout, int encoding, bool suggestionWindow, bool keyDownOnly) {
    for (Document& document : documents_) {
      document.manager = app_.CreateDocument();
      document.context = host::TsfApplication::TopContext(document.manager);
      FUZZ_CHECK(document.context != nullptr);
    }
    app_.Focus(documents_[0].manager);
    context_ = documents_[0].context;
    layout_ = layout;
    encoding_ = encoding;
    suggestionWindow_ = suggestionWindow;
    if (!ActivateTextService()) return false;
    host::PumpMessages();
    host::SetEditSessionGrant(grant_);
    host::SetKeyDelivery(keyDownOnly ? host::KeyDelivery::KeyDownOnly
                                     : host::KeyDelivery::TestThenKeyDown);
    return true;
  }

  // A new text service object activated as TSF does when the user picks
  // the keyboard, with the input's settings.
  bool ActivateTextService() {
    ITfTextInputProcessorEx* service = nullptr;
    FUZZ_CHECK(LutemIME::CreateInstance(nullptr, IID_ITfTextInputProcessorEx,
                                        reinterpret_cast<void**>(&service)) == S_OK);
    const HRESULT hr = app_.ActivateTextService(CLSID_TextService, service);
    service_ = static_cast<LutemIME*>(service);  // the application keeps it
    service->Release();
    if (hr != S_OK) {
      service_ = nullptr;
      return false;
    }
    active_ = true;
    // The words a list shows come once the engine's dictionary thread has
    // run: a play whose first keys raced it would pick another candidate
    // than the next play of the same keys.
    if (service_->engine != nullptr)
      for (HANDLE thread : service_->engine->dictionaryThreads) WaitForSingleObject(thread, INFINITE);
    // No settings server: the activation kept the defaults, set here as a
    // server would hand them over (the suggestion bar as stored: Ctrl+Shift+C
    // does not tell the server).
    CurrentLayout = layout_;
    CurrentEncoding = encoding_;
    CandidateWindow = suggestionWindow_ ? 1 : 0;
    return true;
  }

  // The user picks another keyboard and this one again: nothing is pumped
  // between, so keys still waiting stay waiting in the object TSF lets go.
  void SwitchKeyboard() {
    if (!active_) return;
    app_.DeactivateTextService(CLSID_TextService);
    service_ = nullptr;
    active_ = false;
    FUZZ_CHECK(ActivateTextService());
  }

  // The text each application act met, in order: the plays are compared
  // only where these agree.
  const std::vector<std::u16string>& ActsMet() const { return actsMet_; }

  // Every session run; what the documents hold then.
  Outcome Settle() {
    Pump();
    if (Tracing()) Trace(std::nullopt);
    Outcome outcome;
    for (const Document& document : documents_) {
      DocumentOutcome seen{host::DocumentText(document.context), {}};
      for (const host::CompositionInfo& open : host::Compositions(document.context))
        seen.compositions.emplace_back(open.start, open.end);
      outcome.push_back(std::move(seen));
    }
    return outcome;
  }

  // Whether the input ever stopped the host from pumping.
  bool HeldOnce() const { return heldOnce_; }

  void Deactivate() {
    if (!active_) return;
    host::SetEditSessionGrant(host::EditSessionGrant::Immediate);
    host::PumpMessages();
    app_.DeactivateTextService(CLSID_TextService);
    host::PumpMessages();
    active_ = false;
    for (const Document& document : documents_) {
      FUZZ_CHECK(host::Compositions(document.context).empty());
      FUZZ_CHECK(IsWellFormedUtf16(host::DocumentText(document.context)));
    }
  }

  void Play(FuzzInput& in) {
    const uint8_t step = in.TakeByte();
    const bool switchStep = step == kSwitchKeyboardStep;
    const bool focusStep = !switchStep && step >= kFirstFocusStep;
    const bool printable = step >= 0x20 && step < 0x7F;
    const size_t index = (step < 0x20 ? step : step - 0x5F) % (kChordCount + kActCount);
    const bool act = !switchStep && !focusStep && !printable && index >= kChordCount;
    const Act what = act ? static_cast<Act>(index - kChordCount) : kActCount;
    if (pumping_ == Pumping::FastTypist) {
      const bool looksFirst =
          what == kClick || what == kWheel || what == kPump || (focusStep && !onlyLettersWaiting_);
      if (looksFirst) Pump();
      const bool letter = printable && std::isalpha(step);
      if (!focusStep && !switchStep && !letter && what != kHold && what != kCaret &&
          what != kTerminate)
        onlyLettersWaiting_ = false;
    }
    Snapshot(what == kCaret || what == kHold || what == kPump);
    SnapshotDocuments();
    bool terminated = false;
    const char* chord = nullptr;
    if (switchStep) {
      SwitchKeyboard();
    } else if (focusStep) {
      MoveFocus((step - kFirstFocusStep) % 4 == 3);
    } else if (printable) {
      host::TypeText(std::u16string(1, static_cast<char16_t>(step)));
    } else if (!act) {
      chord = kChords[index];
      FUZZ_CHECK(host::PressChord(chord));
    } else {
      switch (static_cast<Act>(index - kChordCount)) {
        case kClick:
          Click(in.TakeByte() % 7 + 1);
          break;
        case kWheel:
          Wheel(static_cast<int8_t>(in.TakeByte()) % 4);
          break;
        case kCaret: {
          const uint8_t offset = in.TakeByte();
          MetByCaret(offset % 48);
          if (context_ != nullptr) host::MoveCaret(context_, offset % 48);
          break;
        }
        case kTerminate:
          MetByTermination();
          if (context_ != nullptr) host::TerminateCompositions(context_);
          terminated = context_ != nullptr;
          break;
        case kHold:
          holding_ = true;
          heldOnce_ = true;
          break;
        case kPump:
          holding_ = false;
          break;
        case kPacket:
          host::PressPacket(static_cast<char16_t>(0x0980 + in.TakeByte() % 0x80));
          break;
        case kActCount:
          break;
      }
    }
    if (!Holding()) Pump();
    if (Tracing()) Trace(step);
    if (typed_ != nullptr) Check();
    CheckDocuments();
    // The word open at a switch ended as the user saw it, wherever it was.
    if (switchStep && host::PendingEditSessionCount() == 0) {
      for (const Document& document : documents_)
        FUZZ_CHECK(host::Compositions(document.context).empty());
    }
    if (chord != nullptr && typed_ != nullptr) CheckEatenKeyShowed(chord);
    if (terminated) FUZZ_CHECK(host::DocumentText(typed_) == before_);
  }

 private:
  // The caret moved to offset meets the document's text outside its
  // composition, at the place the offset names there, and the word when
  // that place is in it or at its edge (its start, then); with no document
  // focused, nothing. Keys still waiting for their lock may open a word in
  // one play that is open in the other already, but the text the user saw
  // settle, and the caret's place in it, must be the same for the act to be
  // the same; and a caret put on a word in one play and not in the other
  // does something else.
  void MetByCaret(LONG offset) {
    if (context_ == nullptr) {
      actsMet_.push_back(u"caret: none");
      return;
    }
    const std::u16string text = host::DocumentText(context_);
    LONG place = std::min<LONG>(offset, static_cast<LONG>(text.size()));
    std::u16string outside = text;
    bool onWord = false;
    for (const host::CompositionInfo& open : host::Compositions(context_)) {
      const LONG start = std::clamp<LONG>(open.start, 0, static_cast<LONG>(text.size()));
      const LONG end = std::clamp<LONG>(open.end, start, static_cast<LONG>(text.size()));
      onWord = onWord || (start <= place && place <= end);
      if (place > start) place -= std::min(place, end) - start;
      outside.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    }
    actsMet_.push_back(u"caret: " + outside + u" at " + Utf8ToWide(std::to_string(place)) +
                       (onWord ? u" on the word" : u""));
  }
  // The end of the composition meets the document and its compositions.
  void MetByTermination() {
    std::u16string met = u"terminate: ";
    if (context_ != nullptr) {
      met += host::DocumentText(context_);
      for (const host::CompositionInfo& open : host::Compositions(context_))
        met += u" [" + Utf8ToWide(std::to_string(open.start) + ", " + std::to_string(open.end)) + u")";
    }
    actsMet_.push_back(met);
  }

  bool Holding() const {
    return pumping_ == Pumping::FastTypist || (pumping_ == Pumping::AsWritten && holding_);
  }
  void Pump() {
    host::PumpMessages();
    onlyLettersWaiting_ = true;
  }

  // A document of the application, and what it held before the step.
  struct Document {
    ITfDocumentMgr* manager = nullptr;
    ITfContext* context = nullptr;
    std::u16string before;
    // Where a step that does not type into it may change it: its
    // compositions, and its carets while sessions wait (a key typed there
    // before the focus moved may still start its word).
    std::optional<std::pair<size_t, size_t>> writable;
    std::pair<LONG, LONG> waited;
  };

  // The focus to the other document, or to none; the next move from none
  // goes back to the one that had it last.
  void MoveFocus(bool none) {
    if (none) {
      app_.Focus(nullptr);
      context_ = nullptr;
      return;
    }
    if (context_ != nullptr) focused_ = 1 - focused_;
    app_.Focus(documents_[focused_].manager);
    context_ = documents_[focused_].context;
  }

  void SnapshotDocuments() {
    const bool waiting = host::PendingEditSessionCount() != 0;
    for (Document& document : documents_) {
      document.before = host::DocumentText(document.context);
      // Every caret the document had while sessions waited: a key typed
      // there before the application moved it still writes there.
      const host::DocumentSelection selection = host::SelectionOf(document.context);
      if (!waiting) {
        document.waited = std::make_pair(selection.start, selection.end);
      } else {
        document.waited = std::make_pair(std::min(document.waited.first, selection.start),
                                         std::max(document.waited.second, selection.end));
      }
      document.writable = WritableSpan(document, waiting);
    }
  }
  static std::optional<std::pair<size_t, size_t>> WritableSpan(const Document& document,
                                                               bool waiting) {
    ITfContext* const context = document.context;
    const size_t size = document.before.size();
    std::optional<std::pair<size_t, size_t>> span;
    auto add = [&](LONG from, LONG to) {
      const size_t start = static_cast<size_t>(std::clamp<LONG>(from, 0, static_cast<LONG>(size)));
      const size_t end = static_cast<size_t>(std::clamp<LONG>(to, 0, static_cast<LONG>(size)));
      span = span ? std::make_pair(std::min(span->first, start), std::max(span->second, end))
                  : std::make_pair(start, end);
    };
    for (const host::CompositionInfo& open : host::Compositions(context)) add(open.start, open.end);
    if (waiting) add(document.waited.first, document.waited.second);
    return span;
  }

  // Both documents: one composition at most between them; each shows its
  // composed text as composed once every session has run, and one without
  // the focus has none left then; one the keys did
  // not go to keeps its text outside its composition, and outside its caret
  // while sessions wait (a key still waiting for it may write there,
  // nothing else may).
  void CheckDocuments() {
    size_t open = 0;
    for (const Document& document : documents_) {
      const std::u16string text = host::DocumentText(document.context);
      FUZZ_CHECK(IsWellFormedUtf16(text));
      open += host::Compositions(document.context).size();
      CheckComposedAttribute(document.context);
      if (document.context != context_ && host::PendingEditSessionCount() == 0)
        FUZZ_CHECK(host::Compositions(document.context).empty());
      if (document.context == typed_) continue;
      if (!document.writable) {
        FUZZ_CHECK(text == document.before);
        continue;
      }
      const std::u16string_view before(document.before);
      const std::u16string_view head = before.substr(0, document.writable->first);
      const std::u16string_view tail = before.substr(document.writable->second);
      FUZZ_CHECK(text.size() >= head.size() + tail.size());
      FUZZ_CHECK(std::u16string_view(text).substr(0, head.size()) == head);
      FUZZ_CHECK(std::u16string_view(text).substr(text.size() - tail.size()) == tail);
    }
    FUZZ_CHECK(open <= 1);
  }

  // Once every session has run, the composed text shows as composed (an
  // empty composition, such as layout 8's lone Shift marker, has none).
  static void CheckComposedAttribute(ITfContext* context) {
    const std::vector<host::CompositionInfo> open = host::Compositions(context);
    if (open.empty() || open.back().start >= open.back().end ||
        host::PendingEditSessionCount() != 0)
      return;
    for (const host::PropertyRun& run : host::PropertyRuns(context, GUID_PROP_ATTRIBUTE)) {
      if (run.start < open.back().end && open.back().start < run.end)
        FUZZ_CHECK(run.type == VT_I4);
    }
  }

  // keysStillOwnTheText: the step types nothing and changes no text (the
  // caret moves, the host holds or pumps). Keys whose sessions still wait
  // belong to the word they were typed into, or begin theirs where they
  // were typed, even when the application moves the caret before they run:
  // until the next key, the text outside the word and the caret as they
  // were then is what the application holds.
  void Snapshot(bool keysStillOwnTheText) {
    const bool keepBaseline = keysStillOwnTheText && context_ == typed_ && typed_ != nullptr &&
                              host::PendingEditSessionCount() != 0;
    // The keys of this step go to the document focused now.
    typed_ = context_;
    if (typed_ == nullptr) return;
    settledBefore_ = !Holding() && host::PendingEditSessionCount() == 0;
    seenBefore_ = Seen();
    keyDownsBefore_ = KeyDowns();
    // Every caret a key was typed at while sessions waited, before the
    // application moved it: those keys still write there, even after the
    // focus left the document and came back. Nothing writes into the
    // document while they wait, so the offsets hold.
    const host::DocumentSelection selection = host::SelectionOf(typed_);
    LONG waitedLow = selection.start;
    LONG waitedHigh = selection.end;
    if (host::PendingEditSessionCount() != 0) {
      for (const Document& document : documents_) {
        if (document.context != typed_) continue;
        waitedLow = std::min(waitedLow, document.waited.first);
        waitedHigh = std::max(waitedHigh, document.waited.second);
      }
    }
    if (keepBaseline) {
      // A key held for the application goes there wherever the application
      // has put the caret by then.
      const LONG size = static_cast<LONG>(before_.size());
      low_ = std::min(low_, static_cast<size_t>(std::clamp<LONG>(waitedLow, 0, size)));
      high_ = std::max(high_, static_cast<size_t>(std::clamp<LONG>(waitedHigh, 0, size)));
      return;
    }
    before_ = host::DocumentText(typed_);
    LONG low = waitedLow;
    LONG high = waitedHigh;
    for (const host::CompositionInfo& open : host::Compositions(typed_)) {
      low = std::min(low, open.start);
      high = std::max(high, open.end);
    }
    low_ = static_cast<size_t>(std::clamp<LONG>(low, 0, static_cast<LONG>(before_.size())));
    high_ = static_cast<size_t>(std::clamp<LONG>(high, 0, static_cast<LONG>(before_.size())));
    backspacesBefore_ = Backspaces();
  }

  // What the user sees after a step, and the keys composed, less a Shift
  // marker at their end that still waits for its key.
  struct Sight {
    std::u16string text;
    std::optional<std::pair<LONG, LONG>> composition;  // an empty one shows nothing
    std::u16string keys;
    std::optional<host::CandidateListReading> list;
    bool windowShown = false;
    bool operator==(const Sight& other) const {
      auto sameList = [](const host::CandidateListReading& a, const host::CandidateListReading& b) {
        return a.strings == b.strings && a.selection == b.selection &&
               a.pageStarts == b.pageStarts && a.currentPage == b.currentPage;
      };
      return text == other.text && composition == other.composition && keys == other.keys &&
             list.has_value() == other.list.has_value() &&
             (!list || sameList(*list, *other.list)) && windowShown == other.windowShown;
    }
  };
  Sight Seen() const {
    Sight sight;
    sight.text = host::DocumentText(typed_);
    for (const host::CompositionInfo& open : host::Compositions(typed_))
      if (open.start < open.end) sight.composition = std::make_pair(open.start, open.end);
    if (service_ != nullptr && service_->engine != nullptr &&
        service_->engine->keyBuffer.text != nullptr)
      sight.keys.assign(service_->engine->keyBuffer.text,
                        static_cast<size_t>(service_->engine->keyBuffer.length));
    while (!sight.keys.empty() && sight.keys.back() == 0xF8FE) sight.keys.pop_back();
    if (std::optional<host::LiveCandidateList> list = host::ReadLiveCandidateList())
      sight.list = list->reading;
    sight.windowShown = ShownWindow().has_value();
    return sight;
  }
  static size_t KeyDowns() {
    size_t count = 0;
    for (const host::ApplicationKeyMessage& m : host::ApplicationKeyMessages())
      if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) ++count;
    return count;
  }

  // A key no key-down of which reached the application was eaten: the user
  // must see what it did. Steps taken while sessions waited, and the keys
  // that type into the composition (a letter, a number key that may choose,
  // layout 8's Shift), are left out: what they did may show later, or be
  // the layout's (an o after a consonant writes nothing in layout 8).
  void CheckEatenKeyShowed(const std::string& chord) {
    static const char* const kChecked[] = {
        "Enter",  "Space",      "Tab",         "Backspace", "Escape", "Left",
        "Right",  "Ctrl",       "Ctrl+A",      "Ctrl+Z",    "Alt",    "F1",
        "RCtrl",  "Ctrl+Shift", "Shift+Space", "Shift+Enter", "Shift+Tab", "Ctrl+Backspace",
        "Up",     "Down",       "PageUp",      "PageDown",  "Home",   "End"};
    // Moving in a list on the screen may find nowhere to go (one item,
    // one page, the first item already).
    static const char* const kMoves[] = {"Up", "Down", "PageUp", "PageDown", "Home", "End"};
    auto listed = [&](const auto& names) {
      return std::find(std::begin(names), std::end(names), chord) != std::end(names);
    };
    if (!listed(kChecked) || !settledBefore_ || Holding() || host::PendingEditSessionCount() != 0 ||
        KeyDowns() != keyDownsBefore_ || !active_)
      return;
    const Sight after = Seen();
    if (after == seenBefore_) FUZZ_CHECK(listed(kMoves) && after.windowShown);
  }

  // One line a document ("A", "B"; "*" marks the focused one) after a
  // step, or at the end when every session has run.
  void Trace(std::optional<uint8_t> step) const {
    for (size_t i = 0; i < 2; ++i) {
      ITfContext* context = documents_[i].context;
      char head[24];
      if (step)
        std::snprintf(head, sizeof head, "step %02X ", *step);
      else
        std::snprintf(head, sizeof head, "settled ");
      std::string line = head;
      line += static_cast<char>('A' + i);
      line += context == context_ ? "*: \"" : ": \"";
      line += WideToUtf8(host::DocumentText(context)) + "\"";
      for (const host::CompositionInfo& open : host::Compositions(context))
        line += " composition [" + std::to_string(open.start) + ", " + std::to_string(open.end) + ")";
      const host::DocumentSelection selection = host::SelectionOf(context);
      line += " selection [" + std::to_string(selection.start) + ", " +
              std::to_string(selection.end) + ")";
      line += " pending " + std::to_string(host::PendingEditSessionCount());
      for (const host::PropertyRun& run : host::PropertyRuns(context, GUID_PROP_ATTRIBUTE))
        line += " attribute [" + std::to_string(run.start) + ", " + std::to_string(run.end) + ") " +
                (run.type == VT_I4 ? std::to_string(run.value) : "none");
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

  static size_t Backspaces() {
    size_t count = 0;
    for (const host::ApplicationKeyMessage& m : host::ApplicationKeyMessages())
      if (m.message == WM_CHAR && m.wParam == 0x08) ++count;
    return count;
  }

  // The document the step's keys went to.
  void Check() {
    const std::u16string text = host::DocumentText(typed_);
    const std::vector<host::CompositionInfo> open = host::Compositions(typed_);
    for (const host::CompositionInfo& composition : open) {
      FUZZ_CHECK(0 <= composition.start && composition.start <= composition.end);
      FUZZ_CHECK(static_cast<size_t>(composition.end) <= text.size());
    }
    // What lay before the composition and the caret stays, less what the
    // application's own Backspaces took (a surrogate pair each at most);
    // what lay after them stays.
    const size_t taken = 2 * (Backspaces() - backspacesBefore_);
    const size_t kept = low_ > taken ? low_ - taken : 0;
    const std::u16string_view after = std::u16string_view(before_).substr(high_);
    FUZZ_CHECK(text.compare(0, kept, before_, 0, kept) == 0);
    FUZZ_CHECK(text.size() >= kept + after.size());
    FUZZ_CHECK(std::u16string_view(text).substr(text.size() - after.size()) == after);

    if (const std::optional<host::LiveCandidateList> list = host::ReadLiveCandidateList()) {
      const host::CandidateListReading& reading = list->reading;
      if (reading.countResult == S_OK && reading.selectionResult == S_OK && reading.count > 0)
        FUZZ_CHECK(reading.selection < reading.count);
      if (reading.pagesResult == S_OK) {
        // Every page starts at an item; only an empty list has its start 0.
        for (size_t i = 0; i < reading.pageStarts.size(); ++i) {
          FUZZ_CHECK(reading.pageStarts[i] < reading.count ||
                     (i == 0 && reading.pageStarts[0] == 0));
          if (i > 0) FUZZ_CHECK(reading.pageStarts[i - 1] < reading.pageStarts[i]);
        }
      }
      for (const std::u16string& candidate : reading.strings)
        FUZZ_CHECK(IsWellFormedUtf16(candidate));
    }
  }

  static std::optional<host::WindowInfo> ShownWindow() {
    const std::vector<HWND> windows = host::WindowsOfClass(u"LutemIME.CandidateWindow");
    if (windows.empty()) return std::nullopt;
    std::optional<host::WindowInfo> window = host::DescribeWindow(windows.back());
    if (!window || !window->visible) return std::nullopt;
    return window;
  }

  // The middle of row N of the page, as a user aims.
  static void Click(int row) {
    const std::optional<host::WindowInfo> window = ShownWindow();
    if (!window) return;
    const int dpi = static_cast<int>(window->dpi);
    const int rowHeight = (window->rect.bottom - window->rect.top - 2 * MulDiv(5, dpi, 96)) / 7;
    host::Click(window->window, MulDiv(20, dpi, 96), (row - 1) * rowHeight + rowHeight / 2);
  }

  static void Wheel(int notches) {
    if (const std::optional<host::WindowInfo> window = ShownWindow())
      host::Wheel(window->window, notches * WHEEL_DELTA);
  }

  host::EditSessionGrant grant_;
  Pumping pumping_;
  host::TsfApplication app_;
  LutemIME* service_ = nullptr;  // the application's reference keeps it
  bool settledBefore_ = false;
  Sight seenBefore_;
  size_t keyDownsBefore_ = 0;
  Document documents_[2];
  size_t focused_ = 0;              // the document that has the focus, or had it last
  ITfContext* context_ = nullptr;   // the focused document's; null with none focused
  ITfContext* typed_ = nullptr;     // the one focused when the step began
  bool active_ = false;
  int layout_ = 1;
  int encoding_ = 0;
  bool suggestionWindow_ = true;
  std::vector<std::u16string> actsMet_;
  bool holding_ = false;
  bool heldOnce_ = false;
  bool onlyLettersWaiting_ = true;  // since the last pump, the keys were letters alone
  // The typed document as the step began, or as the last key found it
  // (see Snapshot).
  std::u16string before_;
  size_t low_ = 0;
  size_t high_ = 0;
  size_t backspacesBefore_ = 0;
};

// The input's steps played in one session, each with its own checks; the
// documents then, or nothing when the text service did not activate.
std::optional<Outcome> PlayInput(const uint8_t* data, size_t size, host::EditSessionGrant grant,
                                 Pumping pumping, bool* heldOnce = nullptr,
                                 std::vector<std::u16string>* actsMet = nullptr) {
  static const char* const kPlayNames[] = {"as written", "key by key", "as a fast typist"};
  if (Tracing()) std::fprintf(stderr, "play %s\n", kPlayNames[static_cast<int>(pumping)]);
  FuzzInput in(data, size);
  const uint8_t settings = in.TakeByte();
  const int layout = (settings & 7) + 1;
  const int encoding = (settings >> 3) & 1;
  const bool suggestionWindow = (settings & 0x40) == 0;
  const bool keyDownOnly = (settings & 0x80) != 0;

  std::optional<Outcome> outcome;
  host::ResetKeyboard();
  try {
    Session session(grant, pumping);
    if (session.Activate(layout, encoding, suggestionWindow, keyDownOnly)) {
      for (size_t steps = 0; steps < kMaxSteps && !in.Empty(); ++steps) session.Play(in);
      outcome = session.Settle();
      if (heldOnce != nullptr) *heldOnce = session.HeldOnce();
      if (actsMet != nullptr) *actsMet = session.ActsMet();
      session.Deactivate();
    }
  } catch (...) {
    FUZZ_CHECK(!"an exception reached the application");
  }
  host::SetEditSessionGrant(host::EditSessionGrant::Immediate);
  host::ResetKeyboard();
  host::ResetDesktop();
  // A choice learned goes out on the learning thread (to no server here):
  // the input is over once it has, or the leak checker, which may look
  // between inputs, finds the request half sent.
  LearningQueue::Process().WaitUntilSent(std::chrono::seconds(10));
  return outcome;
}

void PrintOutcome(const char* name, const Outcome& outcome) {
  for (size_t i = 0; i < outcome.size(); ++i) {
    std::string line = "\"" + WideToUtf8(outcome[i].text) + "\"";
    for (const auto& [start, end] : outcome[i].compositions)
      line += " composition [" + std::to_string(start) + ", " + std::to_string(end) + ")";
    std::fprintf(stderr, "%s, document %c: %s\n", name, static_cast<char>('A' + i), line.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpHostOnce();
  const uint8_t settings = size > 0 ? data[0] : 0;
  const unsigned grantBits = (settings >> 4) & 3;
  static const host::EditSessionGrant kGrants[] = {host::EditSessionGrant::Immediate,
                                                   host::EditSessionGrant::Deferred,
                                                   host::EditSessionGrant::RefuseSynchronous,
                                                   host::EditSessionGrant::Immediate};
  const host::EditSessionGrant grant = kGrants[grantBits];
  const host::EditSessionGrant lateGrant = grantBits < 2
                                               ? host::EditSessionGrant::Deferred
                                               : host::EditSessionGrant::RefuseSynchronous;

  bool heldOnce = false;
  std::vector<std::u16string> writtenMet;
  const std::optional<Outcome> written =
      PlayInput(data, size, grant, Pumping::AsWritten, &heldOnce, &writtenMet);
  if (!written) return 0;
  // Played under the immediate grant and never held, the input was typed
  // key by key already.
  const bool typedKeyByKey = grant == host::EditSessionGrant::Immediate && !heldOnce;
  std::vector<std::u16string> keyByKeyMet = writtenMet;
  const std::optional<Outcome> keyByKey =
      typedKeyByKey ? written
                    : PlayInput(data, size, host::EditSessionGrant::Immediate, Pumping::KeyByKey,
                                nullptr, &keyByKeyMet);
  std::vector<std::u16string> fastMet;
  const std::optional<Outcome> fast =
      PlayInput(data, size, lateGrant, Pumping::FastTypist, nullptr, &fastMet);
  if (!keyByKey || !fast) return 0;
  // An act that met other text than key by key did something else there.
  if (keyByKeyMet != fastMet) return 0;
  if (*keyByKey != *fast) {
    PrintOutcome("key by key", *keyByKey);
    PrintOutcome("as a fast typist", *fast);
    FUZZ_CHECK(!"the fast typist's documents differ from those typed key by key");
  }
  return 0;
}
