/*
 * Tests TFlowingTime, which moves a situation's Julian date on each scene tick. It covers
 * real-time following, continuous flow at a rate per clock second, discrete steps gated by an
 * interval and by the drawn frame, date and flow limits, broadcasts, and saving to value lists and
 * to streams of both layouts. Each test gets a UTC zone and scripted clocks fixed at kNow, a scene
 * bound to the situation, and a message log subscribed to the flowing time. Between ticks,
 * clocks.Advance moves the scripted time that the next tick consumes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TimeTestSupport.h"
#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LException.h"
#include "layers/TSituation.h"
#include "scene/TScene.h"
#include "selection/TInfoLH.h"
#include "selection/TInfoLayer.h"
#include "support/MessageLog.h"
#include "support/TestEdition.h"
#include "utilities/CivilDateTime.h"
#include "time/TFlowingTime.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// 2024-03-09 22:30:15 UTC.
constexpr std::int64_t kNow = 1710023415;
// One second as a fraction of a day, the unit of Julian dates.
constexpr double kSecond = 1.0 / 86400;

using Messages = OrvaneTest::MessageLog;

struct FlowingTime : ::testing::Test {
  void SetUp() override {
    OrvaneTimeTest::OpenProgramResources();
    // The date limits and the step interval are process-wide, so SetUp and TearDown both reset
    // them for the tests that change them.
    OrvaneTest::TestEdition().SetDateLimits(0.0, 5373484.5);
    CurrentPreferences().fDiscreteStepInterval = 0;
    scene.SetSituation(&situation);
    time->Subscribe(&heard);
  }
  void TearDown() override {
    OrvaneTest::TestEdition().SetDateLimits(0.0, 5373484.5);
    CurrentPreferences().fDiscreteStepInterval = 0;
  }

  void Tick() { scene.OnTick(SEventRecord{}); }
  static TTimeStep UnitStep(double days, double count) {
    TTimeStep step;
    step.SetValue(days);
    step.SetCount(count);
    step.SetName(LStr255(kTimeTextsListID, kDaysUnitName));
    return step;
  }
  double Date() const { return time->GetJulianDate(); }

  // Members initialise in declaration order, so the zone and clocks are scripted before the
  // situation and its flowing time exist, and time is read from an already built situation.
  OrvaneTimeTest::ScopedTimeZone utc{"UTC"};
  OrvaneTimeTest::ScriptedClocks clocks{kNow};
  TSituation situation{nullptr};
  TScene scene;
  TFlowingTime* time = situation.GetFlowingTime();
  Messages heard;
};

TEST_F(FlowingTime, StartsWithThePreferencesStepAndFlow) {
  TFlowingTime fresh;
  EXPECT_TRUE(fresh.GetTimeStep().IsSameAs(CurrentPreferences().fDefaultTimeStep));
  EXPECT_EQ(fresh.GetFlowMode(), CurrentPreferences().fTimeFlowSetting);
  EXPECT_EQ(fresh.GetClassID(), FourCharCode('FlTi'));
  // A fresh flow steps one minute, in days, and its next and previous step times lie one step
  // either side, two minutes apart.
  EXPECT_DOUBLE_EQ(fresh.GetStepInDays(), 1.0 / 1440);
  EXPECT_NEAR(fresh.GetNextStepTime() - fresh.GetPreviousStepTime(), 2.0 / 1440, 1e-9);
}

TEST_F(FlowingTime, RealTimeKeepsStepWithTheClock) {
  time->SetToNow(true);
  EXPECT_TRUE(time->IsRealTime());
  EXPECT_TRUE(time->IsInSync());
  const double start = Date();
  clocks.Advance(2);
  Tick();
  EXPECT_NEAR(Date(), start + 2 * kSecond, 1e-9);
  EXPECT_TRUE(time->IsInSync());
  // Held up for longer than half a second, real time catches up instead of restarting.
  clocks.Advance(5);
  Tick();
  // 2 s plus 5 s puts the date 7 s past the start, level with the clock.
  EXPECT_NEAR(Date(), start + 7 * kSecond, 1e-9);

  TValueList saved;
  time->WriteToValueList(saved);
  LStr255 text;
  ASSERT_TRUE(saved.GetStringAt(kTimeKeysListID, kTimeJulianDateKey, text));
  // While in sync the date is saved as the word for now, not as a number. Once moved 10 s off the
  // clock, the number is saved.
  EXPECT_EQ(text, LStr255(TValueList::kWordsListID, kTimeNowWordIndex));

  time->SetJulianDate(Date() + 10 * kSecond);
  EXPECT_FALSE(time->IsInSync());
  time->WriteToValueList(saved);
  ASSERT_TRUE(saved.GetStringAt(kTimeKeysListID, kTimeJulianDateKey, text));
  EXPECT_NEAR(text.ToDouble(), Date(), 1e-9);
}

TEST_F(FlowingTime, ModeAndStepChangesAreBroadcastOnce) {
  time->SetFlowMode(kFlowStopped);
  heard.Clear();
  // Setting the mode it already has sends nothing, which is why the log is cleared after the first
  // set.
  time->SetFlowMode(kFlowStopped);
  EXPECT_EQ(heard.Count(kMsgFlowModeChanged), 0);
  time->SetFlowMode(kFlowBackward);
  EXPECT_EQ(heard.Count(kMsgFlowModeChanged), 1);
  time->SetTimeStep(UnitStep(1, 2));
  EXPECT_EQ(heard.Count(kMsgTimeStepChanged), 1);
  heard.Clear();
  // Switching to a seconds step with the flag true sends the flow-mode change before the step
  // change.
  time->SetStepSeconds(1, true);
  EXPECT_EQ(heard.numbers, (std::vector<SInt32>{kMsgFlowModeChanged, kMsgTimeStepChanged}));
}

TEST_F(FlowingTime, ContinuousFlowRestartsAfterAHoldAndLooksAhead) {
  time->SetJulianDate(2460000.5);
  // 3600 s of flow per clock second: 0.1 s of clock moves the date 360 s.
  time->SetStepSeconds(3600, true);
  clocks.Advance(0.1);
  Tick();
  EXPECT_NEAR(Date(), 2460000.5 + 360 * kSecond, 1e-9);

  const double shown = Date();
  clocks.Advance(0.7);
  Tick();
  EXPECT_EQ(Date(), shown);  // restarted from the date shown, no jump
  clocks.Advance(0.1);
  Tick();
  EXPECT_NEAR(Date(), shown + 360 * kSecond, 1e-9);

  // A last frame above 1/60 s looks ahead by two sixtieths; backward flow runs back.
  scene.FrameDrawn(20);
  time->SetFlowMode(kFlowBackward);
  const double back = Date();
  clocks.Advance(0.1);
  Tick();
  // 0.1 s elapsed plus the two-sixtieths look-ahead, at 3600 s per second run backward, moves the
  // date back 480 s.
  EXPECT_NEAR(Date(), back - (0.1 + 2.0 / 60) * 3600 * kSecond, 1e-9);

  // A clock that went back moves nothing.
  const double before = Date();
  clocks.AdvanceCounterOnly(-1);
  Tick();
  EXPECT_EQ(Date(), before);
}

TEST_F(FlowingTime, MovieFramesMoveByAThirtiethOfASecondOfFlow) {
  time->SetJulianDate(2460000.5);
  time->SetStepSeconds(3600, true);
  // While recording, each tick moves 1/30 s of flow whatever the clock did: 3600 / 30 = 120 s per
  // frame.
  scene.SetRecordingMovie(true);
  for (int frame = 1; frame <= 3; ++frame) {
    clocks.Advance(0.25);
    Tick();
    EXPECT_NEAR(Date(), 2460000.5 + frame * 120 * kSecond, 1e-9);
  }
}

TEST_F(FlowingTime, StepsWaitForTheIntervalAndTheDrawnFrame) {
  CurrentPreferences().fDiscreteStepInterval = 30;  // half a second
  time->SetJulianDate(2460000.5);
  time->SetTimeStep(UnitStep(1, 1));
  time->SetFlowMode(kFlowForward);
  // 0.4 s is short of the interval, so there is no step. The next 0.1001 s passes it, and one
  // whole-day step is taken.
  clocks.Advance(0.4);
  Tick();
  EXPECT_EQ(Date(), 2460000.5);
  clocks.Advance(0.1001);
  Tick();
  EXPECT_EQ(Date(), 2460001.5);
  // After a redraw request, the next step waits for FrameDrawn even with the interval passed, so
  // steps never run ahead of drawing.
  scene.RequestRedraw();
  clocks.Advance(0.6);
  Tick();
  EXPECT_EQ(Date(), 2460001.5);  // the last step is not drawn yet
  scene.FrameDrawn(10);
  Tick();
  EXPECT_EQ(Date(), 2460002.5);
  time->SetFlowMode(kFlowStopped);
  clocks.Advance(1);
  Tick();
  EXPECT_EQ(Date(), 2460002.5);
}

TEST_F(FlowingTime, FlowStaysAtTheLatestDateAndStopsAtTheFlowLimit) {
  // A step of 1e9 s is clamped to the latest date, one day past the start, and flow stays forward
  // instead of stopping.
  OrvaneTest::TestEdition().SetDateLimits(0.0, 2460001.5);
  time->SetJulianDate(2460000.5);
  time->SetStepSeconds(1e9, true);
  clocks.Advance(0.2);
  Tick();
  EXPECT_EQ(Date(), 2460001.5);
  clocks.Advance(0.2);
  Tick();
  EXPECT_EQ(Date(), 2460001.5);
  EXPECT_EQ(time->GetFlowMode(), kFlowForward);

  OrvaneTest::TestEdition().SetDateLimits(0.0, 5373484.5);
  // With 0.75-day steps the first tick lands 0.75 day in. The second reaches 1.5 days, past the
  // span of 1, so flow stops after it and sends one limit message. A further tick moves nothing.
  situation.SetFlowLimit(kFlowLimitSpan, 1);
  time->SetJulianDate(2460000.5);
  time->SetTimeStep(UnitStep(0.75, 1));
  heard.Clear();
  Tick();
  EXPECT_EQ(Date(), 2460001.25);
  EXPECT_EQ(time->GetFlowMode(), kFlowForward);
  Tick();
  EXPECT_EQ(Date(), 2460002.0);
  EXPECT_EQ(time->GetFlowMode(), kFlowStopped);
  EXPECT_EQ(heard.Count(kMsgFlowLimitReached), 1);
  Tick();
  EXPECT_EQ(Date(), 2460002.0);
}

TEST_F(FlowingTime, ValueListsCarryStepAndFlow) {
  time->SetJulianDate(2460000.5);
  time->SetTimeStep(UnitStep(1, 3));
  time->SetFlowMode(kFlowBackward);
  TValueList list;
  time->WriteToValueList(list);

  TFlowingTime other;
  Messages otherHeard;
  other.Subscribe(&otherHeard);
  other.ReadFromValueList(list);
  EXPECT_EQ(other.GetJulianDate(), 2460000.5);
  EXPECT_TRUE(other.GetTimeStep().IsSameAs(time->GetTimeStep()));
  EXPECT_FALSE(other.GetTimeStep().CountsSeconds());
  EXPECT_EQ(other.GetFlowMode(), kFlowBackward);
  ASSERT_EQ(otherHeard.Count(kMsgTimeStepChanged), 1);
  EXPECT_EQ(otherHeard.params.back(), 1);

  TValueList realTime;
  realTime.SetShortAt(kTimeKeysListID, kTimeFlowModeKey, kFlowRealTime, false);
  other.ReadFromValueList(realTime);
  EXPECT_TRUE(other.IsRealTime());

  TValueList nonsense;
  // An unknown mode number falls back to forward.
  nonsense.SetShortAt(kTimeKeysListID, kTimeFlowModeKey, 9, false);
  other.ReadFromValueList(nonsense);
  EXPECT_EQ(other.GetFlowMode(), kFlowForward);
}

// The bytes of the older flow layout (stream versions up to 20).
TFastHandleStream* OldFlow(double julianDate, bool realTime, SInt32 count, SInt8 unit,
                           double direction) {
  // Writes the fields in the order the version-20 reader takes them: date, real-time byte, a
  // double written as 0, count, unit code and direction, then rewinds to the date.
  auto* stream = new TFastHandleStream(100);
  stream->WriteDouble(julianDate);
  stream->WriteUInt8(realTime ? 1 : 0);
  stream->WriteDouble(0);
  stream->WriteInt32(count);
  stream->WriteInt8(unit);
  stream->WriteDouble(direction);
  stream->Seek(0, kStreamFromStart);
  return stream;
}

TEST_F(FlowingTime, StreamsOfBothLayouts) {
  {
    std::unique_ptr<TFastHandleStream> stream(OldFlow(2451000.5, false, 2, 4, 1));
    // In the old layout, unit code 4 reads as sidereal days with their length in days, and
    // direction 1 as forward. Unknown unit 42 falls back to minutes and direction 0.5 to stopped.
    time->ReadFromStream(*stream, 20);
    EXPECT_EQ(Date(), 2451000.5);
    EXPECT_EQ(time->GetTimeStep().GetCount(), 2);
    EXPECT_EQ(time->GetTimeStep().GetValue(), 0.9972695601851852);
    EXPECT_EQ(time->GetTimeStep().GetName(), LStr255(kTimeTextsListID, kSiderealDaysUnitName));
    EXPECT_FALSE(time->GetTimeStep().CountsSeconds());
    EXPECT_EQ(time->GetFlowMode(), kFlowForward);
    std::unique_ptr<TFastHandleStream> unknown(OldFlow(2451000.5, false, 1, 42, 0.5));
    time->ReadFromStream(*unknown, 20);
    EXPECT_EQ(time->GetTimeStep().GetName(), LStr255(kTimeTextsListID, kMinutesUnitName));
    EXPECT_EQ(time->GetFlowMode(), kFlowStopped);
    std::unique_ptr<TFastHandleStream> live(OldFlow(2451000.5, true, 1, 5, 0));
    time->ReadFromStream(*live, 20);
    EXPECT_TRUE(time->IsRealTime());
  }

  // Version 21 and later: a unit step and a speed both read back as written.
  for (const bool speed : {false, true}) {
    SCOPED_TRACE(speed ? "seconds step" : "unit step");
    time->SetJulianDate(2460000.25);
    if (speed)
      time->SetStepSeconds(3600, false);
    else
      time->SetTimeStep(UnitStep(1, 3));
    time->SetFlowMode(kFlowBackward);
    TFastHandleStream stream(100);
    time->WriteToStream(stream, kCurrentDocumentStreamVersion);
    stream.Seek(4, kStreamFromStart);  // the class id is read by whoever makes the object
    // The read version is set only around the constructor and restored at once, so later reads see
    // the current version.
    SetDocumentReadVersion(21);
    TFlowingTime read(&stream);
    SetDocumentReadVersion(kCurrentDocumentStreamVersion);
    EXPECT_EQ(read.GetJulianDate(), 2460000.25);
    EXPECT_TRUE(read.GetTimeStep().IsSameAs(time->GetTimeStep()));
    EXPECT_EQ(read.GetTimeStep().CountsSeconds(), speed);
    EXPECT_EQ(read.GetFlowMode(), kFlowBackward);
  }

  // A record cut short or holding no number changes nothing.
  time->SetJulianDate(2460000.5);
  time->SetTimeStep(UnitStep(1, 3));
  TFastHandleStream whole(100);
  time->WriteToStream(whole, 33);
  // Each cut drops the class id and ends the record early: after the date, after two more doubles,
  // or one byte short. Every such read throws and leaves date and step as they were.
  for (SInt32 cut : {4 + 8, 4 + 8 + 16, whole.GetLength() - 1}) {
    SCOPED_TRACE(cut);
    TFastHandleStream shorter(100);
    shorter.WriteBuffer(*whole.GetDataHandle() + 4, cut - 4);
    shorter.Seek(0, kStreamFromStart);
    TFlowingTime other;
    other.SetJulianDate(2440000.5);
    EXPECT_THROW(other.ReadFromStream(shorter, 33), LException);
    EXPECT_EQ(other.GetJulianDate(), 2440000.5);
    EXPECT_TRUE(other.GetTimeStep().IsSameAs(CurrentPreferences().fDefaultTimeStep));
  }
  // A NaN where a number is due makes the read throw. The count stays 3 because time already held
  // a step of count 3.
  TFastHandleStream nan(100);
  nan.WriteDouble(2460000.5);
  nan.WriteDouble(std::nan(""));
  nan.WriteDouble(1);
  nan.WritePString(LStr255("days"));
  nan.WriteInt16(3);
  nan.Seek(0, kStreamFromStart);
  EXPECT_THROW(time->ReadFromStream(nan, 33), LException);
  EXPECT_EQ(time->GetTimeStep().GetCount(), 3);
}

TEST_F(FlowingTime, OverlayLinesOfTheInstant) {
  TInfoLH handler;
  // @1 takes the Julian date to five decimals and @2 delta T in seconds, as the expected text
  // below shows.
  handler.fUniversalTimeTemplate = "UT: YYYY-MM-DD hh:mm:ss pp";
  handler.fJulianDateTemplate = "JD @1, delta T @2 s";
  TInfoLayer layer(&situation, &handler);
  time->SetJulianDate(CivilFieldsToJulianDate(2000, 1, 2, 6, 5, 4));
  time->AddInfoAtoms(&layer, true, true, nullptr);
  ASSERT_EQ(layer.GetLines().size(), 2u);
  EXPECT_EQ(layer.GetLines()[0].ToStdString(),
            "UT: 2000-01-02 06:05:04 " + LStr255(kTimeTextsListID, 3).ToStdString());
  char expected[64];
  // Delta T is held in days, so it is multiplied by 86400 to match the seconds in the template.
  std::snprintf(expected, sizeof expected, "JD %.5f, delta T %.1f s", Date(),
                time->GetDeltaT() * 86400);
  EXPECT_EQ(layer.GetLines()[1].ToStdString(), expected);
}

}  // namespace
