#include "framework/win32/LGATabsButton.h"

#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"
#include "platform/win32/WinMetrics.h"
#include "utilities/UThemeDrawing.h"

namespace {

constexpr SInt16 kTextureNames = 10174;
constexpr SInt16 kTabTextureIndex = 25;
// The left edge, in port coordinates, of a control's first tab.
constexpr SInt32 kFirstTabLeft = 6;

// The tab outline when there is no tab image: the colour of the panel's frame, paler when the
// tab is disabled or its window inactive.
const QDColour kTabOutline{32639, 35466, 35466};
const QDColour kDimTabOutline{43690, 45489, 45489};
const QDColour kTabBody{58339, 58339, 58339};
const QDColour kPressedTabBody{51400, 51400, 51400};

QDColour SystemColour(int index) {
  QDColour c;
  c.FromCOLORREF(GetSysColor(index));
  return c;
}

void Fill(const QDColour& colour, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
  if (left >= right || top >= bottom) return;
  gGDI.SetForeColour(colour);
  gGDI.FillRect(FRect(float(left), float(top), float(right), float(bottom)));
}

void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
  gGDI.MoveTo(h1, v1);
  gGDI.LineTo(h2, v2);
}

// A tab drawn with lines: rounded top corners, a pixel of background to its right, its bottom
// row on the panel's top edge. The selected tab stands two pixels taller and opens into the
// panel (window colour, no bottom line).
void DrawTabOutline(const QDRect& r, bool selected, bool pressed, bool live) {
  const SInt32 left = r.left, right = r.right - 2, bottom = r.bottom - 1;
  const SInt32 top = selected ? r.top : r.top + 2;
  if (right - left < 4 || bottom - top < 3) return;
  const QDColour body =
      selected ? SystemColour(COLOR_WINDOW) : (pressed ? kPressedTabBody : kTabBody);
  Fill(body, left + 1, top + 1, right, bottom + (selected ? 1 : 0));
  gGDI.SetForeColour(live ? kTabOutline : kDimTabOutline);
  Line(left, bottom, left, top + 2);
  Line(left + 1, top + 1, left + 1, top + 1);
  Line(left + 2, top, right - 2, top);
  Line(right - 1, top + 1, right - 1, top + 1);
  Line(right, top + 2, right, bottom);
  gGDI.SetForeColour(kTabOutline);
  if (selected)
    Line(right + 1, bottom, r.right - 1, bottom);
  else
    Line(r.left, bottom, r.right - 1, bottom);
}

}  // namespace

TUITexture& GetTabTexture() {
  static TUITexture texture;
  return texture;
}

LGATabsButton::LGATabsButton(const SPaneRecord& pane, LView* superView, SInt32 valueMessage,
                             SInt32 value, SInt32 minimum, SInt32 maximum, const LString& title,
                             UInt8 titleFlag, SInt16 textTraitsId, bool large)
    : LControl(pane, superView, valueMessage, value, minimum, maximum), fLarge(large) {
  fTitle = title;
  fTitleFlag = titleFlag;
  fTextTraitsId = textTraitsId;
}

void LGATabsButton::RedrawNow() {
  if (IsShown()) DrawClipped(nullptr, 1, true);
}

void LGATabsButton::SetNumericValue(SInt32 value) {
  LControl::SetNumericValue(value);
  RedrawNow();
}

void LGATabsButton::GetTitleText(LString& text) {
  text = fTitle;
}

void LGATabsButton::SetTitleText(const LString& text) {
  fTitle = text;
  InvalidateFrame();
}

bool LGATabsButton::ContainsPoint(SInt32 h, SInt32 v) {
  QDPoint local{SInt16(h), SInt16(v)};
  ConvertPortToLocal(local);
  QDRect tab;
  GetTabRect(tab);
  return local.h >= tab.left && local.h < tab.right && local.v >= tab.top && local.v < tab.bottom;
}

