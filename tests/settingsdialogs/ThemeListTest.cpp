// The theme list from the theme file, its failures, and the announcement
// of a new theme to the input method's candidate window.
#include "SettingsProgram.h"
#include "host/user32/MessageLog.h"

namespace settings_program {
namespace {

std::string Theme(const std::string& id, const std::string& name) {
  return "\"" + id + "\": {\"theme_name\": \"" + name +
         "\", \"colors\": {\"windowBackground\": [1, 2, 3], \"border\": [4, 5, 6], "
         "\"text\": [7, 8, 9], \"highlightBackground\": [10, 20, 30], "
         "\"highlightText\": [40, 50, 60]}}";
}

TEST_F(SettingsProgramTest, ThemesAreListedInTheOrderOfTheirIds) {
  SetRootDir();
  // The file lists b_theme before a_theme, yet Ay is expected first, so the list does not follow
  // the file's order. The stored b_theme then selects index 1, Bee.
  InstallThemes("{" + Theme("b_theme", "Bee") + ",\r\n" + Theme("a_theme", "Ay") + "}");
  SetText(u"ThemeID", u"b_theme");
  Start();
  host::ControlInfo themes = Control(1001);
  EXPECT_EQ(themes.items, (std::vector<std::u16string>{u"Ay", u"Bee"}));
  EXPECT_EQ(themes.selection, 1);
  // A well-formed file shows no message box.
  EXPECT_TRUE(host::MessageBoxes().empty());
}

// A stored id that names no theme of the list shows the default theme, as
// the input method draws it then; looking writes nothing. Without the
// default theme in the file nothing is selected.
TEST_F(SettingsProgramTest, AThemeIdTheListLacksShowsTheDefaultTheme) {
  // Lutem_Dark differs from the shipped lutem_dark only in case, and it still falls back, so ids
  // are matched with case.
  const std::u16string kStored[] = {u"Lutem_Dark", u"no_such_theme", u""};
  for (const std::u16string& stored : kStored) {
    // The trace narrows each UTF-16 unit to a char, which keeps these ASCII strings readable.
    SCOPED_TRACE(std::string(stored.begin(), stored.end()));
    SetRootDir();
    InstallShippedThemes();
    SetText(u"ThemeID", stored);
    DWORD process = Start();
    // From the other tests, index 0 holds lutem_dark and index 2 holds lutem_midnight.
    EXPECT_EQ(Control(1001, process).selection, 1);  // Lutem Light
    ASSERT_TRUE(host::ClickControl(Dialog(process), IDOK));
    EXPECT_EQ(Exit(process), 0);
    // Text returns the stored data with its terminating NUL, and the value must be exactly what
    // was stored before the dialog opened.
    EXPECT_EQ(Text(u"ThemeID"), stored + u'\0');
  }
  // The file now holds no default theme to fall back on.
  InstallThemes("{" + Theme("a_theme", "Ay") + "}");
  DWORD process = Start();
  EXPECT_EQ(Control(1001, process).items, std::vector<std::u16string>{u"Ay"});
  // CB_ERR means the combo box has no selection.
  EXPECT_EQ(Control(1001, process).selection, CB_ERR);
}

TEST_F(SettingsProgramTest, ThemeFileFailuresAreReportedAndTheListStaysEmpty) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nothing: no file at all
    std::u16string text;
    std::u16string caption;
    std::u16string log;  // the debug log's line, up to its details
  };
  const std::u16string kPath = std::u16string(kInstallRoot) + u"\\UI\\themes.dov";
  const Case kCases[] = {
      {"no file", std::nullopt, u"Could not open themes.json.\nPath: " + kPath, u"File Error",
       u"Error: Could not open themes.json at " + kPath},
      {"not JSON", std::string("{\"a\": "), u"Failed to parse themes.json. It might be corrupt.",
       u"JSON Error", u"Error: Failed to parse themes.json. Details: "},
      {"empty", std::string(), u"Failed to parse themes.json. It might be corrupt.", u"JSON Error",
       u"Error: Failed to parse themes.json. Details: "},
      {"an array", std::string("[{\"theme_name\": \"zero\"}]"),
       u"Could not read the themes in themes.json: it must hold one JSON object of themes.",
       u"JSON Error", u"Error: themes.json holds no object of themes."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Every case expects exactly one box and a log of its own, so the fixture is set up again for
    // each one.
    SetUp();
    SetRootDir();
    // The file is removed first so that the no-file case finds nothing; the other cases write it
    // again.
    std::filesystem::remove(InstallFolder() + "/UI/themes.dov");
    if (c.file) InstallThemes(*c.file);
    DWORD process = Start();
    EXPECT_TRUE(Control(1001, process).items.empty());
    std::vector<host::MessageBoxRecord> boxes = host::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR));
    std::u16string log = host::DebugOutputText();
    // Only the start of the log line is compared, because the parser's details follow it; the line
    // must still end with a newline.
    EXPECT_EQ(log.substr(0, c.log.size()), c.log);
    EXPECT_EQ(log.back(), u'\n');
    host::ClickCloseBox(Dialog(process));
    EXPECT_EQ(Exit(process), 0);
  }
}

