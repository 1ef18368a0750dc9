/*
 * Runs a mouse drag: Track prepares the view and calls Begin. A click goes straight to Move;
 * otherwise Step runs over and over until the button is released, and End closes the drag. Step
 * reads the pointer into fCurrent, keeps it off the start point, constrains it and passes it to
 * Move. It then redraws the exclusive-or feedback, drawing over the old shape at fLastDrawn to
 * erase it before drawing the new one. fFeedbackHidden records whether a shape is on screen, so
 * Track can erase the last one after the release.
 */
#include "scene/TTracker.h"

#include "framework/win32/LPane.h"
#include "graphics/TFontFace.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "scene/TScene.h"

namespace {
// Transfer modes of the feedback: exclusive-or while drawing it, copy otherwise.
constexpr SInt16 kXorMode = 2;
constexpr SInt16 kCopyMode = 0;

void SetTransferModes(SInt16 mode) {
  gGDI.SetPenMode(mode);
  gGDI.SetTextMode(mode);
}

bool SamePoint(QDPoint a, QDPoint b) {
  return a.h == b.h && a.v == b.v;
}
}  // namespace

QDColour TrackerFeedbackColour() {
  return QDColour(0xDDDD, 0, 0);
}

TTracker::TTracker(QDPoint start, LPane* view)
    : fStart(float(start.h), float(start.v)), fView(view) {}

TTracker::~TTracker() = default;

void TTracker::DrawOverlay(TScene*) {}

void TTracker::End() {}

// Clamps each coordinate into the port frame, e.g. with top 0 and bottom 100 a v of 130 becomes
// 100; without a view or a frame the point stays unchanged.
void TTracker::ConstrainPoint(QDPoint, QDPoint& to) {
  QDRect frame;
  if (!fView || !fView->GetPortFrameRect(frame)) return;
  if (to.v < frame.top) to.v = frame.top;
  if (to.v > frame.bottom) to.v = frame.bottom;
  if (to.h < frame.left) to.h = frame.left;
  if (to.h > frame.right) to.h = frame.right;
}

bool TTracker::WantsFeedback() {
  return false;
}

void TTracker::DrawFeedback(QDPoint, QDPoint) {}

void TTracker::DrawFeedbackLabel(QDPoint, QDPoint) {}

bool TTracker::IsClick() {
  return false;
}

void TTracker::SetFeedbackColour(TScene* scene) {
  if (scene && scene->IsPrinting())
    gGDI.SetForeColour(QDColour(0, 0, 0));
  else
    gGDI.SetForeColour(TrackerFeedbackColour());
}

void TTracker::SetFeedbackFont(SInt16 size) {
  TFontFace face;
  face.SetSize(size);
  face.Apply(1.0);
}

QDPoint TTracker::StartPoint() const {
  return fStart.ToQDPoint();
}

void TTracker::Track() {
  if (fView) fView->PrepareDrawing(nullptr);
  Begin();
  // A click moves once to the start itself; fStart then takes the point that Move may have
  // changed.
  if (IsClick()) {
    QDPoint q = StartPoint();
    Move(q, q, true);
    fStart = FPoint(float(q.h), float(q.v));
  } else {
    // Sentinels that make the first Step count as a move.
    fLastDrawn = QDPoint(-1, -1);
    fPrevious = QDPoint(-1, -1);
    fFeedbackHidden = true;
    while (gOS.IsMouseButtonDown()) Step();
    // Drawing the last shape again in exclusive-or mode erases it.
    if (WantsFeedback() && !fFeedbackHidden) {
      SetTransferModes(kXorMode);
      DrawFeedback(StartPoint(), fCurrent);
      SetTransferModes(kCopyMode);
      fFeedbackHidden = true;
    }
  }
  End();
}

void TTracker::Step() {
  if (fView) {
    fView->PrepareDrawing(nullptr);
    fView->GetMouseLocation(fCurrent);
  }
  // Compares the raw pointer, before nudging and constraining.
  bool moved = !SamePoint(fPrevious, fCurrent);
  fPrevious = fCurrent;
  const QDPoint start = StartPoint();
  // The to point never equals the from point.
  if (SamePoint(fCurrent, start)) fCurrent.h += 1;
  ConstrainPoint(start, fCurrent);
  if (!SamePoint(fLastDrawn, fCurrent)) moved = true;
  Move(start, fCurrent, moved);
  if (moved && WantsFeedback()) {
    SetTransferModes(kXorMode);
    // Redrawing the old shape erases it; skipped while nothing is on screen.
    if (!fFeedbackHidden) DrawFeedback(start, fLastDrawn);
    SetTransferModes(kCopyMode);
    fFeedbackHidden = false;
    gGDI.ResetPen();
    DrawFeedbackLabel(start, fCurrent);
    gGDI.SetForeColour(QDColour(0, 0, 0));
    SetTransferModes(kXorMode);
    DrawFeedback(start, fCurrent);
    fFeedbackHidden = false;
    SetTransferModes(kCopyMode);
  }
  fLastDrawn = fCurrent;
}
