// The keyboard's language-bar button as the bar and the user meet it: its
// icon, its menu with the check marks of the stored settings, and what each
// choice asks of the settings server.
#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "FakeSettingsServer.h"
#include "TextServiceFixture.h"

namespace {

using ::testing::ElementsAre;

// The screen point handed to every click; the test checks that the menu opens at exactly these
// coordinates.
const POINT kClick = {300, 400};

// The items of a menu as shown, "text" or "text*" when checked, popups
// followed by their items in brackets.
std::string Shown(const std::vector<host::MenuItemView>& items) {
  // Builds the string flat, recursing once per popup. For example, the popup Output Encoding with
  // Unicode checked gives "Output Encoding [Unicode*, ANSI]". Each UTF-16 unit is cast to one
  // char, so the item names read as written only while they are ASCII.
  std::string text;
  for (const host::MenuItemView& item : items) {
    if (!text.empty()) text += ", ";
    // A separator has no text or mark of its own, so it stands as "-" and the rest of the item is
    // skipped.
    if (item.separator) {
      text += "-";
      continue;
    }
    text += std::string(item.text.begin(), item.text.end());
    if (item.checked) text += "*";
    if (item.popup) text += " [" + Shown(item.submenu) + "]";
  }
  return text;
}

// A visible window of the calling thread.
HWND PlainWindow() {
  // The class is registered only on the first call; later calls, including one made from another
  // thread, find it through GetClassInfoW and reuse it.
  const WCHAR kClass[] = u"LutemTest.Plain";
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  if (!GetClassInfoW(instance, kClass, &windowClass)) {
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
  }
  // WS_VISIBLE lets SetForegroundWindow bring the window to the front. A window belongs to the
  // thread that creates it, which the no-window test relies on.
  return CreateWindowExW(0, kClass, u"plain", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                         nullptr, instance, nullptr);
}

class LanguageBarTest : public TextServiceFixture {
 protected:
  // The menu and the pipe requests are handled inside the click and the posted messages that
  // follow it, so the pump must finish before the test reads either of them.
  HRESULT Click() {
    HRESULT hr = host::LangBarItemClick(GUID_LBI_INPUTMODE, TF_LBI_CLK_LEFT, kClick);
    host::PumpMessages();
    return hr;
  }
  // Chooses the item with text from the button's menu (none: dismisses
  // it); what the menu showed.
  std::string Choose(const std::u16string& text) {
    // The records are cleared and the menu answer is armed before the click, so the record holds
    // only this click's menu and the menu closes by itself.
    host::ClearPopupMenusShown();
    if (text.empty()) {
      host::DismissNextMenu();
    } else {
      host::ChooseNextMenuItem(text);
    }
    EXPECT_EQ(Click(), S_OK);
    std::vector<host::PopupRecord> shown = host::PopupMenusShown();
    // Anything other than exactly one menu becomes "no menu", so the string comparison fails with
    // a readable value.
    return shown.size() == 1 ? Shown(shown[0].items) : "no menu";
  }
};

TEST_F(LanguageBarTest, TheMenuShowsTheStoredSettingsAndEachChoiceIsSavedAndReadBack) {
  FakeSettingsServer server;
  // With CurrentLayout 2 and CurrentEncoding 0 stored, the first menu shows Khipro* and Unicode*.
  // Choosing Avro Phonetic, the third entry, saves layout 3.
  server.Store(u"CurrentLayout", u"2");
  server.Store(u"CurrentEncoding", u"0");
  ITfDocumentMgr* document = FocusNewDocument();
  ASSERT_EQ(Activate(), S_OK);
  // This call drains the requests made by the activation, so the next check sees only the click's
  // requests.
  PipeRequests();

  EXPECT_EQ(Choose(u"Avro Phonetic"),
            "Keyboard Layout [Lutem Phonetic, Lutem Lowercase (Experimental), Avro Phonetic, "
            "Khipro*, -, Lutem (Fixed), Jatiyo, Jatiyo (Modified), Probhat], -, "
            "Output Encoding [Unicode*, ANSI], "
            "Quick Settings... [Suggestion Bar*, Phonetic Auto Correction*], "
            "Settings..., About Lutem");
  // Each choice makes three requests in order: a LOAD_ALL refresh before the menu is shown, the
  // SAVE, and a LOAD_ALL that reads the stored values back.
  EXPECT_THAT(PipeRequests(), ElementsAre(u"LOAD_ALL", u"SAVE CurrentLayout 3", u"LOAD_ALL"));
  std::vector<host::PopupRecord> shown = host::PopupMenusShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, host::ViewWindow(host::TsfApplication::TopContext(document)))
      << "the menu belongs to the focused document's window";
  EXPECT_EQ(shown[0].x, kClick.x);
  EXPECT_EQ(shown[0].y, kClick.y);

