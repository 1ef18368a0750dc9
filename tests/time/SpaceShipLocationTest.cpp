// The spaceship: the turn channels and the throttle driven by scripted keys and a recorded
// joystick, the speed changes, moving with the time or the real clock, the controls file, the
// cockpit keys and the saved forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "application/TOrvaneDoc.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/AppFolder.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/winmm/JoystickStream.h"
#include "platform/winmm/MMJoystick.h"
#include "scene/TLocalizer.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "time/TSpaceShipLocation.h"
#include "time/TTime.h"
#include "time/TimeTestSupport.h"
#include "time/USpaceShipControls.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

constexpr double kTick = 0.03;  // seconds between input ticks, above the 0.025 s minimum

// Each test starts from the default controls and no joystick, with no key held.
class SpaceShip : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvaneTimeTest::OpenProgramResources();
    fJoystickFolder = OrvaneTest::MakeTempDir("ship-joystick");
    PlatformSetJoystickFolder(fJoystickFolder);
    PlatformClearKeyStates();
    LoadSpaceShipControls();
  }
  void TearDown() override {
    PlatformClearKeyStates();
    PlatformSetJoystickFolder("/nonexistent");
  }
  // One tick after the minimum pause.
  void Tick(TSpaceShipLocation& ship) {
    fClocks.Advance(kTick);
    ship.FlyStep();
  }
  static double Change(double throttle) { return 0.01 + 0.00025 * throttle; }

  OrvaneTimeTest::ScriptedClocks fClocks{1700000000};
  std::string fJoystickFolder;
};

TEST_F(SpaceShip, HeldYawTurnsUpToThirtyStepsAndUnwindsToTheIdentity) {
  TSpaceShipLocation ship;
  PlatformSetKeyState(VK_NUMPAD4, true);
  for (int i = 0; i < 40; ++i) Tick(ship);
  EXPECT_EQ(ship.GetTurnCounter(TSpaceShipLocation::kYaw), 30);
  // 30 steps of 0.1 degree: the ship now turns 3 degrees a tick about its z axis.
  const TMatrix3 full = TMatrix3::MakeAxisRotation(30 * 10 * M_PI / 18000, 0);
  EXPECT_TRUE(ship.GetTurn(TSpaceShipLocation::kYaw).IsNearlyEqual(full));
  TMatrix3 turned;
  ship.GetOrientationMatrix(turned);
  EXPECT_FALSE(turned.IsNearlyEqual(TMatrix3()));

  PlatformSetKeyState(VK_NUMPAD4, false);
  for (int i = 0; i < 30; ++i) Tick(ship);
  EXPECT_EQ(ship.GetTurnCounter(TSpaceShipLocation::kYaw), 0);
  EXPECT_TRUE(ship.GetTurn(TSpaceShipLocation::kYaw).IsNearlyEqual(TMatrix3()));
  // Once unwound the orientation stays.
  ship.GetOrientationMatrix(turned);
  Tick(ship);
  TMatrix3 after;
  ship.GetOrientationMatrix(after);
  EXPECT_EQ(after, turned);
  EXPECT_EQ(ship.GetTurn(TSpaceShipLocation::kYaw), TMatrix3());

  // A tick sooner than 0.025 s after the last does nothing.
  PlatformSetKeyState(VK_LEFT, true);
  fClocks.Advance(0.01);
  ship.FlyStep();
  EXPECT_EQ(ship.GetTurnCounter(TSpaceShipLocation::kYaw), 0);
  Tick(ship);
  EXPECT_EQ(ship.GetTurnCounter(TSpaceShipLocation::kYaw), 1);
}

