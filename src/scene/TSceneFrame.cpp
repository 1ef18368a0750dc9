// The scene's frame: the draw entry, the frame's passes over the layers, its start and end, the
// printing path and the captures.
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/win32/LWindow.h"
#include "graphics/TScreenEnvironment.h"
#include "graphics/TTavroGDI.h"
#include "layers/TLayer.h"
#include "layers/TSituation.h"
#include "platform/win32/WinGDI.h"
#include "scene/TRealEstateRegistry.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "time/TLocation.h"
#include "time/TSpaceShipLocation.h"
#include "utilities/TTimer.h"

namespace {

// Optional hook for the planet list. Render calls it at most once per frame, only without OpenGL,
// and skips it while it is null. SetPlanetListDrawer sets it for every scene at once.
void (*sPlanetListDrawer)(TScene*, const FRect&, bool) = nullptr;

// One stopwatch shared by all scenes. Render starts it and FinishFrame reads it into
// fLastRenderMilliseconds.
TTimer& RenderStopwatch() {
  static TTimer timer;
  return timer;
}

const TProduct* Product() {
  return TProduct::GetProduct(false);
}

}  // namespace

void TScene::SetPlanetListDrawer(void (*drawer)(TScene*, const FRect&, bool)) {
  sPlanetListDrawer = drawer;
}

bool TScene::IsFrameRateLimited() const {
  // A negative fFrameRateLimit defers to the preference; otherwise any nonzero value limits. For
  // example, -1 follows fUseFixedFrameRate, 0 never limits and 30 always limits.
  return fFrameRateLimit < 0 ? CurrentPreferences().fUseFixedFrameRate : fFrameRateLimit != 0;
}

// The draw entry --------------------------------------------------------------------------------

void TScene::DrawClipped(RgnHandle, SInt32, bool) {
  // While drawing is blocked the request is only remembered in fRedrawPending, which the next draw
  // without OpenGL clears.
  if (fDrawingBlocked) {
    fRedrawPending = true;
    return;
  }
  const TProduct* product = Product();
  if (product && product->ScenesUseDomeProjection() && fFrameCount < 10003) ResizeBy(0, 0, false);
  // Time advances before the frame is drawn, so the frame shows the new moment; a suspended
  // product leaves time as it is.
  if (!(product && product->GetSuspendFlag()) && fSituation && fSituation->GetFlowingTime())
    fSituation->GetFlowingTime()->Advance(this);
  const bool openGL = IsOpenGLAvailable();
  // Three routes: a scene with no superview draws itself, OpenGL and printing use the view's own
  // drawing, and the rest draws offscreen.
  if (!GetSuperView())
    DrawOutsideWindow();
  else if (openGL || fPrintingToDevice)
    LView::DrawClipped(nullptr, false, true);
  else
    DrawOffscreen(nullptr, false);
  // The front pane is drawn after the scene, so it stays on top.
  if (fFrontPane && fFrontPane->IsShown()) fFrontPane->DrawClipped(nullptr, true, true);
  if (!openGL) {
    if (LWindow* window = GetWindow()) window->DrawGrowBox();
    fRedrawPending = false;
  }
  if (fRenderMode == 1) ValidateFrame(false);
  // Active agents keep asking for another frame. The dome edition never requests it from here, and
  // the flag is cleared either way.
  if (fSituation && fSituation->HasActiveAgents()) fNeedsAnotherFrame = true;
  if (fNeedsAnotherFrame && !(product && product->IsDomeEdition())) RequestRedraw();
  fNeedsAnotherFrame = false;
}

void TScene::DrawOutsideWindow() {
  if (IsOpenGLAvailable() || fPrintingToDevice) {
    OnDraw();
    return;
  }
  // No window to copy to: the frame is drawn into the scene's own buffer.
  if (!fScreenEnvironment) fScreenEnvironment = new TScreenEnvironment();
  const QDRect frame = GetViewFrameQD();
  if (frame.IsEmpty() || !fScreenEnvironment->SetupOffscreen(kScreenModeOffscreen, frame)) {
    OnDraw();  // Render finds no buffer and draws nothing
    return;
  }
  fScreenEnvironment->BeginOffscreenDrawing();
  OnDraw();
  fScreenEnvironment->EndOffscreenDrawing();
  // Setting direct mode again leaves later drawing aimed at the screen, not at the buffer.
  fScreenEnvironment->SetupOffscreen(kScreenModeDirect, frame);
}

bool TScene::DrawsToBuffer() const {
  // Without this, OpenGL or printing, Render draws nothing.
  return fDrawingOffscreen || (fScreenEnvironment && fScreenEnvironment->IsDrawing());
}

