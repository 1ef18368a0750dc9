/*
 * Runs the toolbar base: it reads its flags and partner id after the view record, draws a two-line
 * bottom edge, and in ToggleShown slides itself and its partner pane by its height, step by step
 * when animated.
 */
#include "widgets/TToolbarView.h"

#include "application/TThemeManager.h"
#include "application/TXApplication.h"
#include "framework/core/LStream.h"
#include "framework/win32/LWindowThemeAttachment.h"
#include "graphics/TTavroGDI.h"

namespace {

// One horizontal line from left to right at row v in the given colour.
void Line(SInt32 left, SInt32 right, SInt32 v, const QDColour& colour) {
  gGDI.SetForeColour(colour);
  gGDI.MoveTo(left, v);
  gGDI.LineTo(right, v);
}

bool PaneSwitchAnimation() {
  const TXApplication* application = TXApplication::GetApplication();
  // The animation follows the application's preference; with no application it is off.
  return application && application->fPreferences.fGraphPaneSwitch;
}

}  // namespace

// The delegating constructors read the pane record, then the view record, then the toolbar's own
// fields, in stream order.
TToolbarView::TToolbarView(LStream* stream) : TToolbarView(stream->ReadPaneRecord(), stream) {}

TToolbarView::TToolbarView(const SPaneRecord& pane, LStream* stream)
    : TToolbarView(pane, stream->ReadViewRecord(), stream) {}

TToolbarView::TToolbarView(const SPaneRecord& pane, const SViewRecord& view, LStream* stream)
    : LView(pane, view) {
  fStoredFlag = stream->ReadUInt8() != 0;
  fThemedBackground = stream->ReadUInt8() != 0;
  fPartnerID = stream->ReadUInt32();
}

void TToolbarView::OnCreationComplete() {
  LView::OnCreationComplete();
  if (fThemedBackground)
    Attach(new TPaneThemeAttachmentTexture(this, LStr255(kThemeNamesList, kToolbarBackgroundItem)));
}

void TToolbarView::OnDraw() {
  QDRect frame;
  if (!GetLocalFrameRect(frame)) return;
  PenState pen;
  // The pen state is saved and restored, so drawing leaves the pen as it found it.
  gGDI.GetPenState(pen);
  gGDI.ResetPen();
  const SInt32 bottom = frame.bottom - 1;  // the last row inside the frame
  Line(frame.left, frame.right, bottom - 1, QDColour(0xA3A3, 0xA3A3, 0xA3A3));
  Line(frame.left, frame.right, bottom, QDColour(0x7C7C, 0, 0));
  gGDI.SetPenState(&pen);
}

void TToolbarView::SlideBy(LPane* partner, SInt32 amount, bool withDraw) {
  OffsetBy(0, amount, true);
  partner->OffsetBy(0, amount, false);
  partner->ResizeBy(0, -amount, true);
  if (!withDraw) return;
  RedrawWindowNow();
  OnSlideStep();
}

void TToolbarView::ToggleShown() {
  LPane* partner = nullptr;
  if (fPartnerID != 0)
    if (LPane* top = GetTopPane()) partner = top->FindPaneWithId(fPartnerID);
  const SInt32 height = GetPaneSize().height;
  // A step of 0 or less turns the animation off even when the preference is on.
  const SInt32 step = GetScrollUnit().v;
  const bool animate = PaneSwitchAnimation() && step > 0;
  const bool shown = IsShown();
  // The toolbar is shown before sliding in, so the steps draw it.
  if (!shown) ShowPane();
  if (partner) {
    // Out: up by the toolbar's height; in: back down.
    const SInt32 sign = shown ? -1 : 1;
    SInt32 moved = 0;
    if (animate)
      for (; moved + step < height; moved += step) SlideBy(partner, sign * step, true);
    const SInt32 rest = height - moved;
    if (rest > 0) SlideBy(partner, sign * rest, false);
  }
  // Sliding out hides only after the partner has taken the space.
  if (shown) HidePane();
}
