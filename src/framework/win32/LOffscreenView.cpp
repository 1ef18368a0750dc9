/*
 * Draws the view and its subpanes into an offscreen buffer from a screen environment, then copies
 * the buffer to the window in one step. DrawClipped calls DrawOffscreen and falls back to LView's
 * direct drawing when no buffer can be made or both attempts throw. While fDrawingOffscreen is
 * set, GetDrawingContext, GetWindowHandle and EstablishPort send drawing to the buffer's context
 * and port. DrawOffscreen sets that flag just before drawing the view and its subpanes, and clears
 * it again before copying the buffer to the window.
 */
#include "framework/win32/LOffscreenView.h"

#include <cstdio>
#include <memory>

#include "framework/core/LString.h"
#include "framework/win32/UWindowHooks.h"
#include "graphics/TScreenEnvironment.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinGDI.h"
#include "utilities/TTimer.h"
#include "utilities/ULabelDrawing.h"

namespace {

Rect ToRect(const QDRect& r) {
  return Rect{r.top, r.left, r.bottom, r.right};
}

// Moves the port's top-left without changing the current port.
void SetPortOrigin(GrafPtr port, SInt16 h, SInt16 v) {
  GrafPtr current = nullptr;
  GetPort(&current);
  SetPort(port);
  SetOrigin(h, v);
  SetPort(current);
}

}  // namespace

LOffscreenView::LOffscreenView(LStream* stream) : LView(stream) {}

LOffscreenView::LOffscreenView(const SPaneRecord& pane, const SViewRecord& view)
    : LView(pane, view) {}

LOffscreenView::~LOffscreenView() {
  delete fScreenEnvironment;
}

HDC LOffscreenView::GetDrawingContext() {
  if (fDrawingOffscreen && fOffscreenDC) return fOffscreenDC;
  return LView::GetDrawingContext();
}

HWND LOffscreenView::GetWindowHandle() {
  return fDrawingOffscreen ? nullptr : LView::GetWindowHandle();
}

bool LOffscreenView::EstablishPort() {
  if (!fDrawingOffscreen) return LView::EstablishPort();
  gGDI.SetDC(nullptr, fOffscreenDC);
  if (fOffscreenPort && gGDI.GetPort() != fOffscreenPort) gGDI.SetPort(fOffscreenPort);
  return fOffscreenPort != nullptr;
}

void LOffscreenView::OnSubviewImageChanged(LView* view) {
  if (fSuperView) fSuperView->OnSubviewImageChanged(view);
}

void LOffscreenView::DrawClipped(RgnHandle updateRegion, SInt32 drawSubpanes, bool) {
  // A throw goes round again and a false result leaves the loop at once; unless DrawOffscreen
  // returned true, the direct drawing below follows.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (DrawOffscreen(updateRegion, drawSubpanes)) return;
      break;  // no buffer: draw directly
    } catch (...) {
    }
  }
  // The caller's drawSelf flag is ignored here: the direct drawing always includes the view
  // itself.
  LView::DrawClipped(updateRegion, drawSubpanes, true);
}