  // Menu order is not the saved number. Lutem Lowercase (Experimental) sits second in the menu but
  // saves 8, and Jatiyo (Modified) saves 5 while Jatiyo saves 7. Each repeated toggle depends on
  // the case before it: the first clears the stored mark and the second sets it again.
  struct Case {
    std::u16string item;
    std::u16string request;
  } cases[] = {
      {u"Lutem Phonetic", u"SAVE CurrentLayout 1"},
      {u"Khipro", u"SAVE CurrentLayout 2"},
      {u"Lutem (Fixed)", u"SAVE CurrentLayout 4"},
      {u"Jatiyo (Modified)", u"SAVE CurrentLayout 5"},
      {u"Probhat", u"SAVE CurrentLayout 6"},
      {u"Jatiyo", u"SAVE CurrentLayout 7"},
      {u"Lutem Lowercase (Experimental)", u"SAVE CurrentLayout 8"},
      {u"ANSI", u"SAVE CurrentEncoding 1"},
      {u"Unicode", u"SAVE CurrentEncoding 0"},
      {u"Suggestion Bar", u"SAVE CandidateWindow 0"},
      {u"Suggestion Bar", u"SAVE CandidateWindow 1"},
      {u"Phonetic Auto Correction", u"SAVE SmartCorrection 0"},
      {u"Phonetic Auto Correction", u"SAVE SmartCorrection 1"},
      {u"Settings...", u"SETTINGS"},
      {u"About Lutem", u"ABOUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item.begin(), c.item.end()));
    Choose(c.item);
    EXPECT_THAT(PipeRequests(), ElementsAre(u"LOAD_ALL", c.request, u"LOAD_ALL"));
  }
  // The marks follow what the server stored.
  EXPECT_EQ(server.Stored(u"CurrentLayout"), u"8");
  // This value is written past the module. ANSI* can appear only because the click's LOAD_ALL
  // reads it.
  server.Store(u"CurrentEncoding", u"1");
  EXPECT_EQ(Choose(u""),
            "Keyboard Layout [Lutem Phonetic, Lutem Lowercase (Experimental)*, Avro Phonetic, "
            "Khipro, -, Lutem (Fixed), Jatiyo, Jatiyo (Modified), Probhat], -, "
            "Output Encoding [Unicode, ANSI*], "
            "Quick Settings... [Suggestion Bar*, Phonetic Auto Correction*], "
            "Settings..., About Lutem")
      << "what the server stores, written by a choice or by another program";
}

TEST_F(LanguageBarTest, TheAutoCorrectionMarkShowsTheStoredFlagWhateverTheLayout) {
  FakeSettingsServer server;
  FocusNewDocument();
  ASSERT_EQ(Activate(), S_OK);
  struct Case {
    std::u16string layout, candidateWindow, smartCorrection;
    bool marked;
  } cases[] = {
      {u"1", u"1", u"0", false}, {u"3", u"1", u"0", false}, {u"2", u"0", u"0", false},
      {u"2", u"1", u"1", true},  {u"4", u"0", u"1", true},
  };
  for (const Case& c : cases) {
    server.Store(u"CurrentLayout", c.layout);
    server.Store(u"CandidateWindow", c.candidateWindow);
    server.Store(u"SmartCorrection", c.smartCorrection);
    host::ClearPopupMenusShown();
    host::DismissNextMenu();
    ASSERT_EQ(Click(), S_OK);
    std::vector<host::PopupRecord> shown = host::PopupMenusShown();
    ASSERT_EQ(shown.size(), 1u);
    // Index 3 holds Quick Settings because the top-level items are Keyboard Layout, a separator,
    // Output Encoding, then Quick Settings.
    const host::MenuItemView& quick = shown[0].items.at(3);
    ASSERT_EQ(quick.text, u"Quick Settings...");
    EXPECT_EQ(quick.submenu.at(1).checked, c.marked)
        << "layout " << std::string(c.layout.begin(), c.layout.end());
    EXPECT_EQ(quick.submenu.at(0).checked, c.candidateWindow == u"1");
  }
  // A dismissed menu chooses nothing: one refresh, from the click.
  EXPECT_THAT(PipeRequests().back(), u"LOAD_ALL");
  host::DismissNextMenu();
  ASSERT_EQ(Click(), S_OK);
  EXPECT_THAT(PipeRequests(), ElementsAre(u"LOAD_ALL"));
}

TEST_F(LanguageBarTest, AClickWithoutAWindowOfThisThreadShowsNoMenu) {
  FakeSettingsServer server;
  // No document is focused, so no document window can own the menu.
  ASSERT_EQ(Activate(), S_OK);  // no document has the focus
  PipeRequests();
  std::mutex lock;
  std::condition_variable changed;
  bool made = false, done = false;
  // The other thread makes a window, brings it to the front, then waits for done. Its window lives
  // only as long as the thread, so the thread must stay alive through the click.
  std::thread other([&] {
    SetForegroundWindow(PlainWindow());
    std::unique_lock<std::mutex> hold(lock);
    made = true;
    changed.notify_all();
    changed.wait(hold, [&] { return done; });
  });
  {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return made; });
  }
  host::ChooseNextMenuItem(u"ANSI");
  // A foreground window of another thread gives the click no owner for the menu. The click fails,
  // shows nothing, and the armed ANSI choice is never saved.
  EXPECT_EQ(Click(), E_FAIL);
  EXPECT_TRUE(host::PopupMenusShown().empty());
  EXPECT_THAT(PipeRequests(), ElementsAre(u"LOAD_ALL")) << "only the click's refresh";
  {
    std::lock_guard<std::mutex> hold(lock);
    done = true;
    changed.notify_all();
  }
  other.join();
  // The unused ANSI answer is still armed; dropping it keeps it from choosing an item in the next
  // menu.
  host::ClearMenuChoices();

  // A window of this thread in front: the menu belongs to it.
  HWND mine = PlainWindow();
  SetForegroundWindow(mine);
  host::DismissNextMenu();
  EXPECT_EQ(Click(), S_OK);
  ASSERT_EQ(host::PopupMenusShown().size(), 1u);
  EXPECT_EQ(host::PopupMenusShown()[0].owner, mine);
  EXPECT_TRUE(host::LiveMenus().empty()) << "the loaded menu is destroyed again";
}

