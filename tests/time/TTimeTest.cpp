/*
 * Checks TTime, the instant a situation keeps. A new instant starts at Julian date 2451545.0,
 * builds its nutation and precession matrices on first request, and reuses them while the date
 * stays within 0.05 day. Each setting broadcasts kMsgTimeChanged and then kMsgTimeChangedShown,
 * with delta T already recomputed from the preference mode. Clamping setters hold the date within
 * the edition's limits. Value lists are read with the now and today words, times of day and plain
 * numbers, and written back at full precision. Stream records and info atoms are checked for their
 * form and for damaged input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TimeTestSupport.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "layers/TSituation.h"
#include "selection/TInfoAtom.h"
#include "support/TestEdition.h"
#include "utilities/CivilDateTime.h"
#include "time/DeltaT.h"
#include "time/PrecessionNutation.h"
#include "time/TLocation.h"
#include "time/TTime.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

using OrvaneTimeTest::ScriptedClock;

// 2024-03-09 22:30:15 UTC.
constexpr std::int64_t kScriptedNow = 1710023415;

// Each broadcast with the date and delta T the instant held when it came.
struct Recorder : LListener {
  struct Entry {
    SInt32 number;
    double julianDate;
    double deltaT;
  };
  // Set before subscribing; each message reads the date and delta T through it at the moment of
  // broadcast, which shows whether delta T was updated before the notification.
  TTime* time = nullptr;
  std::vector<Entry> entries;
  void OnMessage(const TMessage& message) override {
    entries.push_back({message.GetMessageNumber(), time->GetJulianDate(), time->GetDeltaT()});
  }
};

// Records the date it sees from inside the setter, and the flow reference afterwards.
struct ProbeTime : TTime {
  std::vector<double> seen;
  // Records fJulianDate each time the hook runs; the protected fields are read directly.
  void OnTimeSet() override { seen.push_back(fJulianDate); }
  double FlowReferenceDate() const { return fFlowReferenceDate; }
};

struct Instant : ::testing::Test {
  // Date limits and delta T preferences are global, so they are reset before and after each test
  // to keep one test's settings out of the next.
  void SetUp() override {
    OrvaneTimeTest::OpenProgramResources();
    OrvaneTest::TestEdition().SetDateLimits(0.0, 5373484.5);
    CurrentPreferences().fDeltaTMode = 0;
    CurrentPreferences().fDeltaTUserSeconds = 63.8;
  }
  void TearDown() override {
    OrvaneTest::TestEdition().SetDateLimits(0.0, 5373484.5);
    CurrentPreferences().fDeltaTMode = 0;
    CurrentPreferences().fDeltaTUserSeconds = 63.8;
  }
};

bool SameMatrix(const TMatrix3& a, const TMatrix3& b) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (a.m[i][j] != b.m[i][j]) return false;
  return true;
}

TEST_F(Instant, NewInstantComputesItsMatricesOnFirstRequest) {
  TTime time;
  EXPECT_EQ(time.GetClassID(), FourCharCode('Time'));
  // A default instant sits at 2451545.0, so its Universal Time centuries are 0.
  EXPECT_EQ(time.GetJulianDate(), 2451545.0);
  EXPECT_EQ(time.GetJulianCenturiesUT(), 0);

  double dpsi = 0, deps = 0;
  ComputeNutation(2451545.0, dpsi, deps);
  TMatrix3 nutation, ecliptic;
  // GetNutationMatrix returns the second matrix made here, the ecliptic one, and exact equality
  // shows it is computed by these same functions.
  MakeNutationMatrices(MeanObliquity(2451545.0), dpsi, deps, nutation, ecliptic);
  TMatrix3 out;
  time.GetNutationMatrix(out);
  EXPECT_TRUE(SameMatrix(out, ecliptic));

  // N P at J2000.0 is N itself.
  time.GetPrecessionNutationMatrix(out, false);
  EXPECT_TRUE(SameMatrix(out, nutation));
}

TEST_F(Instant, EverySettingBroadcastsBothMessagesWithDeltaTInPlace) {
  ProbeTime time;
  Recorder recorder;
  recorder.time = &time;
  time.Subscribe(&recorder);
  const double jd = 2460000.25;
  time.SetJulianDate(jd, true);
  // Setting the same date again still broadcasts, since duplicates are not suppressed, which gives
  // four entries.
  time.SetJulianDate(jd, true);

  // Delta T is kept in days: under mode 0 it is the Espenak–Meeus seconds divided by 86400.
  const double deltaT = DeltaTEspenakMeeus(jd) / 86400;
  ASSERT_EQ(recorder.entries.size(), 4u);
  const SInt32 expected[] = {kMsgTimeChanged, kMsgTimeChangedShown, kMsgTimeChanged,
                             kMsgTimeChangedShown};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(recorder.entries[i].number, expected[i]) << i;
    EXPECT_EQ(recorder.entries[i].julianDate, jd) << i;
    EXPECT_EQ(recorder.entries[i].deltaT, deltaT) << i;
  }
  // The hook runs inside the setter, with the new date in place.
  EXPECT_EQ(time.seen, (std::vector<double>{jd, jd}));
  // Dynamical-time centuries add delta T to the date before measuring from 2451545.0.
  EXPECT_NEAR(time.GetJulianCenturiesTT(), (jd + deltaT - 2451545.0) / 36525, 1e-15);
}

TEST_F(Instant, ClampingSetters) {
  OrvaneTest::TestEdition().SetDateLimits(2000000.5, 2600000.5);
  ProbeTime time;
  // Returns true when the date had to be clamped: 1000000 rises to the lower limit 2000000.5, a
  // date inside the range returns false, and 3e6 falls to 2600000.5.
  EXPECT_TRUE(time.SetJulianDateWithinLimits(1000000));
  EXPECT_EQ(time.GetJulianDate(), 2000000.5);
  EXPECT_FALSE(time.SetJulianDateWithinLimits(2451545.5));
  EXPECT_EQ(time.GetJulianDate(), 2451545.5);
  EXPECT_TRUE(time.SetJulianDateWithinLimits(3e6));
  EXPECT_EQ(time.GetJulianDate(), 2600000.5);
  // Clamping also moves the flow reference to the clamped date.
  EXPECT_EQ(time.FlowReferenceDate(), 2600000.5);

  // The advance of a flowing time clamps too but keeps where the flow started.
  time.SetFlowingJulianDate(1.0);
  // 1.0 is clamped up to the lower limit 2000000.5.
  EXPECT_EQ(time.GetJulianDate(), 2000000.5);
  EXPECT_EQ(time.FlowReferenceDate(), 2600000.5);

  // SetJulianDate itself takes any date.
  time.SetJulianDate(12.5, false);
  EXPECT_EQ(time.GetJulianDate(), 12.5);
}

TEST_F(Instant, JulianCenturiesOfDynamicalTime) {
  TTime time;
  const double t = 0.2412345;
  const double jdTT = t * 36525 + 2451545.0;
  // The answer is the UT date: t = 0.2412345 gives a TT date near 2460356.09 (2451545.0 +
  // 0.2412345 × 36525), minus delta T evaluated at that TT date.
  const double answer = time.SetJulianCenturiesTT(t);
  EXPECT_EQ(answer, jdTT - DeltaTEspenakMeeus(jdTT) / 86400);
  EXPECT_EQ(time.GetJulianDate(), answer);
  // Reading the centuries back adds delta T computed at the UT date, not the TT date, so the round
  // trip agrees only within 1e-9.
  EXPECT_NEAR(time.GetJulianCenturiesTT(), t, 1e-9);
}

TEST_F(Instant, DeltaTFollowsThePreferencesMode) {
  const double jd = 2451545.0;
  struct Case {
    SInt32 mode;
    double seconds;
  };
  // Mode 1 takes the user's seconds, mode 2 the legacy formula, and mode 0 or an unknown mode such
  // as 7 or -1 takes Espenak–Meeus.
  const Case cases[] = {
      {1, 50.25},
      {2, DeltaTLegacyFormula(jd)},
      {0, DeltaTEspenakMeeus(jd)},
      {7, DeltaTEspenakMeeus(jd)},
      {-1, DeltaTEspenakMeeus(jd)},
  };
  CurrentPreferences().fDeltaTUserSeconds = 50.25;
  TTime time;
  for (const Case& c : cases) {
    CurrentPreferences().fDeltaTMode = c.mode;
    // The date is set again in each case, so delta T is recomputed under the new mode.
    time.SetJulianDate(jd, true);
    EXPECT_EQ(time.GetDeltaT(), c.seconds / 86400) << "mode " << c.mode;
  }
}

TEST_F(Instant, MatricesAreKeptWithinFiveHundredthsOfADay) {
  TTime time;
  const double base = 2455000.25;
  time.SetJulianDate(base, true);
  TMatrix3 nutation, precession;
  time.GetNutationMatrix(nutation);
  time.GetPrecessionNutationMatrix(precession, true);

  // 0.05 day later (as near as a double gets): the same matrices.
  time.SetJulianDate(base + 0.05, true);
  TMatrix3 out;
  time.GetNutationMatrix(out);
  EXPECT_TRUE(SameMatrix(out, nutation));
  time.GetPrecessionNutationMatrix(out, true);
  EXPECT_TRUE(SameMatrix(out, precession));

  // A little more: both made again.
  time.SetJulianDate(base + 0.0500001, true);
  time.GetNutationMatrix(out);
  EXPECT_FALSE(SameMatrix(out, nutation));
  time.GetPrecessionNutationMatrix(out, true);
  EXPECT_FALSE(SameMatrix(out, precession));

  // The precession request also brings the nutation matrix up to date.
  TTime other;
  other.SetJulianDate(base + 3, true);
  TMatrix3 fromPrecessionFirst, direct;
  // Asking for the precession matrix first and the nutation matrix second must give the same
  // nutation matrix as a fresh instant that asks for nutation directly.
  other.GetPrecessionNutationMatrix(out, true);
  other.GetNutationMatrix(fromPrecessionFirst);
  TTime fresh;
  fresh.SetJulianDate(base + 3, true);
  fresh.GetNutationMatrix(direct);
  EXPECT_TRUE(SameMatrix(fromPrecessionFirst, direct));
}

// Value lists -------------------------------------------------------------------------------

struct ValueLists : Instant {
  void SetUp() override {
    Instant::SetUp();
    // The value-list tests depend on these resource strings; the asserts stop a test when the
    // strings cannot be loaded.
    ASSERT_GT(LStr255(kTimeKeysListID, kTimeJulianDateKey).GetLength(), 0);
    ASSERT_GT(LStr255(TValueList::kWordsListID, kTimeNowWordIndex).GetLength(), 0);
  }
  static LStr255 Word(SInt16 index) { return LStr255(TValueList::kWordsListID, index); }
  // Replaces whatever text the key held, so successive cases can reuse one list.
  void Put(SInt16 key, const LStr255& text) { list.SetStringAt(kTimeKeysListID, key, text, false); }
  // Reads the list into the situation's time with the situation being read.
  void ReadIntoSituation() {
    // The now and today words and times of day are honoured only while the situation is marked as
    // being read.
    StSituationBeingRead reading(&situation);
    situation.GetTime()->ReadFromValueList(list);
  }

  TValueList list;
  TSituation situation{nullptr};
  // Pins the clock to kScriptedNow, so now is the civil time that matches it.
  ScriptedClock clock{kScriptedNow};
  const double now = CivilFieldsToJulianDate(2024, 3, 9, 22, 30, 15);
};

TEST_F(ValueLists, NowWithDaysAdded) {
  situation.GetTime()->SetJulianDate(2451545.0, true);
  // The now word followed by a number adds that many days, which gives now + 1.5.
  Put(kTimeJulianDateKey, Word(kTimeNowWordIndex) + LStr255(" 1.5"));
  ReadIntoSituation();
  EXPECT_NEAR(situation.GetTime()->GetJulianDate(), now + 1.5, 1e-9);

  Put(kTimeJulianDateKey, Word(kTimeNowWordIndex));
  ReadIntoSituation();
  EXPECT_NEAR(situation.GetTime()->GetJulianDate(), now, 1e-9);
}

TEST_F(ValueLists, TodayIsLocalNoon) {
  Put(kTimeJulianDateKey, Word(kTimeTodayWordIndex));
  ReadIntoSituation();
  // Today means noon of the current civil day, not the current time of day.
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), CivilFieldsToJulianDate(2024, 3, 9, 12, 0, 0));
}

TEST_F(ValueLists, LocalTimeOfDayOnTheShownDate) {
  // The date shown is kept and only the time of day is replaced; the seconds left out of 7:30
  // become 0.
  situation.GetTime()->SetToNow(true);
  Put(kTimeLocalTimeOfDayKey, LStr255("7:30"));
  ReadIntoSituation();
  CivilDateTime civil;
  JulianDateToCivil(situation.GetTime()->GetJulianDate(), civil);
  EXPECT_EQ(civil.year, 2024);
  EXPECT_EQ(civil.month, 3);
  EXPECT_EQ(civil.day, 9);
  EXPECT_EQ(civil.hour, 7);
  EXPECT_EQ(civil.minute, 30);
  EXPECT_EQ(civil.second, 0);

  Put(kTimeLocalTimeOfDayKey, LStr255("18:05:09"));
  ReadIntoSituation();
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), CivilFieldsToJulianDate(2024, 3, 9, 18, 5, 9));
}

TEST_F(ValueLists, NumbersAndTextsThatAreNone) {
  TTime& time = *situation.GetTime();
  struct Case {
    const char* text;
    double expected;
  };
  // Order matters: each rejected text (abc, inf, nan) leaves the date from the case before it,
  // 2451600.25.
  const Case cases[] = {
      {"2451600.25", 2451600.25}, {"abc", 2451600.25},      {"inf", 2451600.25},
      {"nan", 2451600.25},        {"2440000.5", 2440000.5},
  };
  for (const Case& c : cases) {
    Put(kTimeJulianDateKey, LStr255(c.text));
    ReadIntoSituation();
    EXPECT_EQ(time.GetJulianDate(), c.expected) << c.text;
  }
  // A local Julian date (no time-zone offset in the stand-in location).
  Put(kTimeLocalJulianDateKey, LStr255("2450000.75"));
  ReadIntoSituation();
  EXPECT_EQ(time.GetJulianDate(), 2450000.75);
}

TEST_F(ValueLists, WithoutASituationTheWordsMeanNothing) {
  TTime time;
  time.SetJulianDate(2451000.5, true);
  Put(kTimeJulianDateKey, Word(kTimeNowWordIndex));
  Put(kTimeLocalTimeOfDayKey, LStr255("7:30"));
  // With no situation being read, the now word and the time of day are ignored and the date stays
  // 2451000.5.
  time.ReadFromValueList(list);
  EXPECT_EQ(time.GetJulianDate(), 2451000.5);
}

TEST_F(ValueLists, TheSituationsTimeEndsWithinTheLimits) {
  OrvaneTest::TestEdition().SetDateLimits(2000000.5, 2600000.5);
  Put(kTimeJulianDateKey, LStr255("99.5"));
  // A situation's time is clamped on reading, so 99.5 rises to the lower limit 2000000.5.
  ReadIntoSituation();
  EXPECT_EQ(situation.GetTime()->GetJulianDate(), 2000000.5);
}

TEST_F(ValueLists, WrittenDateReadsBack) {
  TTime time;
  time.SetJulianDate(2451545.123456789, true);
  time.WriteToValueList(list);
  LStr255 text;
  ASSERT_TRUE(list.GetStringAt(kTimeKeysListID, kTimeJulianDateKey, text));
  // The text carries more digits than the double needs, so reading it back gives the identical
  // value.
  EXPECT_EQ(text.ToStdString(), "2451545.123456789180636406");
  TTime copy;
  copy.ReadFromValueList(list);
  EXPECT_EQ(copy.GetJulianDate(), time.GetJulianDate());
}

// Streams and atoms ---------------------------------------------------------------------------

TEST_F(Instant, StreamFormReadsBack) {
  TTime time;
  time.SetJulianDate(2299160.5 + 1.0 / 3, true);
  TFastHandleStream stream(100);
  // Version 1 writes the class id and the date, 12 bytes in all: 4 for the id and 8 for the
  // double.
  time.WriteToStream(stream, 1);
  ASSERT_EQ(stream.GetLength(), 12);
  stream.Seek(0, kStreamFromStart);
  EXPECT_EQ(stream.ReadUInt32(), FourCharCode('Time'));
  const SInt32 afterId = stream.GetMarker();

  // The stream constructor starts after the id, as ReadFromStream does, so the marker is restored
  // before the second read.
  TTime fromConstructor(&stream);
  EXPECT_EQ(fromConstructor.GetJulianDate(), time.GetJulianDate());
  stream.Seek(afterId, kStreamFromStart);
  TTime read;
  read.ReadFromStream(stream, 1);
  EXPECT_EQ(read.GetJulianDate(), time.GetJulianDate());
}

TEST_F(Instant, DamagedStreamRecordsAreRefused) {
  TTime time;
  time.SetJulianDate(2451000.5, true);
  const unsigned char cut[] = {0x41, 0x42, 0x43};
  LDataStream shortStream(const_cast<unsigned char*>(cut), sizeof cut);
  try {
    // Three bytes cannot hold a date, so the read throws an LException carrying eofErr.
    time.ReadFromStream(shortStream, 1);
    ADD_FAILURE() << "a cut-off record was read";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), eofErr);
  }
  TFastHandleStream nan(100);
  nan.WriteDouble(std::numeric_limits<double>::quiet_NaN());
  nan.Seek(0, kStreamFromStart);
  // A NaN date is refused with an exception, and the earlier date is kept.
  EXPECT_THROW(time.ReadFromStream(nan, 1), LException);
  EXPECT_EQ(time.GetJulianDate(), 2451000.5);
}

TEST_F(Instant, InfoAtoms) {
  struct Case {
    bool julianDate, universalTime;
    std::vector<AtomTypeT> ids;
  };
  const Case cases[] = {
      {true, true, {kAtomUniversalTime, kAtomJulianDate}},
      {true, false, {kAtomJulianDate}},
      {false, true, {kAtomUniversalTime}},
      {false, false, {}},
  };
  TTime time;
  for (const Case& c : cases) {
    TArray<TInfoAtom*> atoms;
    // The Universal Time atom comes before the Julian date atom; each atom is in group 8, live and
    // titled from kTimeAtomTitlesListID, and the test deletes each one.
    time.AddInfoAtoms(nullptr, c.julianDate, c.universalTime, &atoms);
    std::vector<AtomTypeT> ids;
    for (SInt32 i = 1; i <= atoms.GetCount(); ++i) {
      TInfoAtom* atom = nullptr;
      ASSERT_TRUE(atoms.GetItemAt(i, atom));
      ids.push_back(atom->GetAtomType());
      EXPECT_EQ(atom->GetGroup(), 8);
      EXPECT_TRUE(atom->IsLive());
      LStr255 title;
      atom->GetTitle(title);
      const SInt16 index =
          atom->GetAtomType() == kAtomJulianDate ? kJulianDateTitleIndex : kUniversalTimeTitleIndex;
      EXPECT_EQ(title, LStr255(kTimeAtomTitlesListID, index));
      EXPECT_GT(title.GetLength(), 0);
      delete atom;
    }
    EXPECT_EQ(ids, c.ids);
  }
  // Without an array nothing is made.
  time.AddInfoAtoms(nullptr, true, true, nullptr);
}

}  // namespace