void LGATabsButton::OnDraw() {
  StTextStateSaver text;
  StPenAndColourSaver pen;
  SetDefaultColours();
  QDRect frame;
  GetLocalFrameRect(frame);
  if (!frame.IsEmpty()) {
    if (IsPressed())
      DrawInactive();
    else if (IsEnabledAndShown())
      if (!IsActiveAndShown())
        DrawDisabled();
      else if (IsSelected())
        DrawSelected();
      else
        DrawNormal();
    else
      DrawDisabled();
  }
  if (HasTitle()) DrawTitle();
}

void LGATabsButton::OnActivated() {
  InvalidateFrame();
}

void LGATabsButton::OnDeactivated() {
  InvalidateFrame();
}

void LGATabsButton::OnEnabled() {
  RedrawNow();
}

void LGATabsButton::OnDisabled() {
  RedrawNow();
}

void LGATabsButton::HighlightPart(SInt16, bool inside, bool insideBefore) {
  if (inside != insideBefore) SetPressed(inside && !IsSelected());
}

void LGATabsButton::UnhighlightPart(SInt16, bool) {
  const bool wasPressed = fPressed != 0;
  fPressed = 0;
  if (wasPressed && !IsSelected()) SetNumericValue(1);
}

bool LGATabsButton::IsFirstTab() {
  return GetFrameLocation().h == kFirstTabLeft;
}

void LGATabsButton::SetPressed(bool pressed) {
  if (pressed == (fPressed != 0)) return;
  fPressed = pressed;
  RedrawNow();
}

void LGATabsButton::GetTitleRect(QDRect& rect) {
  StTextStateSaver text;
  ApplyTextTraits(IsLarge() ? kLargeTabTextTraits : kSmallTabTextTraits);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  const SInt16 height = SInt16(info.ascent + info.descent);
  GetLocalFrameRect(rect);
  rect.bottom = SInt16(rect.bottom - ((IsLarge() ? 5 : 7) - info.descent));
  // A small tab is its title's width and 20, so its title has 10 on each side (at 11 every
  // small title would be cut short by two pixels).
  const SInt16 inset = IsLarge() ? 11 : 10;
  rect.left = SInt16(rect.left + inset);
  rect.right = SInt16(rect.right - inset);
  rect.top = SInt16(rect.bottom - height - 1);
  if (!IsSelected()) {
    rect.top = SInt16(rect.top + 1);
    rect.bottom = SInt16(rect.bottom + 1);
  }
}

void LGATabsButton::DrawTitle() {
  StTextStateSaver text;
  ApplyTextTraits(IsLarge() ? kLargeTabTextTraits : kSmallTabTextTraits);
  QDRect rect;
  GetTitleRect(rect);
  // A disabled tab's title is greyed, so that it can be told from the others.
  gGDI.SetForeColour(IsEnabledAndShown() ? QDColour{0, 0, 0} : SystemColour(COLOR_GRAYTEXT));
  DrawTruncatedText(fTitle, rect, 1, true);
}

void LGATabsButton::GetTabRect(QDRect& rect) {
  GetLocalFrameRect(rect);
}

void LGATabsButton::DrawTab(bool selected) {
  QDRect rect;
  GetLocalFrameRect(rect);
  gGDI.SetForeColour(SystemColour(COLOR_BTNFACE));
  gGDI.FillRect(FRect(rect));
  TUITexture& texture = GetTabTexture();
  static bool tried = false;
  const LStr255 name(kTextureNames, kTabTextureIndex);
  if (!texture.IsLoaded() && !tried) {
    tried = true;
    texture.LoadNamed(name);
  }
  const bool live = IsEnabledAndShown() && IsActiveAndShown();
  if (texture.IsLoaded())
    DrawUIFrameTexture(texture, name, rect, SInt16(selected ? 1 : 0),
                       SInt16(IsActiveAndShown() ? 1 : 0), true, true, true, 5);
  else
    DrawTabOutline(rect, selected, IsPressed(), live);
}

void LGATabsButton::DrawNormal() {
  DrawTab(false);
}

void LGATabsButton::DrawSelected() {
  DrawTab(true);
}

void LGATabsButton::DrawInactive() {
  if (IsSelected())
    DrawSelected();
  else
    DrawNormal();
}

void LGATabsButton::DrawDisabled() {
  DrawInactive();
}
