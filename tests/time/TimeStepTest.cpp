/*
 * Checks TTimeStep, which holds either a count of a named unit or a count of seconds times a scale
 * of 1, 1000, 1e6 or 1e9. The cases cover how a raw speed picks its scale, how Increase and
 * Decrease move the count between notches, what IsSameAs compares, and how a step is written to a
 * TValueList and read back, including lists written before the seconds flag existed. Each case
 * opens the program's resource file first, because unit names and value-list keys are looked up in
 * its lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TimeTestSupport.h"
#include "framework/core/TArray.h"
#include "time/TTimeStep.h"
#include "utilities/TValueList.h"
#include "widgets/TUnit.h"

namespace {

struct TimeStep : ::testing::Test {
  void SetUp() override { OrvaneTimeTest::OpenProgramResources(); }

  // A unit step has value 1, the days name from the time-text list, and the seconds flag left
  // unset, so the count is read as that many named units.
  static TTimeStep UnitStep(double count) {
    TTimeStep step;
    step.SetValue(1);
    step.SetName(LStr255(kTimeTextsListID, kDaysUnitName));
    step.SetCount(count);
    return step;
  }
  // A seconds step uses the value as the scale. For example, SecondsStep(3.6, 1000) stands for 3.6
  // × 1000 = 3600 seconds per second.
  static TTimeStep SecondsStep(double count, double scale) {
    TTimeStep step;
    step.SetCountsSeconds(true);
    step.SetValue(scale);
    step.SetCount(count);
    return step;
  }
  // The key prefix comes from the unit-keys list, so the tests store and look up steps under the
  // same keys the program uses.
  static LStr255 Prefix() { return TValueList::KeyAt(kUnitKeysListID, kTimeStepPrefixKey); }
};

// SetScaledCount picks the largest scale not above the speed and divides by it. A speed of 3600
// becomes 3.6 at scale 1000, and a 365-day year in seconds becomes 31.536 at scale 1e6. A speed
// below 1 becomes count 1 at scale 1, and 5e12 is held at count 999 at the top scale.
TEST_F(TimeStep, SpeedsTakeTheLargestScaleBelowThem) {
  struct Case {
    double speed, count, scale;
    SInt16 name;
  };
  const Case cases[] = {
      {0.25, 1, 1, kScaleOnesName},
      {1, 1, 1, kScaleOnesName},
      {999, 999, 1, kScaleOnesName},
      {3600, 3.6, 1000, kScaleThousandsName},
      {86400 * 365.0, 31.536, 1e6, kScaleMillionsName},
      {2e9, 2, 1e9, kScaleBillionsName},
      {5e12, 999, 1e9, kScaleBillionsName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    TTimeStep step;
    step.SetScaledCount(c.speed);
    EXPECT_TRUE(step.CountsSeconds());
    EXPECT_DOUBLE_EQ(step.GetCount(), c.count);
    EXPECT_EQ(step.GetValue(), c.scale);
    EXPECT_EQ(step.GetName(), LStr255(kTimeTextsListID, c.name));
  }
}

// Each down notch undoes the matching up notch: 19 goes up to 20 and 20 comes back down to 19.
// Unit counts stay between 1 and 999, so 999 stays at 999 going up, and 1 or 0.5 stays at or rises
// to 1 going down.
TEST_F(TimeStep, NotchesRetraceEachOther) {
  struct Case {
    double from;
    bool up;
    double to;
  };
  const Case cases[] = {{19, true, 20},    {20, true, 30},    {190, true, 200}, {200, true, 300},
                        {950, true, 999},  {999, true, 999},  {30, false, 20},  {20, false, 19},
                        {300, false, 200}, {200, false, 190}, {1, false, 1},    {0.5, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
    TTimeStep step = UnitStep(c.from);
    c.up ? step.Increase() : step.Decrease();
    EXPECT_EQ(step.GetCount(), c.to);
    EXPECT_FALSE(step.CountsSeconds());
    EXPECT_EQ(step.GetValue(), 1);
  }

  // Seconds steps move by a factor of 1.1. Count 1 at scale 1000 falls to 1000/1.1 ≈ 909.09 s/s,
  // which is below 1000, so it is re-expressed at scale 1.
  TTimeStep faster = SecondsStep(1, 1);
  faster.Increase();
  EXPECT_DOUBLE_EQ(faster.GetCount(), 1.1);
  EXPECT_EQ(faster.GetValue(), 1);
  TTimeStep slower = SecondsStep(0.5, 1);
  slower.Decrease();
  EXPECT_EQ(slower.GetCount(), 1);
  EXPECT_EQ(slower.GetValue(), 1);
  TTimeStep across = SecondsStep(1, 1000);  // 1000 s/s down to 909 s/s
  across.Decrease();
  EXPECT_DOUBLE_EQ(across.GetCount(), 1000 / 1.1);
  EXPECT_EQ(across.GetValue(), 1);
}

// Count, value and name decide sameness, and the seconds flag does not. Clone and Copy must both
// produce steps that compare the same.
TEST_F(TimeStep, SamenessIgnoresTheSecondsFlag) {
  TTimeStep a = UnitStep(3);
  TTimeStep b = a;
  b.SetCountsSeconds(true);
  EXPECT_TRUE(a.IsSameAs(b));
  b.SetCount(4);
  EXPECT_FALSE(a.IsSameAs(b));
  b = a;
  b.SetName(LStr255("hours"));
  EXPECT_FALSE(a.IsSameAs(b));
  std::unique_ptr<TTimeStep> clone(b.Clone());
  EXPECT_TRUE(clone->IsSameAs(b));
  TTimeStep copy;
  copy.Copy(b);
  EXPECT_TRUE(copy.IsSameAs(b));
}

TEST_F(TimeStep, ValueListsKeepTheStepAndReadOlderOnes) {
  TTimeStep written = SecondsStep(3.6, 1000);
  written.SetName(LStr255(kTimeTextsListID, kScaleThousandsName));
  TValueList list;
  EXPECT_TRUE(written.WriteToValueList(list, Prefix(), LStr255()));
  // The read starts from a step that differs in every compared field, so success shows the read
  // overwrote all of them.
  TTimeStep read = UnitStep(1);
  EXPECT_TRUE(read.ReadFromValueList(list, Prefix(), LStr255()));
  EXPECT_TRUE(read.IsSameAs(written));
  EXPECT_TRUE(read.CountsSeconds());

  // Before the flag key: an old unit name makes a unit step.
  TValueList old;
  old.SetString(TUnit::MakeKey(Prefix(), kUnitValueKey, LStr255()), LStr255("0.0416666666"), false);
  old.SetString(TUnit::MakeKey(Prefix(), kUnitNameKey, LStr255()), LStr255("hours"), false);
  old.SetStringAt(kUnitKeysListID, kTimeStepCountKey, LStr255("2"), false);
  // The step starts with the seconds flag set, so a false flag after reading shows the old list
  // cleared it.
  TTimeStep fromOld = SecondsStep(1, 1);
  EXPECT_TRUE(fromOld.ReadFromValueList(old, Prefix(), LStr255()));
  EXPECT_FALSE(fromOld.CountsSeconds());
  EXPECT_EQ(fromOld.GetCount(), 2);
  EXPECT_EQ(fromOld.GetName(), LStr255("hours"));

  // A seconds flag lifts a unit value below 1 to scale 1; an infinite count is not read.
  TValueList flagged;
  flagged.SetString(TUnit::MakeKey(Prefix(), kUnitValueKey, LStr255()), LStr255("0.5"), false);
  flagged.SetStringAt(kUnitKeysListID, kTimeStepCountsSecondsKey, LStr255("Yes"), false);
  flagged.SetStringAt(kUnitKeysListID, kTimeStepCountKey, LStr255("inf"), false);
  // The count 7 is kept because the "inf" count is not taken, while the unit value 0.5 is still
  // raised to scale 1.
  TTimeStep lifted = UnitStep(7);
  EXPECT_TRUE(lifted.ReadFromValueList(flagged, Prefix(), LStr255()));
  EXPECT_TRUE(lifted.CountsSeconds());
  EXPECT_EQ(lifted.GetValue(), 1);
  EXPECT_EQ(lifted.GetCount(), 7);

  // Reading an empty list returns false and leaves the step exactly as it was.
  TTimeStep untouched = UnitStep(5);
  EXPECT_FALSE(untouched.ReadFromValueList(TValueList(), Prefix(), LStr255()));
  EXPECT_TRUE(untouched.IsSameAs(UnitStep(5)));
}

TEST_F(TimeStep, UnitsReadBothKeysAndSortByValue) {
  TValueList list;
  const TUnit degree(0.0174533, LStr255("1 degree"));
  EXPECT_TRUE(degree.WriteToValueList(list, LStr255("Fov"), LStr255("3")));
  TUnit read;
  EXPECT_TRUE(read.ReadFromValueList(list, LStr255("Fov"), LStr255("3")));
  EXPECT_EQ(read.GetValue(), 0.0174533);
  EXPECT_EQ(read.GetName(), LStr255("1 degree"));
  TUnit missing;
  EXPECT_FALSE(missing.ReadFromValueList(list, LStr255("Fov"), LStr255("4")));

  TArray<TUnit*> units(new TUnitComparator, false);
  TUnit big(2, LStr255("b")), small(0.5, LStr255("s")), middle(1, LStr255("m"));
  for (TUnit* unit : {&big, &small, &middle}) units.Append(unit);
  units.SortItems();
  ASSERT_EQ(units.GetCount(), 3);
  EXPECT_EQ(units.ItemAt(1), &small);
  EXPECT_EQ(units.ItemAt(2), &middle);
  EXPECT_EQ(units.ItemAt(3), &big);
}

}  // namespace
