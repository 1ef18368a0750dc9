// The scene's activation, resizing, idle tick, frame-rate target, joystick step, wheel and the
// view-edge crossings; the scene list's redraw.
#include <cmath>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TSkyWindow.h"
#include "application/TXApplication.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModifierKeys.h"
#include "framework/win32/UWindowList.h"
#include "graphics/TTavroGDI.h"
#include "layers/TSituation.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "utilities/TTimer.h"
#include "widgets/TTools.h"

namespace {

const TProduct* Product() {
  return TProduct::GetProduct(false);
}

bool IsJoystickEdition() {
  const TProduct* product = Product();
  return product && product->GetEditionLetter() == 'i';
}

constexpr UInt16 kShiftModifier = 0x0200;

}  // namespace

// Activation -------------------------------------------------------------------------------------

void TScene::SetCurrentScene(TScene* scene) {
  if (!TXApplication::GetApplication()) return;
  // Nothing changes without an application, for the scene that is already current, or for a scene
  // of kind 4.
  if (scene == gCurrentScene) return;
  if (scene && scene->fSceneKind == 4) return;
  TTools* tools = GetTools();
  // The outgoing scene keeps the tool that was in use, and the incoming scene gets its saved tool
  // back unless that tool is 8. Passing null only saves the tool.
  if (gCurrentScene && tools) gCurrentScene->fToolType = tools->GetTool();
  gCurrentScene = scene;
  if (scene && scene->fToolType != 8 && tools) tools->SetTool(SInt16(scene->fToolType));
}

void TScene::OnActivated() {
  if (fMakesCurrentOnClick) SetCurrentScene(this);
  LOffscreenView::OnActivated();
}

void TScene::OnCreationComplete() {
  // Null when the owner is not an LWindow.
  fCreationWindow = dynamic_cast<LWindow*>(GetOwnerWindow());
  LOffscreenView::OnCreationComplete();
  if (IsJoystickEdition()) fJoystick.SetUp(0.2);
}

void TScene::OnHierarchyBuilt() {
  LOffscreenView::OnHierarchyBuilt();
  // The OpenGL drawer is set up only with the preference on, when not printing, and inside a
  // superview.
  if (!fPrintingToDevice && CurrentPreferences().fOpenGLSwitch179 && GetSuperView())
    fOpenGLDrawer.Initialize(this);
}

// Resizing ---------------------------------------------------------------------------------------

void TScene::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  // Empty only when both sides are ≤ 0, so a width of 0 with a height of 100 is not empty.
  const auto empty = [this] {
    const SDimension16 size = GetPaneSize();
    return size.width <= 0 && size.height <= 0;
  };
  const bool emptyBefore = empty();
  double widthField = 0, heightField = 0;
  // The field of view is read before the resize and put back after it, so a resize changes the
  // scale, not the field shown.
  if (fProjector) fProjector->GetFieldOfView(widthField, heightField, false);
  const TProduct* product = Product();
  LView* super = GetSuperView();
  if (super && dynamic_cast<TSkyWindow*>(GetOwnerWindow()) && product &&
      product->ScenesUseDomeProjection()) {
    // The dome view fills its superview, whatever the changes asked.
    PlaceAtPortPoint(0, 0, redraw);
    // The requested change is ignored: a 790 × 600 scene inside an 800 × 600 superview is resized
    // by 10, 0.
    const SDimension16 outer = super->GetPaneSize(), own = GetPaneSize();
    LView::ResizeBy(outer.width - own.width, outer.height - own.height, false);
  } else {
    LView::ResizeBy(dw, dh, redraw);
  }
  const bool emptyAfter = empty();
  // Only a resize between two non-empty sizes invalidates the frame and broadcasts
  // kMsgSceneResized. Any other resize only keeps the projector's size current.
  if (!emptyBefore && !emptyAfter && fProjector) {
    UpdateProjectorSize();
    InvalidateFrame();
    Broadcast(TMessage(kMsgSceneResized, 0, this));
    fProjector->SetFieldOfView(widthField, heightField, false);
  } else if (fProjector) {
    UpdateProjectorSize();
  }
}

// The tick ---------------------------------------------------------------------------------------

SInt32 TScene::StartIdleEvery(double seconds) {
  return LPeriodical::StartIdleEvery(seconds);
}

void TScene::OnTick(const SEventRecord&) {
  ++fTicks;
  LWindow* window = GetWindow();
  // A minimized window or printing skips the tick. The joystick still steps under a modal window,
  // but drawing does not.
  if ((window && window->IsMinimized()) || fPrintingToDevice) return;
  if (IsJoystickEdition() && fJoystick.IsPresent()) StepJoystick();
  if (GetActiveModalWindow()) return;
  // With the rate limited, ticks that come before fNextFrameTime draw nothing.
  if (IsFrameRateLimited() && fNextFrameTime > GetSeconds()) return;
  Refresh(true);
}

void TScene::UpdateFrameRate() {
  const TPreferences& preferences = CurrentPreferences();
  SFrameRateInputs inputs;
  inputs.limitOn = IsFrameRateLimited();
  inputs.limitRate = preferences.fFrameRate;
  inputs.backgroundFactor = preferences.fBackgroundFrameRateFactor;
  const TXApplication* application = TXApplication::GetApplication();
  // With no application, the scene counts as being in front.
  inputs.inFront = !application || application->IsTargetChainMember();
  const TProduct* product = Product();
  inputs.domeEdition = product && product->IsDomeEdition();
  UpdateFrameRate(inputs);
}

