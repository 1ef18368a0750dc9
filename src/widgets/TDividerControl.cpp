/*
 * A splitter bar between two panes that are found by id once creation is complete. Moving the bar
 * resizes the first pane and resizes and shifts the second, so the second pane's far edge stays
 * put. Each move is an offset from a snapshot taken by Capture, not from the current sizes. While
 * dragging, the bar snaps to a home position read from user data. Two helper views follow a side
 * pane's right edge when a message arrives.
 */
#include "widgets/TDividerControl.h"

#include <cstdlib>

#include "application/UTheme.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"
#include "scene/TScene.h"
#include "utilities/UCursors.h"
#include "utilities/VGeometry.h"

namespace {

// Pixels moved per drawn frame when resizing is animated.
constexpr SInt16 kAnimationStep = 14;
// Sizes above this are remembered for showing the first pane again.
constexpr SInt16 kRememberAbove = 20;
// While dragging, a bar ending closer than this to home jumps to home.
constexpr SInt16 kSnapDistance = 30;

void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
  gGDI.MoveTo(h1, v1);
  gGDI.LineTo(h2, v2);
}

// A size of 0 hides the pane; any other size shows it if it is hidden.
void ShowOrHide(LPane* pane, SInt16 size) {
  if (size == 0)
    pane->HidePane();
  else if (!pane->IsShown())
    pane->ShowPane();
}

}  // namespace

// The name filled in by GetThemeTexture is not used.
TUITexture* GetDividerTexture(bool vertical, bool alternate) {
  LStr255 name;
  const SInt16 kind = alternate ? (vertical ? 6 : 5) : (vertical ? 4 : 3);
  return GetThemeTexture(kind, name);
}

// Reads the two 16-bit minimums first, then the two 32-bit ids. A bar narrower than it is tall is
// vertical, and a square bar is horizontal.
TDividerControl::TDividerControl(LStream* stream) : LControl(stream) {
  fFirstMinimum = SInt16(stream->ReadUInt16());
  fSecondMinimum = SInt16(stream->ReadUInt16());
  fFirstId = stream->ReadUInt32();
  fSecondId = stream->ReadUInt32();
  fHome = SInt16(GetUserData());
  fVertical = GetPaneSize().width < GetPaneSize().height;
}

TDividerControl::TDividerControl(const SPaneRecord& pane, SInt16 firstMinimum, SInt16 secondMinimum,
                                 FourCharCode firstId, FourCharCode secondId)
    : LControl(pane, 0, 0, 0, 0),
      fFirstId(firstId),
      fFirstMinimum(firstMinimum),
      fSecondId(secondId),
      fSecondMinimum(secondMinimum) {
  fHome = SInt16(GetUserData());
  fVertical = GetPaneSize().width < GetPaneSize().height;
}

void TDividerControl::OnCreationComplete() {
  LControl::OnCreationComplete();
  LPane* top = GetTopPane();
  // An id of 0 leaves the pane null.
  fFirstPane = fFirstId ? top->FindPaneWithId(fFirstId) : nullptr;
  fSecondPane = fSecondId ? top->FindPaneWithId(fSecondId) : nullptr;
}

SInt16 TDividerControl::AxisSize(LPane* pane) const {
  const SDimension16 size = pane->GetPaneSize();
  return fVertical ? size.width : size.height;
}

void TDividerControl::Capture() {
  GetPortFrameRect(fBarAtClick);
  if (fFirstPane) {
    fFirstLocation = fFirstPane->GetFrameLocation();
    fFirstSize = fFirstPane->GetPaneSize();
  }
  if (fSecondPane) {
    fSecondLocation = fSecondPane->GetFrameLocation();
    fSecondSize = fSecondPane->GetPaneSize();
  }
}