TEST_F(LanguageBarTest, TheIconShowsWhetherTheKeyboardIsOpenAndEnabled) {
  FocusNewDocument();
  ASSERT_EQ(Activate(), S_OK);
  // The pair is the icon number and its size. While open and enabled the icon is 21; once
  // Ctrl+Space closes the keyboard it is 12, at size 16.
  EXPECT_EQ(ButtonIcon(), std::make_pair(WORD{21}, 16));
  host::ClearLangBarUpdates();
  ASSERT_TRUE(host::PressChord("Ctrl+Space"));
  host::PumpMessages();
  EXPECT_EQ(ButtonIcon(), std::make_pair(WORD{12}, 16));
  std::vector<host::LangBarUpdate> updates = host::LangBarUpdates();
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(updates[0].item, GUID_LBI_INPUTMODE);
  // The first update after the toggle asks the bar to re-read both the icon and the status.
  EXPECT_EQ(updates[0].flags, static_cast<DWORD>(TF_LBI_ICON | TF_LBI_STATUS));

  // A document without a context disables the button: closed icon, though
  // the focus opened the keyboard.
  App().Focus(App().CreateEmptyDocument());
  host::PumpMessages();
  // OpenClose still reads 1, yet the disabled button shows icon 12: a missing context outweighs
  // the open state.
  EXPECT_EQ(OpenClose(), 1);
  EXPECT_EQ(ButtonStatus() & TF_LBI_STATUS_DISABLED, static_cast<DWORD>(TF_LBI_STATUS_DISABLED));
  EXPECT_EQ(ButtonIcon().first, 12);
  FocusNewDocument();
  EXPECT_EQ(ButtonStatus(), 0u);
  EXPECT_EQ(ButtonIcon().first, 21);
  // Every icon handed to the bar during the test has been released again.
  EXPECT_EQ(host::LiveIconCount(), 0u);
}