TEST_F(SettingsProgramTest, ANullFileListsNothingAndSaysNothing) {
  SetRootDir();
  // null is valid JSON but no object. Unlike the array case, it lists nothing and shows no box.
  InstallThemes("null");
  Start();
  EXPECT_TRUE(Control(1001).items.empty());
  EXPECT_TRUE(host::MessageBoxes().empty());
}

TEST_F(SettingsProgramTest, ThemesThatBreakTheRulesAreLeftOutAndNamedOnce) {
  SetRootDir();
  // One entry has a number as its name and one is an array; both are dropped while Good is still
  // listed.
  InstallThemes("{" + Theme("good", "Good") +
                ", \"broken\": {\"theme_name\": 7}, \"list\": [1, 2, 3]}");
  Start();
  EXPECT_EQ(Control(1001).items, (std::vector<std::u16string>{u"Good"}));
  std::vector<host::MessageBoxRecord> boxes = host::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // One box names every dropped id, one per line, while the log gets a line for each of them.
  EXPECT_EQ(boxes[0].text,
            u"These themes in themes.json could not be read and are not listed:\nbroken\nlist");
  EXPECT_EQ(boxes[0].caption, u"JSON Error");
  std::u16string log = host::DebugOutputText();
  EXPECT_NE(log.find(u"Error: Theme 'broken' in themes.json is left out: "), std::u16string::npos);
  EXPECT_NE(log.find(u"Error: Theme 'list' in themes.json is left out: "), std::u16string::npos);
}

// A stand-in for the input method's candidate window: it notes the theme
// id the registry holds when the announcement arrives.
std::u16string themeIdSeen;

// Reads ThemeID from the registry when the registered message arrives, so the test can see whether
// the theme was saved before the announcement. Every other message goes to DefWindowProcW.
LRESULT CALLBACK CandidateWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RegisterWindowMessageW(u"LutemNativeThemeUpdateMsg")) {
    HKEY key = nullptr;
    // The size is given in bytes (128 for 64 units). The zero fill keeps the string terminated
    // when the value is shorter.
    WCHAR id[64] = {};
    DWORD size = sizeof id;
    RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key);
    RegQueryValueExW(key, u"ThemeID", nullptr, nullptr, reinterpret_cast<BYTE*>(id), &size);
    RegCloseKey(key);
    themeIdSeen = id;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(SettingsProgramTest, ChoosingAThemeSavesItThenTellsTheCandidateWindow) {
  SetRootDir();
  InstallShippedThemes();
  // No candidate window yet: the theme is saved and nothing is posted.
  Start();
  Choose(2);
  // lutem_midnight has 14 letters, and the NUL makes 15.
  EXPECT_EQ(Text(u"ThemeID"), std::u16string(u"lutem_midnight", 15));
  EXPECT_FALSE(Value(u"CandidateWindow")) << "only the theme is written";

  WNDCLASSW registration{};
  registration.lpfnWndProc = CandidateWindowProc;
  registration.lpszClassName = u"LutemIME.CandidateWindow";
  WNDCLASSW existing{};
  // The class is registered only once per process, so running the test again does not register it
  // twice.
  if (!GetClassInfoW(nullptr, registration.lpszClassName, &existing)) RegisterClassW(&registration);
  HWND candidates = CreateWindowExW(WS_EX_TOPMOST, u"LutemIME.CandidateWindow", u"", WS_POPUP, 0, 0,
                                    100, 100, nullptr, nullptr, nullptr, nullptr);
  // Clearing the string means only this choice's announcement can set it.
  themeIdSeen.clear();
  Choose(0);
  EXPECT_EQ(themeIdSeen, u"lutem_dark");
  std::vector<host::LoggedMessage> log = host::MessageLog(candidates);
  ASSERT_FALSE(log.empty());
  // The announcement is posted, not sent, and carries 0 in both parameters.
  EXPECT_TRUE(log.back().posted);
  EXPECT_EQ(log.back().wParam, 0u);
  EXPECT_EQ(log.back().lParam, 0);
  DestroyWindow(candidates);
}

}  // namespace
}  // namespace settings_program