TEST_F(SpaceShip, EachChannelAnswersItsKeys) {
  struct Case {
    int key;
    SInt32 channel, counter;
  } cases[] = {
      {VK_NUMPAD4, TSpaceShipLocation::kYaw, 1}, {VK_NUMPAD6, TSpaceShipLocation::kYaw, -1},
      {VK_RIGHT, TSpaceShipLocation::kYaw, -1},  {VK_NUMPAD8, TSpaceShipLocation::kPitch, 1},
      {VK_UP, TSpaceShipLocation::kPitch, 1},    {VK_NUMPAD2, TSpaceShipLocation::kPitch, -1},
      {VK_DOWN, TSpaceShipLocation::kPitch, -1}, {VK_NUMPAD9, TSpaceShipLocation::kRoll, 1},
      {'W', TSpaceShipLocation::kRoll, 1},       {VK_NUMPAD7, TSpaceShipLocation::kRoll, -1},
      {'Q', TSpaceShipLocation::kRoll, -1}};
  for (const Case& c : cases) {
    TSpaceShipLocation ship;
    PlatformSetKeyState(c.key, true);
    Tick(ship);
    PlatformSetKeyState(c.key, false);
    EXPECT_EQ(ship.GetTurnCounter(c.channel), c.counter) << c.key;
  }
  // Pitch + turns by minus the pitch step about y; roll + by plus the roll step about x.
  TSpaceShipLocation ship;
  PlatformSetKeyState(VK_UP, true);
  PlatformSetKeyState('W', true);
  Tick(ship);
  EXPECT_TRUE(ship.GetTurn(TSpaceShipLocation::kPitch)
                  .IsNearlyEqual(TMatrix3::MakeAxisRotation(-10 * M_PI / 18000, 1)));
  EXPECT_TRUE(ship.GetTurn(TSpaceShipLocation::kRoll)
                  .IsNearlyEqual(TMatrix3::MakeAxisRotation(6 * M_PI / 18000, 2)));
}

TEST_F(SpaceShip, BothSpeedKeysBrakeThenAccelerateInEveryTick) {
  TSpaceShipLocation ship;
  ship.SetSpeed(2.0);
  PlatformSetKeyState('A', true);
  PlatformSetKeyState('Z', true);
  double speed = 2.0, throttle = 0;
  for (int i = 0; i < 5; ++i) {
    Tick(ship);
    speed *= 1 - 2 * Change(throttle + 1);
    speed *= 1 + Change(throttle + 2);
    throttle += 2;
    EXPECT_DOUBLE_EQ(ship.GetSpeed(), speed) << i;
    EXPECT_EQ(ship.GetThrottle(), throttle) << i;
    EXPECT_EQ(ship.GetThrottleState(), TSpaceShipLocation::kAccelerating);
  }
  EXPECT_LT(ship.GetSpeed(), 2.0);  // a net slowing
  bool accelerating = false;
  EXPECT_DOUBLE_EQ(ship.GetThrottleFraction(accelerating), 0.1);
  EXPECT_TRUE(accelerating);

  // Released, the throttle falls back two a tick.
  PlatformClearKeyStates();
  Tick(ship);
  EXPECT_EQ(ship.GetThrottle(), 8);
  EXPECT_EQ(ship.GetThrottleState(), TSpaceShipLocation::kIdle);
}

TEST_F(SpaceShip, BrakingBelowTheSlowestSpeedStopsAndAcceleratingStartsFromIt) {
  const double slowest = TSpaceShipLocation::kMinimumFlyingSpeed;
  TSpaceShipLocation ship;
  ship.SetSpeed(slowest * 1.01);  // one brake of 2c takes it below
  PlatformSetKeyState('Z', true);
  Tick(ship);
  EXPECT_EQ(ship.GetSpeed(), 0.0);
  EXPECT_EQ(ship.GetThrottleState(), TSpaceShipLocation::kBraking);
  // Stopped: the throttle rises one and falls two, staying at 0.
  EXPECT_EQ(ship.GetThrottle(), 0);
  Tick(ship);
  EXPECT_EQ(ship.GetSpeed(), 0.0);
  PlatformSetKeyState('Z', false);

  PlatformSetKeyState('A', true);
  Tick(ship);
  EXPECT_DOUBLE_EQ(ship.GetSpeed(), slowest * (1 + Change(1)));
  Tick(ship);
  EXPECT_DOUBLE_EQ(ship.GetSpeed(), slowest * (1 + Change(1)) * (1 + Change(2)));

  // The fastest speed caps acceleration; the fractions stay within 0 to 1.
  ship.SetSpeed(TSpaceShipLocation::kMaximumSpeed);
  Tick(ship);
  EXPECT_EQ(ship.GetSpeed(), TSpaceShipLocation::kMaximumSpeed);
  EXPECT_DOUBLE_EQ(ship.GetSpeedFraction(), 1.0);
  ship.SetSpeed(0);
  EXPECT_EQ(ship.GetSpeedFraction(), 0.0);
}