void TScene::OnDraw() {
  if (!fScreenEnvironment) return;
  // A requested redraw renders the whole frame; otherwise only the update bounds are rendered.
  const QDRect rect = fRedrawRequested ? GetViewFrameQD() : GetUpdateBounds();
  Render(FRect(rect), fRenderMode);
  if (fSituation) fSituation->OnMessage(TMessage(kMsgFrameDrawn, 0, this));
}

void TScene::DrawContent(const SPanelSpec&) {
  // fPrintingToDevice sends Render to the device context instead of OpenGL or the buffer. It is
  // cleared on the way out.
  fPrintingToDevice = true;
  // Every port of this platform is a colour port.
  fPrintPortIsColour = true;
  PrepareDrawing(this);
  HDC dc = GetDrawingContext();
  // The context is saved before the clip to the view frame and restored after it, so the clip does
  // not outlive the print. With no context, saved stays 0 and nothing is restored.
  const int saved = dc ? SaveDC(dc) : 0;
  if (dc) {
    const QDRect frame = GetViewFrameQD();
    IntersectClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
  }
  OnDraw();
  PrepareDrawing(this);
  if (dc) RestoreDC(dc, saved);
  PrepareDrawing(this);
  fPrintingToDevice = false;
}

void TScene::RequestRedraw() {
  // Marks the whole frame for the next OnDraw; FinishFrame clears the mark.
  fRedrawRequested = true;
  InvalidateFrame();
}

bool TScene::Refresh(bool drawNow) {
  if (drawNow)
    DrawClipped(nullptr, true, true);
  else
    InvalidateFrame();
  // After an immediate draw that reached FinishFrame this is false; after only invalidating, it
  // keeps its earlier value.
  return fRedrawRequested;
}

void TScene::DrawNowInMode(SInt32 mode) {
  const SInt32 saved = fRenderMode;
  // The mode holds only for this one synchronous draw, and the flush shows the result before the
  // old mode returns.
  fRenderMode = mode;
  DrawClipped(nullptr, true, true);
  gGDI.FlushWindow(GetWindow() ? GetWindow()->GetWindowHandle() : nullptr, true);
  fRenderMode = saved;
}

// The frame ------------------------------------------------------------------------------------

void TScene::Render(const FRect& rect, SInt32 mode) {
  RenderStopwatch().Start();
  const bool useOpenGL = !fPrintingToDevice && IsOpenGLAvailable();
  // Outside printing, the scales go back to 1 each frame. With neither a buffer nor OpenGL the
  // frame ends here, after the stopwatch has started but before PrepareFrame.
  if (!fPrintingToDevice) {
    fLineScale = fSizeScale = 1.0;
    if (!DrawsToBuffer() && !useOpenGL) return;
  }
  const bool interactive = mode == 2;
  PrepareFrame(useOpenGL);
  SpaceShipFrameStart(fSituation);
  if (fPrintingToDevice) PrepareDrawing(this);
  const std::vector<TLayer*> none;
  const std::vector<TLayer*>& layers = fSituation ? fSituation->GetLayers().Get() : none;
  // Without layers nothing paints the view: it is cleared, or a new surface would show what
  // its memory held before.
  if (layers.empty() && useOpenGL && fOpenGLDrawer.IsDrawing())
    fOpenGLDrawer.ClearToColour(FColour(0, 0, 0, 1));
  // Every layer is prepared before any layer is drawn.
  for (TLayer* layer : layers) layer->PrepareDraw(this, rect, interactive);
  bool planetsDrawn = false;
  for (TLayer* layer : layers) {
    const SInt32 order = layer->GetOrder();
    // The planet list goes in once, before the first layer of order 3000 or more. With layers of
    // order 1000, 5000 and 6000, it runs just before 5000.
    if (!useOpenGL && !planetsDrawn && order >= 3000) {
      if (sPlanetListDrawer) sPlanetListDrawer(this, rect, interactive);
      planetsDrawn = true;
    }
    // Labels are placed and their first pass is drawn just before the order-10000 layer; their
    // second pass is drawn right after it.
    if (order == 10000) {
      HideSelectedLabels();
      PlaceLabels();
      DrawLabels(0);
    }
    layer->Draw(this, FRect(rect), interactive);
    if (useOpenGL && fOpenGLDrawer.IsDrawing()) glFlush();
    if (order == 10000)
      DrawLabels(1);
    else if (order == 7000 && fRealEstate)
      fRealEstate->DrawPending(this);
  }
  // Pending real-estate drawing also runs after the last layer, so it happens even when there is
  // no order-7000 layer.
  if (fRealEstate) fRealEstate->DrawPending(this);
  // The location's own overlay (a spaceship's cockpit), its text from the overlay's corner.
  if (fSituation && fSituation->GetLocation()) {
    QDPoint textPoint(SInt16(GetViewFrameQD().left + 10), SInt16(GetViewFrameQD().top + 10));
    fSituation->GetLocation()->DrawOverlay(this, textPoint);
  }
  FinishFrame(useOpenGL);
  // An exponential average with weight 1/40, fed with this frame's time from FinishFrame. An
  // average of 20 ms and a frame of 60 ms give 20 − 0.5 + 1.5 = 21 ms.
  const double w = 1.0 / 40.0;
  gAverageFrameMilliseconds =
      gAverageFrameMilliseconds - w * gAverageFrameMilliseconds + w * fLastRenderMilliseconds;

  // Dome editions switch between the fisheye and the stereographic projection as the
  // preference asks, keeping the gaze and the field.
  const TProduct* product = Product();
  if (product && product->IsDomeEdition() && fProjector) {
    const bool wantsFisheye = CurrentPreferences().fRenderSwitch90;
    const bool isFisheye = fProjector->GetProjectionId() == kFisheyeProjection;
    // When the preference and the current projection differ, the projector is replaced by the
    // other projection with the same latitude, longitude and field: fisheye becomes stereographic,
    // and the reverse.
    if (wantsFisheye != isFisheye && (wantsFisheye || isFisheye)) {
      double width = 0, height = 0;
      fProjector->GetFieldOfView(width, height);
      const double latitude = fProjector->GetLatitude(), longitude = fProjector->GetLongitude();
      SetProjector(isFisheye ? kStereographicProjection : kFisheyeProjection, latitude, longitude,
                   width, height);
    }
  }
}