// Takes the distance from the Capture snapshot. Only one clamp applies, and the first pane's
// minimum is checked first. Example: first 100, minimum 50, distance -70 becomes -50. Example:
// second 80, minimum 30, distance 60 becomes 50. The bar and second pane are offset by their
// difference from the snapshot position, so repeated calls do not add up.
void TDividerControl::MoveDividerBy(SInt16 distance) {
  SInt32 d = distance;
  const SInt32 first = fFirstPane ? (fVertical ? fFirstSize.width : fFirstSize.height) : 0;
  const SInt32 second = fSecondPane ? (fVertical ? fSecondSize.width : fSecondSize.height) : 0;
  if (fFirstPane && first + d < fFirstMinimum)
    d = fFirstMinimum - first;
  else if (fSecondPane && second - d < fSecondMinimum)
    d = second - fSecondMinimum;

  QDRect bar;
  GetPortFrameRect(bar);
  if (fVertical)
    OffsetBy(fBarAtClick.left + d - bar.left, 0, true);
  else
    OffsetBy(0, fBarAtClick.top + d - bar.top, true);

  if (fFirstPane) {
    const SInt16 w = SInt16(fVertical ? first + d : fFirstSize.width);
    const SInt16 h = SInt16(fVertical ? fFirstSize.height : first + d);
    fFirstPane->ResizeTo(w, h, true);
    ShowOrHide(fFirstPane, fVertical ? w : h);
  }
  if (fSecondPane) {
    const SInt16 w = SInt16(fVertical ? second - d : fSecondSize.width);
    const SInt16 h = SInt16(fVertical ? fSecondSize.height : second - d);
    fSecondPane->ResizeTo(w, h, false);
    ShowOrHide(fSecondPane, fVertical ? w : h);
    const SPoint32 now = fSecondPane->GetFrameLocation();
    // In 64 bits: a pane at the edge of the coordinate range stays there.
    if (fVertical)
      fSecondPane->OffsetBy(SaturatedCoord(SInt64(fSecondLocation.h) + d - now.h), 0, true);
    else
      fSecondPane->OffsetBy(0, SaturatedCoord(SInt64(fSecondLocation.v) + d - now.v), true);
  }
}

// Draws the shown panes first, then the bar over them.
void TDividerControl::DrawPanesNow() {
  if (fFirstPane && fFirstPane->IsShown()) fFirstPane->DrawClipped(nullptr, 1, true);
  if (fSecondPane && fSecondPane->IsShown()) fSecondPane->DrawClipped(nullptr, 1, true);
  if (IsShown()) DrawClipped(nullptr, 1, true);
}

// Records the click point and snapshot before passing the click to LControl. Once the base
// returns, a first-pane size above 20 is remembered.
void TDividerControl::OnClick(const SMouseDownRecord& record) {
  GetPortFrameRect(fBarAtClick);
  fClickPoint = record.localPoint;
  fLastMove = 0;
  Capture();
  LControl::OnClick(record);
  if (fFirstPane) {
    const SInt16 size = AxisSize(fFirstPane);
    if (size > kRememberAbove) fRememberedSize = size;
  }
}

// Ignores its arguments and works from the mouse offset since the click. Example: bar at 200, home
// 250, mouse moved 35; |235 - 250| = 15 < 30, so the offset becomes 50. An unchanged offset skips
// moving and redrawing.
void TDividerControl::HighlightPart(SInt16, bool, bool) {
  PrepareDrawing(this);
  QDPoint mouse;
  GetMouseLocation(mouse);
  SInt32 d = fVertical ? mouse.h - fClickPoint.h : mouse.v - fClickPoint.v;
  const SInt32 start = fVertical ? fBarAtClick.left : fBarAtClick.top;
  if (std::abs(start + d - fHome) < kSnapDistance) d = fHome - start;
  if (d == fLastMove) return;
  MoveDividerBy(SInt16(d));
  DrawPanesNow();
  fLastMove = SInt16(d);
}

SInt16 TDividerControl::GetFirstPaneSize() {
  if (!fFirstPane) return 0;
  // Refreshes the cached first-pane size as a side effect.
  fFirstSize = fFirstPane->GetPaneSize();
  return AxisSize(fFirstPane);
}

