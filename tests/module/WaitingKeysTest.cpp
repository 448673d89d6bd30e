// Keys typed faster than the application grants edit sessions: the keys
// before them wait for their lock, and each key still does what it does
// when every key before it has been handled at once. A Backspace, Enter or
// Escape after letters whose sessions still wait belongs to the word those
// letters make, not to the application.
#include <gmock/gmock.h>

#include "TypingFixture.h"

namespace {

// What a session leaves behind, as the user sees it.
struct Outcome {
  std::u16string text;
  std::optional<std::pair<LONG, LONG>> composition;
  std::u16string application;  // the characters the application received
  std::vector<std::u16string> candidates;
  LONG open;  // the keyboard
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  auto narrow = [](const std::u16string& text) {
    std::string bytes;
    for (char16_t unit : text) {
      char hex[8];
      std::snprintf(hex, sizeof(hex), unit < 0x80 && unit >= 0x20 ? "%c" : "\\u%04X", unit);
      bytes += hex;
    }
    return bytes;
  };
  *out << "text \"" << narrow(outcome.text) << "\", composition ";
  if (outcome.composition)
    *out << "[" << outcome.composition->first << ", " << outcome.composition->second << "]";
  else
    *out << "none";
  *out << ", application \"" << narrow(outcome.application) << "\", candidates";
  for (const std::u16string& candidate : outcome.candidates) *out << " \"" << narrow(candidate) << "\"";
  *out << ", keyboard " << (outcome.open != 0 ? "open" : "closed");
}

bool operator==(const Outcome& a, const Outcome& b) {
  return a.text == b.text && a.composition == b.composition && a.application == b.application &&
         a.candidates == b.candidates && a.open == b.open;
}

class WaitingKeysTest : public TypingFixture {
 protected:
  // Plays keys written as text with {Chord} for a named key ("rb={Backspace}c");
  // with pumps, the application handles each key before the next comes.
  // {Pump}: the user waits for the screen; {Caret N}: the application puts
  // the caret at N; {Focus none}, {Focus back}: no document has the focus,
  // the test's document has it again; {Deactivate}, {Activate}: the user
  // picks another keyboard, and this one again (TSF makes a new object).
  void Play(const std::string& keys, bool pumpEachKey) {
    for (size_t at = 0; at < keys.size();) {
      if (keys[at] == '{') {
        const size_t close = keys.find('}', at);
        const std::string item = keys.substr(at + 1, close - at - 1);
        if (item == "Pump")
          host::PumpMessages();
        else if (item.rfind("Caret ", 0) == 0)
          host::MoveCaret(context_, std::stol(item.substr(6)));
        else if (item == "Focus none")
          App().Focus(nullptr);
        else if (item == "Focus back")
          App().Focus(document_);
        else if (item == "Deactivate")
          App().DeactivateTextService(CLSID_TextService);
        else if (item == "Activate")
          App().ActivateTextService(CLSID_TextService);
        else
          ASSERT_TRUE(host::PressChord(item)) << keys;
        at = close + 1;
      } else {
        host::TypeText(std::u16string(1, static_cast<char16_t>(keys[at])));
        ++at;
      }
      if (pumpEachKey) host::PumpMessages();
    }
    host::PumpMessages();
  }
  Outcome Seen() const {
    return {Text(), Composition(), host::ApplicationCharacters(), Candidates(), OpenClose()};
  }

