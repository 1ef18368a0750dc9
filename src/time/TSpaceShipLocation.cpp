/*
 * Turns a stationary location into a flying ship. ResetDefaults, which every constructor runs,
 * loads the shared controls, gauge textures, six step rotations and help texts. Each input tick
 * FlyStep reads keys and joystick, drives the three turn channels through StepChannel and sets
 * throttle and speed through ChangeSpeed. Move advances the position by speed times elapsed hours,
 * timed against the real clock while the time is stopped and the situation's Julian date
 * otherwise; OnMessage and SetSituation keep both stamps current. SpaceShipFrameStart and
 * HandleSpaceShipKey are the per-frame and per-key entry points.
 */
#include "time/TSpaceShipLocation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/LApplication.h"
#include "framework/core/TMessage.h"
#include "framework/core/URegistrar.h"
#include "graphics/TTexture.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "platform/win32/WinKeyboard.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"
#include "time/USpaceShipControls.h"
#include "utilities/TTimer.h"
#include "utilities/TValueList.h"

namespace {

constexpr SInt16 kSpaceTextList = 10143;
enum : SInt16 {
  kNameText = 9,
  kFirstHelpLine = 11,
  kJoystickLabelText = 19,
  kJoystickPresentText = 20,
  kJoystickAbsentText = 21,
  kHelpTitleText = 23,
};
enum : SInt16 {
  kSpeedBarFile = 1,
  kGaugeFrameFile = 2,
  kThrottleBarFile = 3,
  kAcceleratingFile = 4
};
constexpr SInt16 kSpaceShipKindText = 3;

// The high bit of GetAsyncKeyState is set while the key is down at the moment of the call, so this
// reads live state, not queued key messages.
bool KeyDown(int virtualKey) {
  return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Dividing by 86400 gives days, the unit of the Julian-date stamp, so Move treats both stamps
// alike.
double RealDays() {
  return GetSeconds() / 86400;
}

// Points the texture at its file in the textures folder; loading waits for a GL context.
void SetGaugeFile(TOpenGLTexture& texture, SInt16 item) {
  texture.Reset();
  LFile file;
  if (FindTextureFile(LStr255(kSpaceShipFilesList, item), file) == 0) texture.SetImageFile(file);
}

}  // namespace

TSpaceShipLocation::TSpaceShipLocation() {
  ResetDefaults();
}

// ResetDefaults runs after the base copy, so throttle, throttle state, stamps and textures start
// fresh and only the fields copied below carry over.
TSpaceShipLocation::TSpaceShipLocation(const TSpaceShipLocation& other)
    : TStationaryLocation(other) {
  ResetDefaults();
  fSpeed = other.fSpeed;
  for (int i = 0; i < 3; ++i) {
    fTurns[i] = other.fTurns[i];
    fCounters[i] = other.fCounters[i];
  }
  fReadOutColour = other.fReadOutColour;
}

TSpaceShipLocation::TSpaceShipLocation(LStream* stream) : TStationaryLocation(stream) {
  ResetDefaults();
}

void TSpaceShipLocation::ResetDefaults() {
  TStationaryLocation::ResetDefaults();
  fKind = kLocationSpaceShip;
  fSpeed = 0;
  fThrottle = 0;
  fThrottleState = kIdle;
  fCockpitShown = true;
  // Stamps and orientation are refreshed only with a situation attached; SetSituation restarts the
  // stamps for a ship built without one.
  if (fSituation) {
    RestartStamps();
    TStationaryLocation::UpdateOrientation();
  }
  for (int i = 0; i < 3; ++i) {
    fTurns[i].SetIdentity();
    fCounters[i] = 0;
  }
  fShowJoystickAxes = false;
  fLastInputTime = 0;
  SetGaugeFile(fSpeedBar, kSpeedBarFile);
  SetGaugeFile(fGaugeFrame, kGaugeFrameFile);
  SetGaugeFile(fThrottleBar, kThrottleBarFile);
  SetGaugeFile(fThrottleBarAccelerating, kAcceleratingFile);
  // Controls load before BuildStepRotations and the joystick set-up, which read the step sizes and
  // dead zone from them.
  LoadControls();
  fJoystick.SetUp(GetSpaceShipControls().deadZone);
  BuildStepRotations();
  fHelpTitle = LStr255(kSpaceTextList, kHelpTitleText);
  for (SInt16 i = 0; i < 8; ++i)
    fHelpLines[i] = LStr255(kSpaceTextList, SInt16(kFirstHelpLine + i));
  fJoystickLabel = LStr255(kSpaceTextList, kJoystickLabelText);
  fJoystickPresent = LStr255(kSpaceTextList, kJoystickPresentText);
  fJoystickAbsent = LStr255(kSpaceTextList, kJoystickAbsentText);
}

void TSpaceShipLocation::LoadControls() {
  LoadSpaceShipControls();
}

void TSpaceShipLocation::BuildStepRotations() {
  const SSpaceShipControls& c = GetSpaceShipControls();
  // Each channel's plus and minus steps sit at 2 x channel and 2 x channel + 1, the pair
  // StepChannel picks; pitch takes the opposite signs to yaw and roll.
  fSteps[0] = TMatrix3::MakeAxisRotation(c.yawStep, 0);
  fSteps[1] = TMatrix3::MakeAxisRotation(-c.yawStep, 0);
  fSteps[2] = TMatrix3::MakeAxisRotation(-c.pitchStep, 1);
  fSteps[3] = TMatrix3::MakeAxisRotation(c.pitchStep, 1);
  fSteps[4] = TMatrix3::MakeAxisRotation(c.rollStep, 2);
  fSteps[5] = TMatrix3::MakeAxisRotation(-c.rollStep, 2);
}

void TSpaceShipLocation::RestartStamps() {
  if (!fSituation) return;
  // Both stamps are set to now, so the next Move covers no elapsed time on either clock.
  fDateStamp = fSituation->GetTime()->GetJulianDate();
  fClockStamp = RealDays();
}

void TSpaceShipLocation::SetSituation(TSituation* situation) {
  TStationaryLocation::SetSituation(situation);
  RestartStamps();
}

void TSpaceShipLocation::OnMessage(const TMessage& message) {
  switch (message.GetMessageNumber()) {
    case kMsgTimeChangedShown:
      Move();
      break;
    case kMsgFlowModeChanged:
      // On a flow-mode change the stamp of the clock Move will now use is restarted, so Move does
      // not fly the whole gap since that clock was last used.
      if (fSituation) {
        if (fSituation->GetFlowingTime()->GetFlowMode() == kFlowStopped)
          fClockStamp = RealDays();
        else
          fDateStamp = fSituation->GetTime()->GetJulianDate();
      }
      break;
    default:
      break;
  }
  TStationaryLocation::OnMessage(message);
}

// Flying.

void TSpaceShipLocation::Move() {
  if (!fSituation) return;
  const bool stopped = fSituation->GetFlowingTime()->GetFlowMode() == kFlowStopped;
  // While stopped the elapsed time comes from the real clock, otherwise from the situation's date,
  // which makes hours negative when the date runs backwards.
  const double now = stopped ? RealDays() : fSituation->GetTime()->GetJulianDate();
  double& stamp = stopped ? fClockStamp : fDateStamp;
  // Days times 24 gives hours to match speed in AU per hour: 2 AU/h over 0.5 day moves 24 AU along
  // the forward row.
  const double hours = (now - stamp) * 24;
  const double* forward = fOrientation.m[0];
  const double step = fSpeed * hours;
  fPosition.x += forward[0] * step;
  fPosition.y += forward[1] * step;
  fPosition.z += forward[2] * step;
  stamp = now;
  Broadcast(TMessage(kMsgLocationPositionSet));
  MarkChanged();
}

void TSpaceShipLocation::StepChannel(SInt32 channel, bool plus, bool minus) {
  // The counter is the net number of steps folded into this channel's turn, limited to plus or
  // minus kTurnCounterLimit; without input each call removes one step, and at zero the turn is
  // reset to identity.
  SInt32& counter = fCounters[channel];
  TMatrix3& turn = fTurns[channel];
  const TMatrix3& plusStep = fSteps[2 * channel];
  const TMatrix3& minusStep = fSteps[2 * channel + 1];
  if (plus) {
    if (counter < kTurnCounterLimit) {
      MultiplyMatrices(turn, turn, plusStep);
      ++counter;
    }
  } else if (minus) {
    if (counter > -kTurnCounterLimit) {
      MultiplyMatrices(turn, turn, minusStep);
      --counter;
    }
  } else if (counter > 0) {
    MultiplyMatrices(turn, turn, minusStep);
    --counter;
  } else if (counter < 0) {
    MultiplyMatrices(turn, turn, plusStep);
    ++counter;
  } else {
    turn.SetIdentity();
  }
  // The whole accumulated turn is applied on every tick while the counter is nonzero, so holding a
  // key speeds the rotation up: three ticks held, then released, turn by 1, 2, 3, 2, 1 steps, 9 in
  // all.
  if (counter != 0) TurnBy(turn);
}

void TSpaceShipLocation::FlyStep() {
  const double now = GetSeconds();
  // At most one input tick per kInputTickSeconds of real time, so turn and throttle rates do not
  // depend on the frame rate.
  if (now - fLastInputTime < kInputTickSeconds) return;
  const SSpaceShipControls& c = GetSpaceShipControls();

  // Yaw and pitch react to any nonzero value of the direction-scaled axis, a negative value
  // counting as plus.
  double j = fJoystick.GetAxis(c.yawAxis) * c.yawDirection;
  StepChannel(kYaw, KeyDown(c.yawPlusKey) || KeyDown(VK_LEFT) || j < 0,
              KeyDown(c.yawMinusKey) || KeyDown(VK_RIGHT) || j > 0);
  j = fJoystick.GetAxis(c.pitchAxis) * c.pitchDirection;
  StepChannel(kPitch, KeyDown(c.pitchPlusKey) || KeyDown(VK_UP) || j < 0,
              KeyDown(c.pitchMinusKey) || KeyDown(VK_DOWN) || j > 0);
  j = fJoystick.GetAxis(c.rollAxis) * c.rollDirection;
  // Roll needs the axis beyond 0.2 either way, and here a positive value counts as plus.
  StepChannel(kRoll, KeyDown(c.rollPlusKey) || KeyDown('W') || j > 0.2,
              KeyDown(c.rollMinusKey) || KeyDown('Q') || j < -0.2);

  j = fJoystick.GetAxis(c.throttleAxis) * c.throttleDirection;
  const bool braking = KeyDown(c.brakeKey) || j > 0;
  const bool accelerating = KeyDown(c.accelerateKey) || j < 0;
  if (!braking && !accelerating) {
    fThrottleState = kIdle;
    fThrottle = std::clamp(fThrottle - 2, 0.0, 100.0);
  }
  // Braking and accelerating can both be true; both blocks run, accelerating last, so the state
  // ends as kAccelerating with the throttle up by 2.
  if (braking) {
    fThrottleState = kBraking;
    fThrottle += 1;
    ChangeSpeed(false);
  }
  if (accelerating) {
    fThrottleState = kAccelerating;
    fThrottle += 1;
    ChangeSpeed(true);
  }
  // At zero speed the throttle loses 2 per tick, so braking while stopped nets minus 1 per tick.
  if (fSpeed == 0) fThrottle -= 2;
  fThrottle = std::clamp(fThrottle, 0.0, 100.0);
  fLastInputTime = now;
}

void TSpaceShipLocation::FrameTick() {
  LApplication* application = LApplication::GetApplication();
  // Flies only while the application answers IsTargetChainMember and the current scene's situation
  // has this ship as its location and finds a scene.
  if (!application || !application->IsTargetChainMember()) return;
  TScene* scene = gCurrentScene;
  if (!scene || !scene->GetSituation()) return;
  TSituation* situation = scene->GetSituation();
  if (situation->GetLocation() != this || !situation->FindScene()) return;
  FlyStep();
}

void TSpaceShipLocation::TurnBy(const TMatrix3& turn) {
  MultiplyMatrices(fOrientation, turn, fOrientation);
  fTargetOrientation = fOrientation;
  Broadcast(TMessage(kMsgLocationPositionSet));
  MarkChanged();
}

void TSpaceShipLocation::TurnAboutVertical(double radians) {
  TurnBy(TMatrix3::MakeRotationAboutVector(TCartesian(0, 0, -1), radians));
}

void TSpaceShipLocation::ChangeSpeed(bool accelerate) {
  // The rate grows with the throttle: 1 percent per call at throttle 0, 3.5 percent at 100.
  const double c = 0.01 + 0.00025 * fThrottle;
  if (accelerate) {
    // A ship below kMinimumFlyingSpeed jumps to it first, since growth in proportion to a zero
    // speed would stay zero.
    if (fSpeed < kMinimumFlyingSpeed) fSpeed = kMinimumFlyingSpeed;
    fSpeed = std::min(fSpeed + c * fSpeed, kMaximumSpeed);
    return;
  }
  if (fSpeed == 0) return;
  // Braking takes twice the rate: at throttle 40, c is 0.02 and a speed of 1 becomes 0.96; a
  // result below the minimum snaps to 0.
  fSpeed -= 2 * c * fSpeed;
  if (fSpeed < kMinimumFlyingSpeed) fSpeed = 0;
}

double TSpaceShipLocation::GetSpeedFraction() const {
  return std::clamp(std::log10(fSpeed + 1) / std::log10(kMaximumSpeed), 0.0, 1.0);
}

double TSpaceShipLocation::GetThrottleFraction(bool& accelerating) const {
  accelerating = fThrottleState == kAccelerating;
  return std::clamp(fThrottle / 100, 0.0, 1.0);
}

bool TSpaceShipLocation::HandleCockpitKey(char key) {
  switch (key) {
    case 'H':
    case 'h':
      // 'H' changes the situation's options, so without a situation the key is reported as
      // unhandled.
      if (!fSituation) return false;
      fSituation->GetOptions().fShowInstruments = !fSituation->GetOptions().fShowInstruments;
      break;
    case 'S':
    case 's':
      SetCockpitHelpShown(!IsCockpitHelpShown());
      break;
    case '`':
      ToggleJoystickAxes();
      break;
    default:
      return false;
  }
  // Any recognised key requests a redraw of the situation's scene when there is one.
  if (TScene* scene = fSituation ? fSituation->FindScene() : nullptr) scene->RequestRedraw();
  return true;
}

// Stored forms and texts.

bool TSpaceShipLocation::MatchesStoredKind(const TValueList& list) const {
  std::string kind;
  if (!list.GetStdStringAt(kLocationKeyList, 1, kind)) return true;
  return kind == LStr255(kLocationKeyList, kSpaceShipKindText).ToStdString();
}

void TSpaceShipLocation::GetName(LString& out, bool) {
  out = LStr255(kSpaceTextList, kNameText);
}

void SpaceShipFrameStart(TSituation* situation) {
  if (!situation || !situation->GetLocation() ||
      situation->GetLocation()->GetKind() != kLocationSpaceShip)
    return;
  auto* ship = static_cast<TSpaceShipLocation*>(situation->GetLocation());
  // While the time is stopped Move runs here every frame; while it flows, kMsgTimeChangedShown
  // drives Move through OnMessage.
  if (situation->GetFlowingTime()->GetFlowMode() == kFlowStopped) ship->Move();
  ship->FrameTick();
}

bool HandleSpaceShipKey(TSituation* situation, char key) {
  if (!situation || !situation->GetLocation() ||
      situation->GetLocation()->GetKind() != kLocationSpaceShip)
    return false;
  return static_cast<TSpaceShipLocation*>(situation->GetLocation())->HandleCockpitKey(key);
}

void RegisterSpaceShipLocationClass() {
  RegisterClass<TSpaceShipLocation>(TSpaceShipLocation::kClassID);
}
