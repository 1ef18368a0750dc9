/*
 * Draws and drives one side-pane tab. HighlightPart marks the tab pressed while the pointer is
 * inside it and it is not selected. UnhighlightPart broadcasts the click messages and, after a
 * press, selects the tab by setting its value to 1. Drawing erases the frame, paints a face from a
 * texture shared by all tabs (loaded at most once, with a drawn fallback), then the title rotated
 * 90 degrees, coloured by pressed, selected and active state. The panel width and its limits are
 * kept here for the owning view, which reads them when sizing the pane and clamping grip drags.
 */
#include "widgets/TVerticalTabButton.h"

#include "application/TProduct.h"
#include "application/USidePanePreferences.h"
#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TVerticalTabsView.h"

namespace {

constexpr SInt16 kTextureNames = 10174;
constexpr SInt16 kTabFaceIndex = 24;
constexpr SInt16 kFixedMinPanelWidth = 280;

// Faces drawn with lines while the face picture cannot be loaded.
const QDColour kFaceOutline{0x7F7F, 0x8A8A, 0x8A8A};
const QDColour kFaceBody{0xE3E3, 0xE3E3, 0xE3E3};
const QDColour kSelectedFaceBody{0xFFFF, 0xFFFF, 0xFFFF};

void DrawPlainFace(const QDRect& r, bool selected) {
  // Faces under 3 pixels in either direction are not drawn. The outline covers the top, right and
  // bottom edges and leaves the left edge open.
  if (r.right - r.left < 3 || r.bottom - r.top < 3) return;
  gGDI.SetForeColour(selected ? kSelectedFaceBody : kFaceBody);
  gGDI.FillRect(FRect(float(r.left), float(r.top), float(r.right - 1), float(r.bottom)));
  gGDI.SetForeColour(kFaceOutline);
  gGDI.MoveTo(r.left, r.top);
  gGDI.LineTo(r.right - 2, r.top);
  gGDI.LineTo(r.right - 2, r.bottom - 1);
  gGDI.LineTo(r.left, r.bottom - 1);
}

}  // namespace

TUITexture& GetVerticalTabTexture() {
  static TUITexture texture;
  return texture;
}

TVerticalTabButton::TVerticalTabButton(const SPaneRecord& pane, LView* strip, SInt32 value,
                                       const LString& title, const SVerticalTabSpec& spec,
                                       TVerticalTabsView* owner)
    : LControl(pane, strip, SInt32(pane.paneID), value, 0, 1),
      fLarge(spec.large),
      fResizable(spec.resizable),
      fPanelWidth(spec.panelWidth),
      fMinPanelWidth(spec.minPanelWidth),
      fMaxPanelWidth(spec.maxPanelWidth),
      fOwner(owner) {
  fTitle = title;
  fTextTraitsId = spec.textTraitsId;
  // Help is set only when the spec names a help index.
  if (spec.helpIndex != kNoHelpText) SetHelpIds(spec.helpListId, spec.helpIndex);
}

void TVerticalTabButton::DrawNow() {
  // Draws at once, but only when shown and the port could be prepared.
  if (IsShown() && PrepareDrawing(this)) OnDraw();
}

void TVerticalTabButton::SetNumericValue(SInt32 value) {
  LControl::SetNumericValue(value);
  DrawNow();
}

void TVerticalTabButton::GetTitleText(LString& text) {
  text = fTitle;
}

void TVerticalTabButton::SetTitleText(const LString& text) {
  fTitle = text;
  InvalidateFrame();
}

void TVerticalTabButton::OnDraw() {
  StPenAndColourSaver pen;
  StTextStateSaver text;
  ResetDrawingColours();
  QDRect frame;
  if (CalcLocalFrameRect(frame)) {
    // A collapsed owner shows no panel, so its selected tab is drawn with the plain face.
    if (IsSelected() && !(fOwner && fOwner->IsCollapsed()))
      DrawSelectedFace();
    else
      DrawFace();
    if (HasTitle()) DrawTitle();
  }
}

void TVerticalTabButton::OnActivated() {
  // Invalidates only when the tab's state really is active.
  if (GetActiveState() == kTriStateOn) InvalidateFrame();
}

void TVerticalTabButton::OnDeactivated() {
  if (GetActiveState() != kTriStateOn) InvalidateFrame();
}

void TVerticalTabButton::OnEnabled() {
  DrawNow();
}

void TVerticalTabButton::OnDisabled() {
  DrawNow();
}