// A server that stops answering costs an icon request the reply's whole
// wait once, not at every focus and every switch of the keyboard: the icon
// requests after it ask nothing until a request with the full wait (a
// click, a menu choice, an activation) finds the server answering again.
TEST_F(LanguageBarTest, IconRequestsAskAServerThatStoppedAnsweringNothingUntilItAnswers) {
  FakeSettingsServer server;
  FocusNewDocument();
  ASSERT_EQ(Activate(), S_OK);
  PipeRequests();
  EXPECT_EQ(ButtonIcon().first, 21);
  EXPECT_THAT(PipeRequests(), ElementsAre(u"LOAD_ALL"));

  // Longer than a request waits for its reply.
  server.Delay(u"LOAD_ALL", std::chrono::milliseconds(1500));
  EXPECT_EQ(ButtonIcon().first, 21);
  EXPECT_THAT(PipeRequests(), ElementsAre(u"LOAD_ALL"));
  // After that timeout, three more icon requests send nothing at all.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ButtonIcon().first, 21);
  EXPECT_THAT(PipeRequests(), ::testing::IsEmpty());

  // The click waits as it always did; the server answers it.
  server.Delay(u"LOAD_ALL", std::chrono::milliseconds(0));
  host::DismissNextMenu();
  EXPECT_EQ(Click(), S_OK);
  EXPECT_THAT(PipeRequests(), ElementsAre(u"LOAD_ALL"));
  EXPECT_EQ(ButtonIcon().first, 21);
  EXPECT_THAT(PipeRequests(), ElementsAre(u"LOAD_ALL")) << "asked again";
}

TEST_F(LanguageBarTest, SecureModeAsksForLargerIcons) {
  FocusNewDocument();
  ASSERT_EQ(Activate(TF_TMAE_SECUREMODE), S_OK);
  // Secure mode asks for the same icon at size 24 instead of 16.
  EXPECT_EQ(ButtonIcon(), std::make_pair(WORD{21}, 24));
}

TEST_F(LanguageBarTest, TheButtonTakesOneSinkAndAnswersTheBar) {
  FocusNewDocument();
  ASSERT_EQ(Activate(), S_OK);
  std::vector<host::LangBarItem> items = host::LangBarItems();
  ASSERT_EQ(items.size(), 1u);
  ITfSource* source = nullptr;
  ASSERT_EQ(items[0].item->QueryInterface(IID_ITfSource, reinterpret_cast<void**>(&source)), S_OK);
  // The starting value 7 only gives the out-parameter a known content; only the returned codes are
  // checked.
  DWORD cookie = 7;
  EXPECT_EQ(source->AdviseSink(IID_ITfLangBarItemSink, items[0].item, &cookie),
            CONNECT_E_ADVISELIMIT)
      << "the bar's sink is there already";
  EXPECT_EQ(source->AdviseSink(IID_ITfThreadMgrEventSink, items[0].item, &cookie),
            CONNECT_E_CANNOTCONNECT);
  // Cookie 1 names no connection the item made, so unadvising it fails.
  EXPECT_EQ(source->UnadviseSink(1), CONNECT_E_NOCONNECTION);
  source->Release();

  std::u16string text;
  EXPECT_EQ(host::LangBarItemTooltip(GUID_LBI_INPUTMODE, &text), S_OK);
  EXPECT_EQ(text, u"Click to Open Menu");
  EXPECT_EQ(host::LangBarItemText(GUID_LBI_INPUTMODE, &text), S_OK);
  EXPECT_EQ(text, u"Conversion mode");
  std::vector<host::LangBarMenuItem> added;
  EXPECT_EQ(host::LangBarItemInitMenu(GUID_LBI_INPUTMODE, &added), S_OK);
  // The bar's own menu stays empty because the item builds and shows its menu itself on a click.
  EXPECT_TRUE(added.empty()) << "the click shows the menu, not the bar";
}

TEST_F(LanguageBarTest, ABarThatKeepsTheButtonAfterDeactivationCanStillReadIt) {
  FocusNewDocument();
  ASSERT_EQ(Activate(), S_OK);
  // RemoveItem is made to fail, so the bar keeps the button after deactivation. The tooltip still
  // answers, while the icon call fails and leaves the handle null.
  host::FailCall("ITfLangBarItemMgr::RemoveItem");
  ASSERT_EQ(Deactivate(), S_OK);
  ASSERT_EQ(host::LangBarItems().size(), 1u) << "the bar refused to let it go";
  std::u16string text;
  EXPECT_EQ(host::LangBarItemTooltip(GUID_LBI_INPUTMODE, &text), S_OK);
  EXPECT_EQ(text, u"Click to Open Menu");
  HICON icon = nullptr;
  EXPECT_EQ(host::LangBarItemIcon(GUID_LBI_INPUTMODE, &icon), E_FAIL) << "it watches nothing";
  EXPECT_EQ(icon, nullptr);
}

}  // namespace
