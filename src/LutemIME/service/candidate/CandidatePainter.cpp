/*
 * Draws the candidate window's picture through the flat GDI+ API. The constructor makes one
 * graphics object on the DC, sets it to high-quality antialiased output and clears it to
 * transparent, and makes one path that every rounded shape reuses after resetting it. FillPanel,
 * DrawItems, DrawPageDots and DrawBorder all draw onto that graphics. Any failed GDI+ call or
 * object creation clears the complete flag through Check, and the rest is still drawn.
 */
#include "service/candidate/CandidatePainter.h"

#include <algorithm>
#include <climits>
#include <string>

#include "service/candidate/MeasuringGraphics.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Not multiplied by scale: FillPanel passes it as it stands. The border constants are world units
// and are not scaled either.
constexpr float kPanelRadius = 9;
constexpr float kBorderWidth = 1.6f;
constexpr float kBorderInset = 0.8f;
constexpr float kBorderCornerBox = 18;
// Replaces the alpha byte of the text colour, so the other page dots are the text's colour at 0x64
// of 0xFF opacity.
constexpr ARGB kOtherDotAlpha = 0x64000000;
// Where a row's label and its candidate begin, and the candidate's margin
// at the window's right edge, in units of 1/96 inch.
constexpr float kLabelLeft = 10;
// The label box spans kTextLeft - kLabelLeft = 20 units: 30 pixels at scale 1.5.
constexpr float kTextLeft = 30;
constexpr float kTextRightMargin = 5;

// "%d" of a label.
std::u16string DecimalText(int value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps INT_MIN defined: its magnitude becomes 2147483648.
  unsigned int magnitude = negative ? 0u - static_cast<unsigned int>(value)
                                    : static_cast<unsigned int>(value);
  std::u16string digits;
  // A do-while, so 0 still yields the one digit "0".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits.insert(digits.begin(), u'-');
  return digits;
}

// Four quarter arcs in d x d boxes at the corners, closed.
void AddCornerArcs(GpPath* path, float x, float y, float w, float h, float d) {
  // Resetting drops the previous shape, since the painter reuses one path.
  GdipResetPath(path);
  // Corners in clockwise order: top-left, top-right, bottom-right, bottom-left. The figure joins
  // each arc's end to the next arc's start with a straight side.
  GdipAddPathArc(path, x, y, d, d, 180, 90);
  GdipAddPathArc(path, x + w - d, y, d, d, 270, 90);
  GdipAddPathArc(path, x + w - d, y + h - d, d, d, 0, 90);
  GdipAddPathArc(path, x, y + h - d, d, d, 90, 90);
  GdipClosePathFigure(path);
}

GdiplusPtr<GpStringFormat> RowFormat() {
  GpStringFormat* format = nullptr;
  // One line per row: a candidate too long for its box is cut at its end
  // with the ellipsis, rather than wrapped with a middle line shown.
  if (GdipCreateStringFormat(StringFormatFlagsNoWrap, 0, &format) != Ok) return nullptr;
  GdiplusPtr<GpStringFormat> owned(format);
  GdipSetStringFormatAlign(format, StringAlignmentNear);
  GdipSetStringFormatLineAlign(format, StringAlignmentCenter);
  GdipSetStringFormatTrimming(format, StringTrimmingEllipsisCharacter);
  return owned;
}

}  // namespace

CandidatePainter::CandidatePainter(HDC dc, int width, int height, float scale,
                                   const ThemeColors& colors)
    : width(width), height(height), scale(scale), colors(colors) {
  GpGraphics* made = nullptr;
  // On failure graphics stays null. Every drawing method tests it, so nothing further is drawn.
  if (GdipCreateFromHDC(dc, &made) == Ok) {
    graphics.reset(made);
    Check(GdipSetCompositingQuality(made, CompositingQualityHighQuality));
    Check(GdipSetInterpolationMode(made, InterpolationModeHighQuality));
    Check(GdipSetPixelOffsetMode(made, PixelOffsetModeHighQuality));
    Check(GdipSetSmoothingMode(made, SmoothingModeAntiAlias));
    Check(GdipSetTextRenderingHint(made, kCandidateTextHint));
    // ARGB 0 is fully transparent, so only what is drawn later is visible.
    Check(GdipGraphicsClear(made, 0));
  } else {
    complete = false;
  }
  GpPath* madePath = nullptr;
  if (GdipCreatePath(FillModeAlternate, &madePath) == Ok)
    path.reset(madePath);
  else
    complete = false;
}