// Animates only when asked to, while an OpenGL-capable scene is current and the bar is shown. Each
// 14-pixel step is taken from a fresh Capture. Example: growing 100 to 140 moves 14, then 14, and
// finally 12. A hidden pane is shown before it grows.
void TDividerControl::SetFirstPaneSize(SInt16 size, bool animate) {
  const bool animated = animate && gCurrentScene && gCurrentScene->IsOpenGLAvailable() && IsShown();
  if (size > kRememberAbove) fRememberedSize = size;
  if (fFirstPane) ShowOrHide(fFirstPane, size);
  Capture();
  SInt32 d = size - (fFirstPane ? AxisSize(fFirstPane) : 0);
  if (animated) {
    const SInt32 step = d < 1 ? -kAnimationStep : kAnimationStep;
    SInt32 rest = d < 1 ? -d : d;
    while (kAnimationStep < rest) {
      Capture();
      MoveDividerBy(SInt16(step));
      DrawPanesNow();
      rest -= kAnimationStep;
    }
    Capture();
    d = d < 1 ? -rest : rest;
  }
  MoveDividerBy(SInt16(d));
}

void TDividerControl::CollapseFirstPane() {
  Capture();
  // Moves the bar to the first pane's minimum, not to zero.
  if (fFirstPane) MoveDividerBy(SInt16(fFirstMinimum - AxisSize(fFirstPane)));
}

void TDividerControl::SetAltLook(bool alternate) {
  fAltLook = alternate;
  InvalidateFrame();
}

// Draws the theme texture, then two 20-pixel grip lines centred along the bar. Example: a vertical
// bar from 0 to 100 gets lines from 40 to 60.
void TDividerControl::OnDraw() {
  StPenAndColourSaver pen;
  gGDI.SetPenSize(1, 1);
  QDRect r;
  GetLocalFrameRect(r);
  if (TUITexture* picture = GetDividerTexture(fVertical, fAltLook)) picture->DrawAt(VRect(r), 1.0f);
  const QDColour first(0x8787, 0x8787, 0x8787), second(0x8989, 0x8989, 0x8989);
  if (fVertical) {
    const SInt32 m = r.top + (r.bottom - r.top) / 2 - 10;
    gGDI.SetForeColour(first);
    Line(r.left + 3, m, r.left + 3, m + 20);
    gGDI.SetForeColour(second);
    Line(r.left + 5, m, r.left + 5, m + 20);
  } else {
    const SInt32 m = r.left + (r.right - r.left) / 2 - 10;
    gGDI.SetForeColour(first);
    Line(m, r.top + 4, m + 20, r.top + 4);
    gGDI.SetForeColour(second);
    Line(m, r.top + 6, m + 20, r.top + 6);
  }
}

void TDividerControl::ChooseCursor(QDPoint, const SEventRecord&, RgnHandle) {
  SetCursorByID(fVertical ? kCursorSizeWE3 : kCursorSizeNS);
}

namespace {

// Moves the pane's left edge to the sender's right edge (its left edge while it is hidden),
// keeping the pane's right edge.
void FollowSidePane(LPane* pane, const TMessage& message) {
  // Reacts to this one message number only.
  if (message.GetMessageNumber() != 23241) return;
  auto* sender = static_cast<LPane*>(message.GetSender());
  if (!sender) return;
  QDRect s, f;
  sender->GetPortFrameRect(s);
  if (!sender->IsShown()) s.right = s.left;
  pane->GetPortFrameRect(f);
  // Example: sender right edge at 200, pane left edge at 210, so d = 10. The pane moves left by 10
  // and widens by 10, which keeps its right edge in place.
  const SInt32 d = f.left - s.right;
  pane->OffsetBy(-d, 0, false);
  pane->ResizeBy(d, 0, true);
}

}  // namespace

void TSceneGraphDivider::OnMessage(const TMessage& message) {
  FollowSidePane(this, message);
}

void TRightView::OnMessage(const TMessage& message) {
  FollowSidePane(this, message);
}