TEST_F(SpaceShip, FliesInRealTimeWhileTimeStopsAndBackwardsWhenItRunsBackwards) {
  TSituation situation(nullptr);
  auto* ship = new TSpaceShipLocation;
  situation.SetLocation(ship, false, false);
  ship->SetPosition(kFrameJ2000, TCartesian(1, 0, 0));
  ship->SetSpeed(2.0);  // AU per hour along the forward axis, +x
  situation.GetFlowingTime()->SetFlowMode(kFlowStopped);

  TCartesian position;
  fClocks.Advance(1800);  // half an hour of real time
  ship->Move();
  ship->GetPositionInFrame(kFrameJ2000, position);
  EXPECT_NEAR(position.x, 2.0, 1e-9);
  ship->Move();  // the stamp moved on: no further step
  ship->GetPositionInFrame(kFrameJ2000, position);
  EXPECT_NEAR(position.x, 2.0, 1e-9);

  // Running backwards, an hour back in the situation's time flies the ship back 2 AU.
  situation.GetFlowingTime()->SetFlowMode(kFlowBackward);
  fClocks.Advance(3600);  // the real clock no longer counts
  TTime* time = situation.GetTime();
  time->SetJulianDate(time->GetJulianDate() - 1.0 / 24);
  ship->GetPositionInFrame(kFrameJ2000, position);
  EXPECT_NEAR(position.x, 0.0, 1e-6);

  // Stopping again restarts the real-time stamp: the hour that passed does not count.
  fClocks.Advance(3600);
  situation.GetFlowingTime()->SetFlowMode(kFlowStopped);
  ship->Move();
  ship->GetPositionInFrame(kFrameJ2000, position);
  EXPECT_NEAR(position.x, 0.0, 1e-6);
}

TEST_F(SpaceShip, ASavedShipComesBackStandingStill) {
  TSituation situation(nullptr);
  auto* ship = new TSpaceShipLocation;
  situation.SetLocation(ship, false, false);
  ship->SetCentre(kFrameJ2000, TCartesian(1, 0, 0));
  ship->SetPosition(kFrameJ2000, TCartesian(3, 4, 5));
  ship->SetSpeed(5);
  TValueList list;
  situation.WriteToValueList(list);
  EXPECT_FALSE(ship->MatchesStoredKind(list));  // stored as a stationary location

  TSituation other(nullptr);
  other.ReadFromValueList(list, false);
  TLocation* read = other.GetLocation();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetKind(), UInt32(kLocationStationary));
  EXPECT_TRUE(read->IsSamePlace(*ship));

  // The stream form comes back through the registry as a ship, at rest.
  RegisterSpaceShipLocationClass();
  TFastHandleStream stream(512);
  ship->WriteToStream(stream, kCurrentDocumentStreamVersion);
  stream.Seek(0, kStreamFromStart);
  const FourCharCode id = stream.ReadUInt32();
  ASSERT_EQ(id, TSpaceShipLocation::kClassID);
  std::unique_ptr<TSpaceShipLocation> back(
      static_cast<TSpaceShipLocation*>(CreateRegisteredObject(id, &stream).object));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->IsSamePlace(*ship));
  EXPECT_EQ(back->GetSpeed(), 0.0);
  EXPECT_TRUE(back->HasCockpit());

  // A copy keeps the speed.
  std::unique_ptr<TLocation> clone(ship->Clone());
  EXPECT_EQ(static_cast<TSpaceShipLocation*>(clone.get())->GetSpeed(), 5.0);
}

TEST_F(SpaceShip, ControlsFileKeysAxesAndReversedDirections) {
  SSpaceShipControls controls;
  TValueList list;
  list.SetStringAt(kSpaceShipFilesList, 13, LStr255("66"), false);        // brake: 'B'
  list.SetStringAt(kSpaceShipFilesList, 18, LStr255("2nd axis"), false);  // throttle on Y
  list.SetStringAt(kSpaceShipFilesList, 22, LStr255("REVERSE"), false);
  list.SetStringAt(kSpaceShipFilesList, 19, LStr255("reverse"), false);
  list.SetStringAt(kSpaceShipFilesList, 20, LStr255("forward"), false);
  list.SetStringAt(kSpaceShipFilesList, 23, LStr255("7"), false);  // within 0 to 1
  list.SetStringAt(kSpaceShipFilesList, 24, LStr255("inf"), false);
  controls.ReadFromValueList(list);
  EXPECT_EQ(controls.brakeKey, 'B');
  EXPECT_EQ(controls.accelerateKey, 'A');  // missing keys keep their defaults
  EXPECT_EQ(controls.throttleAxis, 2);
  EXPECT_EQ(controls.throttleDirection, -1);
  EXPECT_EQ(controls.yawDirection, -1);
  EXPECT_EQ(controls.pitchDirection, 1);
  EXPECT_EQ(controls.deadZone, 1.0);
  EXPECT_EQ(controls.yawStep, 10);
  EXPECT_EQ(controls.rollStep, 6);
}