bool LOffscreenView::DrawOffscreen(RgnHandle updateRegion, SInt32 drawSubpanes) {
  if (!IsShown() || !PrepareDrawing(this)) return false;
  // The region to draw is the revealed rect, cut to the update region when one is given.
  const Rect revealed = ToRect(fRevealedRect);
  RectRgn(fDrawingRegion, &revealed);
  if (updateRegion) SectRgn(fDrawingRegion, updateRegion, fDrawingRegion);
  const auto finish = [this] {
    SetEmptyRgn(fDrawingRegion);
    fOffscreenDC = nullptr;
    fOffscreenPort = nullptr;
  };
  // Nothing to draw counts as success, so DrawClipped does not fall back to direct drawing.
  if (EmptyRgn(fDrawingRegion)) {
    finish();
    return true;
  }

  const bool alreadyOffscreen = fScreenEnvironment && fScreenEnvironment->IsOffscreen();
  Rect box;
  GetRegionBounds(fDrawingRegion, &box);
  // The buffer covers the region's bounding box moved by fPortOrigin; for example, box left 10
  // with origin h 100 gives bounds left 110.
  QDRect bounds(SInt16(box.left + fPortOrigin.h), SInt16(box.top + fPortOrigin.v),
                SInt16(box.right + fPortOrigin.h), SInt16(box.bottom + fPortOrigin.v));
  GrafPtr windowPort = gGDI.GetPort();
  Rect windowBounds;
  GetPortBounds(windowPort, &windowBounds);

  std::unique_ptr<TScreenEnvironment> temporary;
  TScreenEnvironment* environment = fScreenEnvironment;
  // An environment that is already offscreen is drawn into as it is, and is not returned to direct
  // mode afterwards.
  if (!alreadyOffscreen) {
    if (!environment) {
      temporary = std::make_unique<TScreenEnvironment>();
      environment = temporary.get();
    }
    ConvertRectCorners(bounds);
    // A failed setup returns false, so DrawClipped draws directly.
    if (!environment->SetupOffscreen(kScreenModeOffscreen, bounds)) {
      finish();
      return false;
    }
  }

  Rect bufferBounds{0, 0, 0, 0};
  bool drawing = false;
  // Guarded by drawing so it runs at most once, whether from the normal path or the catch; it
  // restores the buffer port's origin and the context's viewport before ending offscreen drawing.
  const auto leaveBuffer = [&] {
    if (!drawing) return;
    drawing = false;
    SetPortOrigin(fOffscreenPort, bufferBounds.left, bufferBounds.top);
    SetViewportOrgEx(fOffscreenDC, 0, 0, nullptr);
    fDrawingOffscreen = 0;
    ResetDrawingFocus(nullptr);
    environment->EndOffscreenDrawing();
  };
  // Returns the environment to direct mode only when this call switched it to offscreen mode.
  const auto leaveMode = [&] {
    if (!alreadyOffscreen) environment->SetupOffscreen(kScreenModeDirect, bounds);
  };
  try {
    environment->BeginOffscreenDrawing();
    ApplyDefaultBackground();
    fOffscreenDC = gGDI.GetHDC();
    fOffscreenPort = gGDI.GetPort();
    GetPortBounds(fOffscreenPort, &bufferBounds);
    drawing = true;
    // The buffer draws in the window port's coordinates; its pixel (0, 0) is the port point
    // at its bounds' top-left.
    SetPortOrigin(fOffscreenPort, windowBounds.left, windowBounds.top);
    // Shifts the context by the negative buffer top-left: with bufferBounds.left 50, port x 50
    // lands on buffer pixel 0.
    SetViewportOrgEx(fOffscreenDC, -bufferBounds.left, -bufferBounds.top, nullptr);
    fDrawingOffscreen = 1;

    // The focus is dropped and rebuilt so that PrepareDrawing now focuses through the overrides
    // above, on the buffer's context and port.
    ResetDrawingFocus(nullptr);
    PrepareDrawing(this);
    QDRect frame;
    GetLocalFrameRect(frame);
    DrawWithAttachments(frame);
    ResetDrawingFocus(nullptr);
    PrepareDrawing(this);
    if (drawSubpanes) DrawSubpanes();

    // The buffer is left before the copy so that PrepareDrawing focuses on the window again.
    leaveBuffer();
    PrepareDrawing(this);
    TTimer stopwatch;
    environment->CopyOffscreenToWindow();
    const double milliseconds = stopwatch.ElapsedMilliseconds();
    WindowHooks().OffscreenCopied(this, milliseconds);
  } catch (...) {
    leaveBuffer();
    leaveMode();
    finish();
    throw;
  }
  leaveMode();
  finish();
  return true;
}
