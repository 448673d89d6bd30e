// The preview of the candidate window in the selected theme's colours.
#include "SettingsProgram.h"
#include "host/gdi32/Picture.h"
#include "host/gdiplus/GdiplusCalls.h"

namespace settings_program {
namespace {

// Control 1004 is 132 x 95 dialog units: 198 x 154 pixels. The panel,
// 145 x 128, is centred: x from 26.5, y from 13; the selected third row's
// highlight runs from x 30.5 to 167.5 and y 79 to 105, its bar over
// x 30.5 to 33.5 and y 83 to 101.
constexpr uint32_t kFace = 0xFFF0F0F0;

const char kColors[] =
    "\"windowBackground\": [10, 20, 30], \"border\": [250, 0, 0], \"text\": [0, 250, 0], "
    "\"highlightBackground\": [0, 0, 250], \"highlightText\": [250, 250, 0]";

struct PreviewTest : SettingsProgramTest {
  host::Picture Preview(DWORD process = 0) {
    std::optional<host::Picture> picture = host::ControlPicture(Control(1004, process).window);
    EXPECT_TRUE(picture);
    return picture ? *picture : host::Picture{};
  }
  // Whether some pixel of the rectangle has this colour, each channel
  // within tolerance (for antialiased lines).
  static bool Shows(const host::Picture& picture, RECT area, uint32_t color, int tolerance = 0) {
    auto near = [&](uint32_t pixel) {
      for (int shift : {0, 8, 16, 24}) {
        int a = static_cast<int>((pixel >> shift) & 0xFF);
        int b = static_cast<int>((color >> shift) & 0xFF);
        if (a - b > tolerance || b - a > tolerance) return false;
      }
      return true;
    };
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (near(picture.At(x, y))) return true;
    return false;
  }
};

TEST_F(PreviewTest, NoSelectedThemeLeavesThePreviewUnpainted) {
  SetRootDir();
  // Neither the stored id nor the default theme is in the file.
  InstallThemes(std::string("{\"t\": {\"theme_name\": \"T\", \"colors\": {") + kColors + "}}}");
  Start();
  ASSERT_EQ(Control(1001).selection, CB_ERR);
  host::Picture picture = Preview();
  ASSERT_EQ(picture.width, 198);
  ASSERT_EQ(picture.height, 154);
  for (uint32_t pixel : picture.pixels) ASSERT_EQ(pixel, kFace);
}

TEST_F(PreviewTest, ThePanelInTheThemesColours) {
  SetRootDir();
  InstallThemes(std::string("{\"t\": {\"theme_name\": \"T\", \"colors\": {") + kColors +
                ", \"selectionBar\": [250, 0, 250]}}}");
  SetText(u"ThemeID", u"t");
  Start();
  host::Picture picture = Preview();
  ASSERT_EQ(picture.width, 198);
  EXPECT_EQ(picture.At(3, 3), kFace) << "around the panel";
  EXPECT_EQ(picture.At(160, 45), 0xFF0A141Eu) << "the panel";
  EXPECT_EQ(picture.At(160, 100), 0xFF0000FAu) << "the selected row";
  EXPECT_EQ(picture.At(32, 92), 0xFFFA00FAu) << "the selection bar";
  EXPECT_TRUE(Shows(picture, RECT{36, 17, 150, 47}, 0xFF00FA00u)) << "text of the first row";
  EXPECT_TRUE(Shows(picture, RECT{36, 79, 150, 105}, 0xFFFAFA00u)) << "text of the selected row";
  EXPECT_TRUE(Shows(picture, RECT{168, 40, 175, 60}, 0xFFFA0000u, 40)) << "the border";
  EXPECT_FALSE(Shows(picture, RECT{0, 0, 198, 10}, 0xFFFA0000u, 40)) << "nothing above the panel";
}

TEST_F(PreviewTest, WithoutItsOwnSelectionBarTheBarTakesTheHighlight) {
  SetRootDir();
  InstallThemes(std::string("{\"t\": {\"theme_name\": \"T\", \"colors\": {") + kColors +
                ", \"selectionBar\": [1, 2]}}}");
  SetText(u"ThemeID", u"t");
  Start();
  EXPECT_EQ(Preview().At(32, 92), 0xFF0000FAu);
}

TEST_F(PreviewTest, ChoosingAnotherThemeRepaintsThePreview) {
  SetRootDir();
  InstallShippedThemes();
  Start();
  Choose(0);  // Lutem Dark
  EXPECT_EQ(Preview().At(160, 45), 0xFF202124u);
  Choose(1);  // Lutem Light
  EXPECT_EQ(Preview().At(160, 45), 0xFFF2F2F7u);
  EXPECT_EQ(Preview().At(32, 92), 0xFFE87A56u);
}

// Each row's number stands before its text, as tall as a digit, in
// "Segoe UI" and in the generic sans-serif family the preview falls back to
// where that face is missing. The text box starts at x 36.5 with a sixth of
// the em (2 pixels) free; "Suggestion" starts past x 50 in either face.
TEST_F(PreviewTest, EveryRowShowsItsNumberInEitherFace) {
  SetRootDir();
  InstallShippedThemes();
  SetText(u"ThemeID", u"lutem_light");
  for (bool segoeUi : {true, false}) {
    SCOPED_TRACE(segoeUi ? "Segoe UI" : "the generic sans-serif family");
    if (!segoeUi) host::FailCall("GdipCreateFontFamilyFromName");
    const uint64_t mark = host::GdiplusMark();
    DWORD process = Start();
    EXPECT_EQ(host::GdiplusCallsNamed("GdipGetGenericFontFamilySansSerif", mark).empty(),
              segoeUi);
    host::Picture picture = Preview(process);
    ASSERT_EQ(picture.width, 198);
    for (int row = 0; row < 4; ++row) {
      SCOPED_TRACE(row);
      const bool selected = row == 2;
      const uint32_t background = selected ? 0xFF007AFF : 0xFFF2F2F7;
      const int top = 13 + 4 + 30 * row;
      int inkTop = -1, inkBottom = -1;
      for (int y = top + (selected ? 4 : 0); y < top + (selected ? 26 : 30); ++y)
        for (int x = 36; x < 50; ++x)
          if (!Shows(picture, RECT{x, y, x + 1, y + 1}, background, 0x40)) {
            if (inkTop < 0) inkTop = y;
            inkBottom = y;
          }
      ASSERT_GE(inkTop, 0) << "no number";
      EXPECT_GE(inkBottom - inkTop + 1, 7) << "a digit of 12 pixels stands about 9 high";
    }
    ASSERT_TRUE(host::ClickControl(Dialog(process), IDOK));
    EXPECT_EQ(Exit(process), 0);
    host::ClearFailures();
  }
}

}  // namespace
}  // namespace settings_program
