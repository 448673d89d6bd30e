// The layout or the encoding changes while a word is open: from the
// button's menu, from a refresh that brings another value from the server,
// or from another UI thread of the application. The word ends exactly as
// the user sees it, nothing is learned from it, and the next key begins a
// new word in the new settings; keys typed before the change, still waiting
// for their edit sessions, go into the word as they would have at once.
#include <gmock/gmock.h>

#include <thread>
#include <tuple>

#include "TypingFixture.h"

namespace {

const std::u16string kKotha = u"\u0995\u09A5\u09BE";  // কথা
const std::u16string kAmi = u"\u0986\u09AE\u09BF";    // আমি

// The document, the open composition and the characters the application
// received.
using Outcome = std::tuple<std::u16string, std::optional<std::pair<LONG, LONG>>, std::u16string>;

class MidWordSettingsTest : public TypingFixture {
 protected:
  void Start(int layout, int encoding) {
    server_.Store(u"CurrentEncoding", Digits(encoding));
    TypingFixture::Start(layout);
  }

  // The user clicks the button and chooses item from its menu.
  static void Choose(const std::u16string& item) {
    host::ChooseNextMenuItem(item);
    EXPECT_EQ(host::LangBarItemClick(GUID_LBI_INPUTMODE, TF_LBI_CLK_LEFT, POINT{300, 400}), S_OK);
    host::ClearMenuChoices();
  }

  // Keys written as text, "{Key}" for a named key and "{Menu Item}" for a
  // choice from the menu. Without a pump after each, the keys queue as a
  // fast typist's do in an application that grants its lock late.
  void Play(const std::string& script, bool pumpEach) {
    for (size_t at = 0; at < script.size();) {
      if (script[at] == '{') {
        const size_t close = script.find('}', at);
        const std::string item = script.substr(at + 1, close - at - 1);
        if (item.rfind("Menu ", 0) == 0) {
          Choose(std::u16string(item.begin() + 5, item.end()));
        } else {
          ASSERT_TRUE(host::PressChord(item)) << item;
        }
        at = close + 1;
      } else {
        host::TypeText(std::u16string(1, static_cast<char16_t>(script[at])));
        ++at;
      }
      if (pumpEach) host::PumpMessages();
    }
    host::PumpMessages();
  }

  Outcome Seen() const { return {Text(), Composition(), host::ApplicationCharacters()}; }
};

TEST_P(MidWordSettingsTest, TheOpenWordEndsAsShownAndTheNextKeyBeginsOneInTheNewSettings) {
  struct Case {
    int layout;
    int encoding;
    const char* script;
    Outcome expected;
  };
  const std::optional<std::pair<LONG, LONG>> none;
  const Case cases[] = {
      // The Backspace is the application's: it takes the last letter of the
      // committed word, which is not written again in Probhat.
      {1, 0, "kotha{Menu Probhat}{Backspace}", {u"\u0995\u09A5", none, u"\b"}},
      {1, 0, "ami{Menu ANSI}k", {kAmi + u"K", std::make_pair(3, 4), u""}},
      // Enter finds no word: the Unicode word stays, and Enter is the
      // application's.
      {1, 0, "kotha{Menu ANSI}{Enter}", {kKotha + u"\r", none, u"\r"}},
      {1, 0, "kotha{Menu Probhat}", {kKotha, none, u""}},
      {6, 0, "jk{Menu Lutem Phonetic}ami", {u"\u099C\u0995" + kAmi, std::make_pair(2, 5), u""}},
      // Keys typed before the change are the word's, a Backspace held
      // behind them included (খ less its h is ক), and a key held behind
      // that one, typed after the change, finds the word ended.
      {1, 0, "kh{Backspace}{Menu Probhat}", {u"\u0995", none, u""}},
      {1, 0, "kh{Backspace}{Menu Probhat}{Enter}", {u"\u0995\r", none, u"\r"}},
      // The second candidate was selected, but the word ends as shown.
      {1, 0, "kotha{Down}{Menu Probhat}", {kKotha, none, u""}},
      // Layout 8's Shift marker waits in the word and writes nothing.
      {8, 0, "am{Shift}{Menu Khipro}i", {u"\u0986\u09AE\u0987", std::make_pair(2, 3), u""}},
  };
  for (bool pumpEach : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.script) + (pumpEach ? ", pumped after each" : ", keys queued"));
      Start(c.layout, c.encoding);
      Play(c.script, pumpEach);
      EXPECT_EQ(Seen(), c.expected);
      EXPECT_THAT(Learned(), ::testing::IsEmpty());
      Deactivate();
    }
  }
}

// The choice itself ends the word: its underline and its list go before
// any key comes.
TEST_P(MidWordSettingsTest, AChoiceFromTheMenuEndsTheWordAtOnce) {
  Start(1, 0);
  Type(u"kotha");
  ASSERT_TRUE(List());
  Choose(u"Probhat");
  host::PumpMessages();
  EXPECT_EQ(Text(), kKotha);
  EXPECT_EQ(Composition(), std::nullopt);
  EXPECT_EQ(List(), std::nullopt);
  EXPECT_TRUE(host::Compositions(context_).empty());
}

// The bar asks for the icon when the focus comes back; the refresh that
// comes with it reads the layout another application chose meanwhile.
TEST_P(MidWordSettingsTest, ARefreshThatBringsAnotherLayoutEndsTheWord) {
  Start(1, 0);
  Type(u"ami");
  server_.Store(u"CurrentLayout", u"6");
  HICON icon = nullptr;
  ASSERT_EQ(host::LangBarItemIcon(GUID_LBI_INPUTMODE, &icon), S_OK);
  DestroyIcon(icon);
  host::PumpMessages();
  EXPECT_EQ(Composition(), std::nullopt);
  EXPECT_EQ(List(), std::nullopt);
  Type(u"j");
  EXPECT_EQ(Text(), kAmi + u"\u099C");  // জ
  EXPECT_EQ(Composition(), std::make_pair(LONG{3}, LONG{4}));

  // A refresh that brings the same values leaves the word alone.
  ASSERT_EQ(host::LangBarItemIcon(GUID_LBI_INPUTMODE, &icon), S_OK);
  DestroyIcon(icon);
  host::PumpMessages();
  EXPECT_EQ(Composition(), std::make_pair(LONG{3}, LONG{4}));
}

// Nothing runs on this thread when another one changes the settings; the
// next key here finds the word in the old layout and ends it first.
TEST_P(MidWordSettingsTest, AChoiceOnAnotherUiThreadEndsTheWordAtTheNextKey) {
  Start(1, 0);
  Type(u"ami");
  std::thread other([] {
    host::TsfApplication app;
    ITfDocumentMgr* document = app.CreateDocument();
    app.Focus(document);
    host::PumpMessages();
    ASSERT_EQ(app.ActivateTextService(CLSID_TextService), S_OK);
    host::PumpMessages();
    Choose(u"Probhat");
    host::PumpMessages();
    app.DeactivateTextService(CLSID_TextService);
    host::PumpMessages();
  });
  other.join();
  EXPECT_EQ(Composition(), std::make_pair(LONG{0}, LONG{3})) << "shown as it was";
  Type(u"j");
  EXPECT_EQ(Text(), kAmi + u"\u099C");  // জ
  EXPECT_EQ(Composition(), std::make_pair(LONG{3}, LONG{4}));
  EXPECT_THAT(Learned(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Grants, MidWordSettingsTest, LUTEM_TYPING_GRANTS, GrantName);

}  // namespace
