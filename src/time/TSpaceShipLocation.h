// The observer flying a spaceship: a stationary location whose orientation the pilot turns
// with the keyboard and a joystick, moving along its forward axis (the first row of the
// orientation) at its speed as time passes, with a cockpit drawn over the sky view. Stored as
// a stationary location: a saved ship comes back standing still.
#pragma once

#include <memory>

#include "framework/core/LString.h"
#include "framework/win32/TJoystick.h"
#include "graphics/TFontFace.h"
#include "graphics/TOpenGLTexture.h"
#include "time/TStationaryLocation.h"

class TSpaceShipLocation : public TStationaryLocation {
 public:
  static constexpr FourCharCode kClassID = 'SpLo';
  // AU per hour.
  static constexpr double kMinimumFlyingSpeed = 10 * 6.68458712405579e-9;
  static constexpr double kMaximumSpeed = 1.8e11 * kAUPerLightYear;
  static constexpr double kSpeedOfLight = 7.214359735740138;
  static constexpr double kInputTickSeconds = 0.025;
  static constexpr SInt32 kTurnCounterLimit = 30;
  // The distance read-out gives up beyond this many metres.
  static constexpr double kDistanceReadOutLimit =
      1.35e10 * kAUPerLightYear * kMetresPerAstronomicalUnit;

  // Throttle states.
  enum : SInt32 { kIdle = 0, kAccelerating = 1, kBraking = 2 };

  TSpaceShipLocation();
  // The stationary copy, then the speed, the turns, their counters and the read-out colour.
  TSpaceShipLocation(const TSpaceShipLocation& other);
  explicit TSpaceShipLocation(LStream* stream);

  void ResetDefaults() override;

  // Advances the position by speed x the hours since the last move: real hours while the
  // time is stopped, else the situation's; backwards when the time runs backwards.
  void Move();
  // One input tick (at most one every 0.025 s of real time): the three turn channels and the
  // throttle from the keys and the joystick.
  void FlyStep();
  // FlyStep while the application is active and its current scene shows this ship.
  void FrameTick();
  // orientation = turn x orientation; 9600.
  void TurnBy(const TMatrix3& turn);
  // A turn about (0, 0, -1) of the ship's frame; 9600.
  void TurnAboutVertical(double radians);
  void ChangeSpeed(bool accelerate);
  double GetSpeed() const { return fSpeed; }
  void SetSpeed(double auPerHour) { fSpeed = auPerHour; }
  double GetThrottle() const { return fThrottle; }
  SInt32 GetThrottleState() const { return fThrottleState; }
  // log10(speed + 1) / log10(maximum speed), within 0 to 1.
  double GetSpeedFraction() const;
  double GetThrottleFraction(bool& accelerating) const;
  SInt32 GetTurnCounter(SInt32 channel) const { return fCounters[channel]; }
  const TMatrix3& GetTurn(SInt32 channel) const { return fTurns[channel]; }
  void ToggleJoystickAxes() { fShowJoystickAxes = !fShowJoystickAxes; }
  bool ShowsJoystickAxes() const { return fShowJoystickAxes; }
  // Reloads the program-wide controls.
  void LoadControls();
  const TJoystick& GetJoystick() const { return fJoystick; }

  // The scene's keys while the location is a spaceship: 'H' the situation's cockpit display,
  // 'S' the cockpit help, the backquote the joystick axes. Answers whether the key was one.
  bool HandleCockpitKey(char key);

  FourCharCode GetClassID() const override { return kClassID; }
  TLocation* Clone() const override { return new TSpaceShipLocation(*this); }
  bool MatchesStoredKind(const TValueList& list) const override;
  void DrawOverlay(TScene* scene, QDPoint& textPoint) override;
  void GetName(LString& out, bool quick) override;
  void SetSituation(TSituation* situation) override;
  void OnMessage(const TMessage& message) override;
  void UpdateOrientation() override {}
  SInt16 GetEditorID() const override { return 2035; }

  // Turn channels.
  enum : SInt32 { kYaw = 0, kPitch = 1, kRoll = 2 };

 private:
  void RestartStamps();
  void BuildStepRotations();
  void StepChannel(SInt32 channel, bool plus, bool minus);
  void DrawLadders(const QDRect& box);
  void DrawReadOuts(TScene* scene, const QDRect& box, QDPoint& textPoint);
  void DrawHelp(TScene* scene);
  void DrawTargets(TScene* scene, const QDRect& box);
  void DrawGauges(const QDRect& box);

  TOpenGLTexture fSpeedBar, fGaugeFrame, fThrottleBar, fThrottleBarAccelerating;
  double fSpeed = 0;
  double fThrottle = 0;
  SInt32 fThrottleState = kIdle;
  TJoystick fJoystick;
  double fDateStamp = 0;
  double fClockStamp = 0;
  double fLastInputTime = 0;
  TMatrix3 fTurns[3];
  // Yaw +, yaw -, pitch +, pitch -, roll +, roll -.
  TMatrix3 fSteps[6];
  SInt32 fCounters[3] = {0, 0, 0};
  LStr255 fHelpTitle, fHelpLines[8], fJoystickLabel, fJoystickPresent, fJoystickAbsent;
  bool fShowJoystickAxes = false;
};

// What the scene asks of a spaceship location (nothing for another kind or no situation):
// before the layers of a frame, Move while the time is stopped, then FrameTick; the cockpit
// keys through HandleCockpitKey.
void SpaceShipFrameStart(TSituation* situation);
bool HandleSpaceShipKey(TSituation* situation, char key);

// Registers 'SpLo'.
void RegisterSpaceShipLocationClass();