void TVerticalTabButton::HighlightPart(SInt16, bool inside, bool insideBefore) {
  // Redraws only when the pointer crosses the frame; a selected tab never shows as pressed.
  if (inside != insideBefore) SetPressed(inside && !IsSelected());
}

void TVerticalTabButton::UnhighlightPart(SInt16, bool inside) {
  // The click message goes out on every release, even outside the tab. The toggle goes out only
  // for a release inside a tab that was already selected.
  Broadcast(TMessage(kTabClickedMessage, 0, nullptr));
  if (inside && IsSelected()) Broadcast(TMessage(kTabToggleMessage, 0, nullptr));
  const bool wasPressed = fPressed;
  fPressed = false;
  // fPressed is true only while the pointer was last inside an unselected tab, so the tab is
  // selected only by a release inside it; SetNumericValue also redraws.
  if (wasPressed && !IsSelected()) SetNumericValue(1);
}

SInt16 TVerticalTabButton::GetMinPanelWidth() {
  // The fixed-panel-width preference overrides the minimum from the spec.
  return IsFixedPanelWidthOn() ? kFixedMinPanelWidth : fMinPanelWidth;
}

bool TVerticalTabButton::IsNearTop() {
  QDRect frame;
  GetPortFrameRect(frame);
  return frame.top <= 15;
}

void TVerticalTabButton::SetPressed(bool pressed) {
  if (pressed == fPressed) return;
  fPressed = pressed;
  DrawNow();
}

void TVerticalTabButton::GetTitleRect(QDRect& rect) {
  StTextStateSaver text;
  ApplyTextTraits(fTextTraitsId);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  GetLocalFrameRect(rect);
  // The title column starts 9 pixels in for large tabs and 4 otherwise, moved left by the font's
  // descent, and is ascent + descent + 1 wide. For example, a small tab at left 0 with descent 3
  // and ascent 10 gives left 1 and right 15.
  rect.left = SInt16(rect.left + (IsLarge() ? 9 : 4) - info.descent);
  rect.right = SInt16(rect.left + info.ascent + info.descent + 1);
}

void TVerticalTabButton::DrawTitle() {
  QDRect r;
  GetTitleRect(r);
  LStr255 text;
  GetTitleText(text);
  ApplyTextTraits(fTextTraitsId);
  QDColour c;
  gGDI.GetForeColour(c);
  if (IsPressed()) {
    // Pressed takes precedence over the selected colour; otherwise the current fore colour is kept
    // unless the product supplies one.
    c = QDColour(0xFFFF, 0xFFFF, 0xFFFF);
  } else if (IsSelected()) {
    if (TProduct* product = TProduct::GetProduct(false)) product->GetTabTextColour(c);
  }
  // Halfway to white in an inactive window or while disabled.
  if (!IsActiveAndShown() || !IsEnabledAndShown()) {
    // Averages each channel with 65535 in 32-bit arithmetic so the sum cannot overflow, e.g.
    // 0x8000 becomes 49151.
    c.red = UInt16((SInt32(c.red) + 65535) / 2);
    c.green = UInt16((SInt32(c.green) + 65535) / 2);
    c.blue = UInt16((SInt32(c.blue) + 65535) / 2);
  }
  gGDI.SetForeColour(c);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  // Rotated 90 degrees, starting from the column's left plus the descent and 11 pixels below its
  // top.
  gGDI.DrawRotatedString(FPoint(float(r.left + info.descent), float(r.top + 11)), text, 90);
}

void TVerticalTabButton::DrawFaceLook(SInt16 look) {
  QDRect r;
  GetLocalFrameRect(r);
  EraseRect(r);
  // The whole frame is erased, but the face is one pixel shorter.
  r.bottom = SInt16(r.bottom - 1);
  TUITexture& texture = GetVerticalTabTexture();
  // tried is shared by every tab, so a failed load is not retried and all tabs then draw plain
  // faces.
  static bool tried = false;
  const LStr255 name(kTextureNames, kTabFaceIndex);
  if (!texture.IsLoaded() && !tried) {
    tried = true;
    texture.LoadNamed(name);
  }
  if (texture.IsLoaded())
    DrawUIFrameTexture(texture, name, r, look, 1, false, true, true, 5);
  else
    DrawPlainFace(r, look == 1);
}

void TVerticalTabButton::DrawFace() {
  DrawFaceLook(0);
}

void TVerticalTabButton::DrawSelectedFace() {
  DrawFaceLook(1);
}
