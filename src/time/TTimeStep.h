// The amount by which running time moves. A unit step counts calendar-like units (its unit value
// is the unit's length in days) and is jumped by at intervals; a seconds step counts seconds at
// a scale of 1, 1000, a million or a billion (its unit value) and is a speed: so many seconds of
// sky time per second of real time.
#pragma once

#include "widgets/TUnit.h"

class TValueList;

// Items of string list 10090 used by the step's value-list form (the unit's own value and name
// keys are items 4 and 5, see TUnit).
enum : SInt16 {
  kTimeStepCountKey = 3,
  kTimeStepPrefixKey = 7,     // prefix of the flowing time's step keys
  kTimeUnitCategoryKey = 13,  // translation category of unit names
  kTimeStepCountsSecondsKey = 16,
};

// Items of string list 10021: the unit names and the names of the four speed scales.
enum : SInt16 {
  kTimeTextsListID = 10021,
  kSecondsUnitName = 6,
  kMinutesUnitName = 7,
  kHoursUnitName = 8,
  kSiderealDaysUnitName = 9,
  kDaysUnitName = 10,
  kLunarMonthsUnitName = 11,
  kSiderealMonthsUnitName = 12,
  kYearsUnitName = 13,
  kScaleOnesName = 44,
  kScaleThousandsName = 45,
  kScaleMillionsName = 46,
  kScaleBillionsName = 47,
};

class TTimeStep : public TUnit {
 public:
  TTimeStep() = default;
  TTimeStep(const TTimeStep& other) = default;
  TTimeStep& operator=(const TTimeStep& other) = default;
  ~TTimeStep() override;

  // The unit (TUnit, its name through the translator under (10090, 13)), the count under
  // (10090, 3) + suffix and the seconds flag under (10090, 16) + suffix. A list from before the
  // flag existed that names one of the old units makes a unit step. True when any was read.
  bool ReadFromValueList(const TValueList& list, const LString& prefix,
                         const LString& suffix) override;
  // The unit, then the count (18 decimals) and the flag ("Yes"/"No"), which carry no prefix.
  bool WriteToValueList(TValueList& list, const LString& prefix,
                        const LString& suffix) const override;
  // A new copy, owned by the caller.
  virtual TTimeStep* Clone() const;

  void Copy(const TTimeStep& other) { *this = other; }

  bool CountsSeconds() const { return fCountsSeconds; }
  void SetCountsSeconds(bool countsSeconds) { fCountsSeconds = countsSeconds; }
  double GetCount() const { return fCount; }
  void SetCount(double count) { fCount = count; }

  // Same unit value, count and name; the seconds flag is not compared.
  bool IsSameAs(const TTimeStep& other) const;
  // A seconds step for a speed in seconds per second: the largest scale not above it (the
  // count at most 999 at a billion), and count 1 for speeds below 1.
  void SetScaledCount(double secondsPerSecond);
  // One notch slower or faster: a seconds step by a factor of 1.1; a unit step by 1 (below
  // 30 going down, 20 going up), 10 (below 300, 200) or 100, kept within 1 and 999.
  void Decrease();
  void Increase();

  // Whether a name is one of the four speed scales (10021, 44 to 47).
  static bool IsScaleName(const LString& name);

 private:
  bool fCountsSeconds = false;
  double fCount = 1.0;
};
