/*
 * Works out a time step's speed scale, moves its count up or down one notch, and stores the count
 * and seconds flag next to the TUnit part in a value list. A seconds step keeps its speed as unit
 * value times count, so Decrease and Increase go through SetScaledCount to rescale it. A unit step
 * only changes its count. When a list has no seconds flag, reading relies on the unit name to
 * recognise old documents.
 */
#include "time/TTimeStep.h"

#include <cmath>
#include <cstring>

#include "utilities/TValueList.h"

namespace {

// The unit names of documents written before steps recorded whether they count seconds.
const char* const kOldUnitNames[] = {
    "seconds",      "minutes",         "hours", "days (sidereal)", "days",
    "lunar months", "sidereal months", "years", "days (solar)",    "lunar month",
};

// Matches exactly on length and bytes, so case and spacing must be the same as in the old names.
bool IsOldUnitName(const LString& name) {
  for (const char* old : kOldUnitNames) {
    const size_t length = std::strlen(old);
    if (name.GetLength() == length && std::memcmp(name.GetCharsPtr(), old, length) == 0)
      return true;
  }
  return false;
}

// Appends the suffix to an item of the unit keys list, so several steps can share one list under
// different suffixes.
LStr255 SuffixedKey(SInt16 index, const LString& suffix) {
  LStr255 key = TValueList::KeyAt(kUnitKeysListID, index);
  key += suffix;
  return key;
}

}  // namespace

TTimeStep::~TTimeStep() = default;

TTimeStep* TTimeStep::Clone() const {
  return new TTimeStep(*this);
}

bool TTimeStep::IsSameAs(const TTimeStep& other) const {
  return fValue == other.fValue && fCount == other.fCount && fName == other.fName;
}

bool TTimeStep::IsScaleName(const LString& name) {
  if (name.GetLength() == 0) return false;
  for (SInt16 index = kScaleOnesName; index <= kScaleBillionsName; ++index)
    if (name == LStr255(kTimeTextsListID, index)) return true;
  return false;
}

void TTimeStep::SetScaledCount(double x) {
  fCountsSeconds = true;
  SInt16 name;
  // Takes the largest scale not above x. For example, 2500 gives count 2.5 at 1000, and 5e12 gives
  // 5000 at a billion, which is capped to 999.
  if (x >= 1000000000) {
    fCount = std::fmin(x / 1000000000, 999);
    name = kScaleBillionsName;
    fValue = 1000000000;
  } else if (x >= 1000000) {
    fCount = x / 1000000;
    name = kScaleMillionsName;
    fValue = 1000000;
  } else if (x >= 1000) {
    fCount = x / 1000;
    name = kScaleThousandsName;
    fValue = 1000;
  } else {
    fCount = x < 1 ? 1 : x;
    name = kScaleOnesName;
    fValue = 1;
  }
  fName = LStr255(kTimeTextsListID, name);
}

void TTimeStep::Decrease() {
  if (fCountsSeconds) {
    // The speed is fValue times fCount, divided by 1.1 and then rescaled. For example, 1000 × 1
    // becomes 909.09 at scale 1.
    SetScaledCount(fCount < 1 ? 1 : fValue * fCount / 1.1);
    return;
  }
  // The thresholds (30 and 300 here, 20 and 200 in Increase) make one notch down undo one notch
  // up. For example, 20 goes up to 30 and back to 20, and 200 goes to 300 and back.
  if (fCount < 30)
    fCount -= 1;
  else if (fCount < 300)
    fCount -= 10;
  else
    fCount -= 100;
  if (fCount < 1) fCount = 1;
}

void TTimeStep::Increase() {
  if (fCountsSeconds) {
    SetScaledCount(fCount < 1 ? 1 : fValue * fCount * 1.1);
    return;
  }
  if (fCount < 20)
    fCount += 1;
  else if (fCount < 200)
    fCount += 10;
  else
    fCount += 100;
  if (fCount > 999) fCount = 999;
}

bool TTimeStep::ReadFromValueList(const TValueList& list, const LString& prefix,
                                  const LString& suffix) {
  const bool unitRead = TUnit::ReadFromValueList(list, prefix, suffix);
  // Translation of stored unit names: no translator is loaded in this program yet (the
  // application makes it at start-up), so the name stands as stored. The category is
  // (10090, kTimeUnitCategoryKey).

  double count = 0;
  // A count that is missing or not finite leaves the current count unchanged.
  const bool countRead =
      list.GetDouble(SuffixedKey(kTimeStepCountKey, suffix), count) && std::isfinite(count);
  if (countRead) fCount = count;

  bool countsSeconds = false;
  const bool flagRead = list.GetBool(SuffixedKey(kTimeStepCountsSecondsKey, suffix), countsSeconds);
  if (flagRead) {
    fCountsSeconds = countsSeconds;
    // A seconds step's unit value is raised to at least 1, which is the smallest scale.
    if (countsSeconds && fValue < 1) fValue = 1;
  } else if (unitRead && IsOldUnitName(fName)) {
    fCountsSeconds = false;
  }
  return unitRead || countRead || flagRead;
}

bool TTimeStep::WriteToValueList(TValueList& list, const LString& prefix,
                                 const LString& suffix) const {
  const bool unitWritten = TUnit::WriteToValueList(list, prefix, suffix);
  const LStr255 countKey = SuffixedKey(kTimeStepCountKey, suffix);
  const LStr255 flagKey = SuffixedKey(kTimeStepCountsSecondsKey, suffix);
  list.SetDouble(countKey, fCount, true, 18, false);
  list.SetBool(flagKey, fCountsSeconds, false);
  // Returns true only when the unit was written and both keys are found in the list afterwards.
  return unitWritten && list.FindPair(countKey) && list.FindPair(flagKey);
}