void TScene::PrepareFrame(bool useOpenGL) {
  // The interval since the previous frame is read before the timer restarts.
  fSecondsSincePreviousFrame = fTickTimer.ElapsedSeconds();
  fTickTimer.Start();
  fFrameStartSeconds = GetSeconds();
  NoteFrameStart(fFrameStartSeconds, IsFrameRateLimited());
  fColoursInverted = false;
  ++fFrameCount;
  ++gPreparedFrameCount;
  AdvanceFrameNumber();
  // Agents step and the location updates before any layer draws, so the frame shows their new
  // state.
  if (fSituation) {
    fSituation->StepAgents();
    fSituation->PruneNearbyCollection();
    if (fSituation->GetLocation()) fSituation->GetLocation()->Update();
  }
  if (fPrintingToDevice) PrepareDrawing(this);
  if (useOpenGL && fOpenGLDrawer.IsOpenGLAvailable()) {
    fOpenGLDrawer.StartDrawing(this);
    fOpenGLDrawer.InvalidateState();
  }
  fFrameInProgress = true;
  StartLabelCollection();
  ResetHover();
}

void TScene::FinishFrame(bool useOpenGL) {
  fFrameInProgress = false;
  fCollectingLabels = false;
  fLocationOverlayActive = false;
  const bool inWindow = GetSuperView() != nullptr;
  if (inWindow && !useOpenGL) PrepareDrawing(this);
  // The capture runs before SwapBuffers because ReadFramePixels reads the back buffer, whose
  // contents are undefined after a swap.
  if (fCaptureRequested || fBitmapCopyRequested) PerformCapture(useOpenGL);
  fCaptureRequested = fBitmapCopyRequested = false;
  fLastViewRect = GetViewRect();
  // The view rect, the direction at its centre and the projector's scale are kept as this frame's
  // last values.
  if (TProjector* projector = GetProjector()) {
    const FPoint centre((fLastViewRect.left + fLastViewRect.right) / 2.0f,
                        (fLastViewRect.top + fLastViewRect.bottom) / 2.0f);
    projector->WindowPointToVector(4, centre, fViewCentre);
    fLastScale = projector->GetScale();
  }
  fRedrawRequested = false;
  ++fFrameCount;
  if (inWindow && !useOpenGL) {
    DrawSubpanes();
    PrepareDrawing(this);
  }
  // On the OpenGL path the render time is taken before the swap, so it leaves out any wait in the
  // swap.
  if (useOpenGL && fOpenGLDrawer.IsDrawing()) {
    fOpenGLDrawer.StopDrawing();
    fLastRenderMilliseconds = RenderStopwatch().ElapsedMilliseconds();
    fOpenGLDrawer.SwapBuffers();
  } else {
    fLastRenderMilliseconds = RenderStopwatch().ElapsedMilliseconds();
  }
}