  // The keys in a fresh document with every session granted at once.
  Outcome AtOnce(int layout, bool bar, const std::string& keys) {
    host::SetEditSessionGrant(host::EditSessionGrant::Immediate);
    Start(layout, bar);
    Play(keys, true);
    Outcome seen = Seen();
    Deactivate();
    host::SetEditSessionGrant(GetParam());
    return seen;
  }
};

// The keys go in without a pump between them, so that under a deferred grant
// every session after the first waits until the end; the session must end
// as it does when each key is handled before the next. No case chooses a
// candidate other than the first, which would be learned and change the
// next run's list.
TEST_P(WaitingKeysTest, KeysThatDependOnTheWordEndAsWhenEachKeyIsHandledAtOnce) {
  struct Case {
    int layout;
    bool bar;
    const char* keys;
  };
  const Case cases[] = {
      {1, true, "rb={Backspace}c"},                      // Backspace takes '='
      {1, true, "ami{Backspace}{Backspace}{Backspace}{Backspace}x"},  // the fourth is the application's
      {1, true, "ami{Escape}k"},                         // Escape takes the word away
      {1, true, "ami{Enter}k"},                          // commits the first candidate, then Enter
      {1, false, "ami{Enter}k"},                         // opens the conversion list; k commits from it
      {1, false, "ami{Space}{Enter}"},                   // the list opened by Space, Enter commits
      {1, true, "ami{Down}{Up}{Enter}"},                 // the moving keys move in the list
      {1, true, "ami{Ctrl}k"},                           // Ctrl commits and sends nothing
      {1, true, "ami1k"},                                // 1 chooses the first candidate
      {1, true, "12{Numpad1}"},                          // digits after digits extend the number
      {1, true, "ami{Tab}k"},                            // Tab passes on after the commit
      {1, true, "ami{Left}k"},                           // Left commits from the list
      {1, true, "ami{Space}k"},                          // Space commits, then goes on
      {3, true, "k{PageDown}{Home}{Space}"},             // the page keys move in the list
      {8, true, "ami{Shift}1"},                          // after the marker, 1 is the shifted symbol
      {8, true, "{Shift}{Enter}"},                       // a lone marker gives way to Enter
      {8, true, "ami{Shift}{Backspace}{Backspace}"},     // Backspace drops the marker, then i
      {8, true, "{Shift}ami{Shift}{Escape}"},            // Escape after a marker
      {8, true, "{Shift}1{Alt}"},                        // Alt waits for the held 1: "!"
      {8, true, "ami{Shift}1{Alt}"},
      // The hot keys take effect in their turn, after the keys before them.
      {6, true, "a2{Ctrl+Space}"},                       // 2 chooses before the keyboard goes
      {4, true, "m{Shift+Enter}r{Ctrl+Space}"},          // r is typed while it is on
      {4, true, "m{Down}{Ctrl+Space}"},                  // the choice made with the arrows
      {1, true, "ami{Ctrl+Space}"},                      // the word ends with the keyboard
      {1, true, "ami{Ctrl+Space}k{Ctrl+Space}k"},        // off and on again
      {4, true, "m{Ctrl+Shift+C}{Down}{Enter}"},         // Down passes on with the bar off
      // Layout 8's Shift typed while earlier keys wait keeps its marker for
      // its letter, whatever those keys do to the marker before it.
      {8, true, "^T"},                                   // the marker the 6 took came back
      {8, true, "*D"},
      {8, true, "r{Escape}:X"},                          // behind a held Escape
      {8, true, "{Shift}{Shift}t"},                      // one marker all the same
      // Keys typed after the application moved the caret out of the word,
      // before its end ran, find the word ended.
      {1, true, "{Tab}m{Pump}{Caret 0}2"},               // 2 begins a word, chooses nothing
      {1, true, "{Tab}ami{Pump}{Caret 0}{Backspace}k"},  // the application's Backspace
      {1, true, "{Tab}ami{Pump}{Caret 0}{Tab}"},        // the word stays as it was seen
      {8, true, "{Tab}r{Shift}{Pump}{Caret 0}{Shift}t"},  // the old word's marker is not this one's
      // Keys typed after a key that ends the word, before the application
      // moved the caret away, begin theirs where that word ended.
      {1, true, "{Tab}a{Pump}{Ctrl}i{Caret 0}"},
      {1, true, "{Tab}ami{Pump}{Ctrl}ke{Caret 0}"},
      {1, true, "{Tab}ami{Pump}{Ctrl}k{Ctrl}a{Caret 0}"},  // one after the other
      // So do keys typed in a document the focus left and came back to
      // before the end of its word ran.
      {1, true, "k{Pump}{Focus none}{Focus back}1"},     // 1 begins a word, chooses nothing
      {1, true, "k{Focus none}{Focus back}1"},
      // A word's first key typed after text already seen begins its word
      // where it was typed, not where the application put the caret before
      // its session ran; a key typed after that move begins one there.
      {1, true, "k{Space}{Pump}a{Caret 0}"},
      {1, true, "{Space}a{Caret 0}"},
      {1, true, "{Space}am{Caret 0}i"},
      {1, true, "ami{Pump}{Escape}k"},  // a session of its own moves no word's key
      {1, true, "{Space}a{Caret 0}{Tab}"},  // the Tab finds the word ended, kept
      {2, true, "{Numpad3}B{Caret 0}{Tab}"},
      // Keys typed before the move and held behind others go into the word
      // before it ends, wherever it began.
      {1, true, "{Enter}a7{Caret 0}"},
      {1, true, "a{Pump}m{Escape}{Caret 0}"},
      {1, true, "{Tab}a{Escape}{Caret 0}k"},
      // The caret seen before a keyboard switch is where a key typed after
      // it goes.
      {1, true, "{Enter}{Deactivate}{Activate}k{Caret 0}"},
      // Keys still waiting when the user picks another keyboard do what
      // they did when typed; keys typed after picking this one again come
      // after them, whatever they are.
      {1, true, "a{Deactivate}{Activate}{Space}"},
      {1, true, "i{Deactivate}{Activate}{Tab}"},
      {8, true, "r{Deactivate}{Activate}{Backspace}"},
      {1, true, "k{Space}{Pump}a{Deactivate}{Activate}{Backspace}"},
      {1, true, "k{Enter}{Deactivate}{Activate}k"},        // Enter before the k
      {2, true, "A{Enter}{Deactivate}{Activate}{Escape}"},  // Enter before the Escape
      {3, true, "k{Escape}{Deactivate}"},                   // Escape takes the word
      {1, true, "a1{Deactivate}"},                          // 1 chooses from the list
      {1, true, "a{Space}{Pump}kh{Backspace}{Deactivate}"},
      {1, true, "ami{Down}{Ctrl}{Deactivate}{Activate}k"},  // the choice made in the list
      {1, true, "a{Deactivate}{Activate}{Ctrl+Space}k{Ctrl+Space}i"},
      // Keys held behind one sent on for the application come after it,
      // still typed into the word of before the switch.
      {1, true, "a{Enter}kh{Deactivate}{Activate}i"},
      {1, true, "ami{Tab}a1{Deactivate}{Activate}"},
      // A hot key held across the switch: the activation opened the
      // keyboard after the keyboard was closed.
      {6, true, "kajm{PageUp}i{Ctrl+Space}{Deactivate}{Activate}amma"},
      // Keys held behind it with the keyboard closed stay Latin, however
      // late they come back.
      {1, true, "i{Ctrl+Space}a{Enter}ami{Deactivate}{Activate}{Enter}abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const Outcome expected = AtOnce(c.layout, c.bar, c.keys);
    Start(c.layout, c.bar);
    Play(c.keys, false);
    EXPECT_EQ(Seen(), expected);
    Deactivate();
  }
}

// The fault as a user met it: the Backspace after "rb=" went to the
// application, which deleted the composed ব, and the word split in two.
TEST_P(WaitingKeysTest, ABackspaceAfterLettersStillWaitingTakesTheLastLetter) {
  Start(1);
  Play("rb={Backspace}c", false);
  EXPECT_EQ(Text(), u"\u09B0\u09AC\u099A");  // রবচ
  EXPECT_EQ(Composition(), std::make_pair(LONG{0}, LONG{3}));
  EXPECT_EQ(host::ApplicationCharacters(), u"");
}

INSTANTIATE_TEST_SUITE_P(Grants, WaitingKeysTest, LUTEM_TYPING_GRANTS, GrantName);

}  // namespace