float CandidatePainter::TextBoxWidth(int width, float scale) {
  // For example, width 300 at scale 1.5 gives 300 - 35 * 1.5 = 247.5.
  return static_cast<float>(width) - (kTextLeft + kTextRightMargin) * scale;
}

void CandidatePainter::AddRoundedRectPath(GpPath* path, float x, float y, float w, float h,
                                          float r) {
  if (r == 0) {
    GdipResetPath(path);
    GdipAddPathRectangle(path, x, y, w, h);
    GdipClosePathFigure(path);
    return;
  }
  // The boxes are twice the radius: the panel's radius 9 gives 18 x 18 corner boxes.
  AddCornerArcs(path, x, y, w, h, 2 * r);
}

void CandidatePainter::FillRounded(GpBrush* brush, float x, float y, float w, float h, float r) {
  // A brush that could not be made counts as a failure, the same as a missing graphics or path.
  if (!graphics || !path || brush == nullptr) {
    complete = false;
    return;
  }
  AddRoundedRectPath(path.get(), x, y, w, h, r);
  Check(GdipFillPath(graphics.get(), brush, path.get()));
}

void CandidatePainter::FillPanel(GpBrush* background) {
  FillRounded(background, 0, 0, static_cast<float>(width), static_cast<float>(height),
              kPanelRadius);
}

void CandidatePainter::DrawItems(const CandidateRows& rows) {
  // A missing graphics was already counted by the constructor. Null items simply draw nothing.
  if (!graphics || rows.items == nullptr) return;
  GdiplusPtr<GpStringFormat> format = RowFormat();
  GdiplusPtr<GpSolidFill> textBrush = MakeSolidBrush(colors.text);
  GdiplusPtr<GpSolidFill> selectedTextBrush = MakeSolidBrush(colors.highlightText);
  GdiplusPtr<GpSolidFill> highlightBrush = MakeSolidBrush(colors.highlightBackground);
  GdiplusPtr<GpSolidFill> barBrush = MakeSolidBrush(colors.selectionBar);
  Check(format);
  Check(textBrush);
  Check(selectedTextBrush);
  Check(highlightBrush);
  Check(barBrush);
  const float s = scale;
  const float w = static_cast<float>(width);
  const float rowHeight = static_cast<float>(rows.itemHeight);
  const uint64_t count = rows.items->Count();

  // The sum is taken in 64 bits so first + r cannot wrap. With first 5, rowCount 7 and 9 items,
  // rows 0 to 3 show items 5 to 8.
  for (UINT r = 0; r < rows.rowCount && uint64_t{rows.first} + r < count; ++r) {
    const UINT index = rows.first + r;
    const CCandidateListItem* item = rows.items->GetAt(index);
    // itemHeight is used unscaled, in pixels; only the 2-unit top offset scales.
    const float y = 2 * s + static_cast<float>(r) * rowHeight;
    const bool selected = index == rows.selection;
    if (selected) {
      // At scale 1 with rowHeight 40, the highlight covers y+2 to y+38 and the bar covers y+10 to
      // y+30.
      FillRounded(highlightBrush.get(), 5 * s, y + 2 * s, w - 10 * s, rowHeight - 4 * s, 4 * s);
      if (barBrush)
        Check(GdipFillRectangle(graphics.get(), barBrush.get(), 5 * s, y + 10 * s, 3 * s,
                                rowHeight - 20 * s));
    }
    GpSolidFill* brush = selected ? selectedTextBrush.get() : textBrush.get();
    // The highlight has already been drawn, so a missing brush or font skips only the label and
    // the text.
    if (brush == nullptr || rows.font == nullptr) continue;

    // Labels are indexed by row, not by item: each page reuses the same labels.
    const unsigned long* label = rows.labels != nullptr ? rows.labels->GetAt(r) : nullptr;
    if (label != nullptr) {
      const std::u16string text = DecimalText(static_cast<int>(*label));
      // The label has the room up to the candidate's box. GDI+ keeps a sixth
      // of the em free at both ends of a layout box and trims what does not
      // fit between them, so a box of 15 units left a bold 16-pixel digit
      // under 10 pixels: wider digits, which the generic sans-serif family
      // may have, came out as an ellipsis or nothing at all.
      const RectF box(kLabelLeft * s, y, (kTextLeft - kLabelLeft) * s, rowHeight);
      Check(GdipDrawString(graphics.get(), AsWchar(text.c_str()), static_cast<INT>(text.size()),
                           rows.font, &box, format.get(), brush));
    }
    if (item != nullptr && item->text != nullptr && item->length != 0) {
      // GdipDrawString takes an INT length, so longer texts are clamped to INT_MAX.
      INT length = static_cast<INT>(std::min<uint64_t>(item->length, INT_MAX));
      const RectF box(kTextLeft * s, y, TextBoxWidth(width, s), rowHeight);
      // Unless wholeText is set, the length is first passed through VisibleLength against the box
      // width.
      if (!rows.wholeText)
        length = MeasuringGraphics::VisibleLength(graphics.get(), rows.font, item->text, length,
                                                  box.Width);
      Check(GdipDrawString(graphics.get(), item->text, length, rows.font, &box, format.get(),
                           brush));
    }
  }
}