void TScene::UpdateFrameRate(SFrameRateInputs inputs) {
  if (fSituation && fSituation->GetFlowingTime()) {
    // Flow mode 2 counts as stopped time.
    inputs.timeStopped = fSituation->GetFlowingTime()->GetFlowMode() == 2;
    inputs.realTime = fSituation->GetFlowingTime()->IsRealTime();
  }
  const double rate = ComputeFrameRate(inputs);
  const double interval = GetTimerInterval();
  // The target changes unless the rate equals the timer's own rate. An interval of 0.05 s is 20
  // frames per second, so a rate of 20 leaves fTargetFrameRate as it was.
  if (interval <= 0 || rate != 1 / interval) fTargetFrameRate = rate;
}

void TScene::NoteFrameStart(double seconds, bool limitOn) {
  if (!limitOn) return;
  const double rate = PaceFrame(fFrameStartHistory, seconds, fTargetFrameRate);
  // At 100.0 s with a paced rate of 30, the next frame is due at about 100.033 s.
  fNextFrameTime = seconds + 1 / rate;
}

// The joystick -----------------------------------------------------------------------------------

bool TScene::StepJoystick() {
  if (!IsJoystickEdition()) return false;
  const double horizontal = fJoystick.GetAxis(TJoystick::kAxisX);
  const double vertical = fJoystick.GetAxis(TJoystick::kAxisY);
  if (ReadModifierKeys() & kShiftModifier) {
    const FRect frame = GetViewFrameF();
    // With Shift, the view is dragged from its centre by 20 pixels per unit of axis. An 801-wide
    // frame gives a centre h of 400, and a vertical axis of 0.5 moves the target to centre v − 10.
    const FPoint centre(std::floor(frame.Width() / 2), std::floor(frame.Height() / 2));
    FPoint target = centre;
    if (vertical != 0) target.v = float(centre.v - 20 * vertical);
    if (horizontal != 0) target.h = float(centre.h - 20 * horizontal);
    if (vertical != 0 || horizontal != 0) TrackballDrag(centre, target);
    return true;
  }
  // Otherwise the sign of each axis picks one scroll step of 1.25, with undo; an axis at zero
  // scrolls nothing.
  if (vertical < 0) ScrollStepWithUndo(6108, 1.25);
  if (vertical > 0) ScrollStepWithUndo(6107, 1.25);
  if (horizontal < 0) ScrollStepWithUndo(6110, 1.25);
  if (horizontal > 0) ScrollStepWithUndo(6109, 1.25);
  return true;
}

void TScene::TrackballDrag(const FPoint&, const FPoint&) {}

// The view's edge ---------------------------------------------------------------------------------

SInt32 TScene::IntersectViewEdge(const FPoint& p1, const FPoint& p2, FPoint& q1, FPoint& q2) {
  const TProduct* product = Product();
  TProjector* projector = GetProjector();
  // Dome scenes intersect with the dome edge around the projector's centre; other scenes intersect
  // with the view frame.
  if (product && product->ScenesUseDomeProjection() && projector) {
    const FPoint centre = projector->GetCentre();
    return IntersectDomeEdge(centre, centre.h, p1, p2, q1, q2);
  }
  return IntersectRectEdge(GetViewFrameF(), p1, p2, q1, q2);
}

// Mouse ------------------------------------------------------------------------------------------

void TScene::OnMiddleClick(const SMouseDownRecord&) {}

void TScene::OnMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta) {
  // The scene's window points are port points, as its view frame.
  OnMouseWheel(FPoint(portPoint.h, portPoint.v), modifiers, axis, delta);
}

void TScene::OnMouseWheel(const FPoint& point, UInt32 keyState, SInt16 wheelFlag, SInt32 delta) {
  // A wheelFlag of 0, or the bit that kShiftModifier names, changes the time instead. Each unit of
  // delta adds 0.0006944… to the Julian date, so a delta of 3 adds about 0.00208.
  if (wheelFlag == 0 || (keyState & 0x200)) {
    if (fSituation && fSituation->GetFlowingTime())
      TFlowingTime::PostSetTimeCommand(
          fSituation, fSituation->GetFlowingTime()->GetJulianDate() + delta * 0.0006944444444444445,
          false);
    return;
  }
  const TProduct* product = Product();
  if (product && product->UsesDomeProjection()) return;
  // Each wheel unit repeats the step. A delta of −2 calls ZoomAtPoint twice with false, or, with
  // 0x1000 set, calls ChangeElevation four times with false.
  const SInt32 units = delta < 0 ? -delta : delta;
  for (SInt32 i = 0; i < units; ++i) {
    if (keyState & 0x1000) {
      ChangeElevation(delta > 0, 1e30);
      ChangeElevation(delta > 0, 1e30);
    } else {
      ZoomAtPoint(point, delta > 0, 1.0);
    }
  }
}

// The scene list -------------------------------------------------------------------------------

void RedrawAllScenes(bool drawNow) {
  // Works on a copy of the open-scene list. With drawNow, each scene is drawn and flushed at once;
  // otherwise each scene is only invalidated.
  const std::vector<TScene*> scenes = TScene::GetOpenScenes();
  for (TScene* scene : scenes) {
    if (drawNow) {
      scene->DrawClipped(nullptr, true, true);
      LWindow* window = scene->GetWindow();
      gGDI.FlushWindow(window ? window->GetWindowHandle() : nullptr, true);
    } else {
      scene->InvalidateFrame();
    }
  }
}