TEST_F(SpaceShip, AReversedThrottleAxisAcceleratesWhereItWouldBrake) {
  using namespace JoystickStream;
  // Z (the throttle axis) pushed forward: positive, which brakes.
  OrvaneTest::WriteFile(fJoystickFolder + "/js0", Initial(4, 0) + Axis(2, 20000));
  PlatformSetJoystickFolder(fJoystickFolder);

  // The controls file in a data folder of the test's own.
  const std::string data = OrvaneTest::MakeTempDir("ship-data");
  const std::string textures = data + "/" + LStr255(10174, 2).ToStdString();
  std::filesystem::create_directories(textures);
  if (!gAppFolder[0])
    std::snprintf(gAppFolder, sizeof gAppFolder, "%s/", OrvaneTest::MakeTempDir("ship").c_str());
  SetProgramDataFolder(data);
  ASSERT_TRUE(InitDataFolder());

  struct Case {
    const char* direction;  // none: no controls file
  } cases[] = {{nullptr}, {"reverse"}, {"REVERSE"}};
  for (const Case& c : cases) {
    const std::string file = textures + "/" + LStr255(kSpaceShipFilesList, 6).ToStdString();
    if (c.direction)
      OrvaneTest::WriteFile(file, std::string("<ValueList>\r\n<Item Key=\"ThrottleAxisDirection\" "
                                              "Value=\"") +
                                      c.direction + "\">\r\n</ValueList>\r\n");
    TSpaceShipLocation ship;  // loads the controls
    ASSERT_TRUE(ship.GetJoystick().IsPresent());
    ship.SetSpeed(1.0);
    Tick(ship);
    if (c.direction) {
      EXPECT_EQ(ship.GetThrottleState(), TSpaceShipLocation::kAccelerating) << c.direction;
      EXPECT_GT(ship.GetSpeed(), 1.0) << c.direction;
    } else {
      EXPECT_EQ(ship.GetThrottleState(), TSpaceShipLocation::kBraking);
      EXPECT_LT(ship.GetSpeed(), 1.0);
    }
  }
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  InitDataFolder();
  LoadSpaceShipControls();
}

TEST_F(SpaceShip, CockpitKeysSwitchTheDisplayTheHelpAndTheAxes) {
  TSituation situation(nullptr);
  auto* ship = new TSpaceShipLocation;
  situation.SetLocation(ship, false, false);
  const bool help = IsCockpitHelpShown();
  ASSERT_TRUE(situation.GetOptions().fShowInstruments);

  EXPECT_TRUE(HandleSpaceShipKey(&situation, 'h'));
  EXPECT_FALSE(situation.GetOptions().fShowInstruments);
  EXPECT_TRUE(HandleSpaceShipKey(&situation, 'H'));
  EXPECT_TRUE(situation.GetOptions().fShowInstruments);
  EXPECT_TRUE(HandleSpaceShipKey(&situation, 's'));
  EXPECT_NE(IsCockpitHelpShown(), help);
  EXPECT_TRUE(HandleSpaceShipKey(&situation, 'S'));
  EXPECT_EQ(IsCockpitHelpShown(), help);
  EXPECT_TRUE(HandleSpaceShipKey(&situation, '`'));
  EXPECT_TRUE(ship->ShowsJoystickAxes());
  EXPECT_FALSE(HandleSpaceShipKey(&situation, 'x'));

  // Another kind of location takes none of them.
  situation.SetLocation(new TStationaryLocation, false, false);
  EXPECT_FALSE(HandleSpaceShipKey(&situation, 'h'));
  EXPECT_TRUE(situation.GetOptions().fShowInstruments);
}

}  // namespace