void CandidatePainter::DrawPageDots(UINT pages, UINT current) {
  // A single page shows no dots.
  if (!graphics || pages < 2) return;
  GdiplusPtr<GpSolidFill> currentBrush = MakeSolidBrush(colors.selectionBar);
  GdiplusPtr<GpSolidFill> otherBrush = MakeSolidBrush((colors.text & 0x00FFFFFF) | kOtherDotAlpha);
  Check(currentBrush);
  Check(otherBrush);
  const float s = scale;
  const float x = static_cast<float>(width) - 15 * s;
  // Dots lie 12 units apart and are centred vertically. With height 200, 3 pages and scale 1: top
  // = (200 - 24) / 2 = 88, so the centres are at 88, 100 and 112.
  const float top = (static_cast<float>(height) - static_cast<float>(pages - 1) * 12 * s) * 0.5f;
  for (UINT k = 0; k < pages; ++k) {
    const float y = static_cast<float>(k) * 12 * s + top;
    const bool isCurrent = k == current;
    GpSolidFill* brush = isCurrent ? currentBrush.get() : otherBrush.get();
    const float radius = isCurrent ? 4 * s : 2.5f * s;
    if (brush != nullptr)
      Check(GdipFillEllipse(graphics.get(), brush, x - radius, y - radius, 2 * radius, 2 * radius));
  }
}

void CandidatePainter::DrawBorder() {
  if (!graphics || !path) {
    complete = false;
    return;
  }
  RectF bounds;
  // The border follows the visible clip bounds, not the stored width and height.
  if (GdipGetVisibleClipBounds(graphics.get(), &bounds) != Ok) {
    complete = false;
    return;
  }
  // After the half-pixel shift, insetting by 0.8 centres the 1.6-wide pen so that its outer edge
  // lies on the bounds.
  bounds.X -= 0.5f;
  bounds.Y -= 0.5f;
  // An empty clip draws no border and does not count as a failure.
  if (bounds.Width <= 0 || bounds.Height <= 0) return;
  const float x = bounds.X + kBorderInset;
  const float y = bounds.Y + kBorderInset;
  const float w = bounds.Width - 2 * kBorderInset;
  const float h = bounds.Height - 2 * kBorderInset;
  // The corner box is capped by the width and height: a box 10 wide gets d = 10, so the arcs stay
  // inside it.
  const float d = std::min({kBorderCornerBox, w, h});
  GpPen* pen = nullptr;
  // UnitWorld keeps the pen at 1.6 units whatever the DPI scale.
  if (GdipCreatePen1(colors.border, kBorderWidth, UnitWorld, &pen) != Ok) {
    complete = false;
    return;
  }
  GdiplusPtr<GpPen> owned(pen);
  AddCornerArcs(path.get(), x, y, w, h, d);
  Check(GdipDrawPath(graphics.get(), pen, path.get()));
}