// Captures ---------------------------------------------------------------------------------------

std::unique_ptr<TScenePixels> TScene::ReadFramePixels(bool useOpenGL) {
  const QDRect frame = GetViewFrameQD();
  if (frame.IsEmpty()) return nullptr;
  auto pixels = std::make_unique<TScenePixels>();
  if (useOpenGL && fOpenGLDrawer.IsDrawing()) {
    // The drawer's pixels are the pane's own, bottom row first.
    const SDimension16 size = GetViewSize();
    pixels->width = size.width;
    pixels->height = size.height;
    std::vector<UInt8> rows(size_t(size.width) * size.height * 3);
    // An alignment of 1 packs each row into exactly width × 3 bytes, matching the stride below.
    // With the default of 4, a width of 5 would pad each 15-byte row to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    pixels->rgb.resize(rows.size());
    const size_t stride = size_t(size.width) * 3;
    // OpenGL returns rows bottom up, so output row y takes source row height − 1 − y. With a
    // height of 3, row 0 takes row 2.
    for (SInt32 y = 0; y < size.height; ++y)
      std::memcpy(&pixels->rgb[y * stride], &rows[(size.height - 1 - y) * stride], stride);
    return pixels;
  }
  // With no environment, or a failed read, there is no capture.
  if (!fScreenEnvironment || !fScreenEnvironment->ReadPixelsRGB(frame, pixels->width,
                                                                pixels->height, pixels->rgb))
    return nullptr;
  return pixels;
}

void TScene::PerformCapture(bool useOpenGL) {
  std::unique_ptr<TScenePixels> pixels = ReadFramePixels(useOpenGL);
  // A capture request wins over a bitmap copy. A pixel capture stores null when the read failed.
  if (fCaptureRequested) {
    if (fCaptureAsPixels) {
      fCapturedPixels = std::move(pixels);
    } else if (pixels) {
      fCapturedBitmap = MakeBitmap24(pixels->width, pixels->height, pixels->rgb.data());
    }
  } else if (fBitmapCopyRequested && pixels) {
    fBitmapCopy = MakeBitmap24(pixels->width, pixels->height, pixels->rgb.data());
  }
}

bool TScene::Captures(bool asPixels) {
  // Printing never captures. Otherwise the flags are set, old results are dropped and one frame is
  // drawn at once in mode 1, during which PerformCapture fills the result. It returns true even
  // when the read failed, so callers can still get null.
  if (fPrintingToDevice) return false;
  fWatermarkRequested = true;
  fCaptureRequested = true;
  fCapturedPixels.reset();
  fCaptureAsPixels = asPixels;
  if (fCapturedBitmap) DeleteObject(fCapturedBitmap);
  fCapturedBitmap = nullptr;
  fCapturing = 1;
  DrawNowInMode(1);
  fCapturing = 0;
  fCaptureRequested = false;
  return true;
}

std::unique_ptr<TScenePixels> TScene::CaptureFramePixels() {
  if (!Captures(true)) return nullptr;
  return std::move(fCapturedPixels);
}

HBITMAP TScene::CaptureFrameBitmap() {
  if (!Captures(false)) return nullptr;
  HBITMAP bitmap = fCapturedBitmap;
  // Nulling the field hands the bitmap to the caller, so the next Captures call does not delete
  // it.
  fCapturedBitmap = nullptr;
  return bitmap;
}

HBITMAP TScene::RenderToBitmapCopy() {
  // The flag must stay set across the draw, because FinishFrame reads it. The bitmap is null when
  // the read failed.
  fBitmapCopyRequested = true;
  DrawClipped(nullptr, true, true);
  fBitmapCopyRequested = false;
  HBITMAP bitmap = fBitmapCopy;
  fBitmapCopy = nullptr;
  return bitmap;
}

bool TScene::BeginDragDrawing(const QDRect& rect, SInt16) {
  // OpenGL and printing draw directly and always succeed. Otherwise the result is whether the
  // offscreen buffer could be set up, and false with no environment.
  if (IsOpenGLAvailable() || fPrintingToDevice) {
    if (fScreenEnvironment) fScreenEnvironment->SetupOffscreen(kScreenModeDirect, rect);
    return true;
  }
  if (!fScreenEnvironment) return false;
  return fScreenEnvironment->SetupOffscreen(kScreenModeOffscreen, rect);
}

void TScene::EndDragDrawing(const QDRect& rect, SInt16) {
  if (fScreenEnvironment) fScreenEnvironment->SetupOffscreen(kScreenModeDirect, rect);
}
