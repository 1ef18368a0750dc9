#include "widgets/TUnit.h"

#include <cmath>

#include "utilities/TValueList.h"

TUnit::~TUnit() = default;

LStr255 TUnit::MakeKey(const LString& prefix, SInt16 index, const LString& suffix) {
  LStr255 key(prefix);
  key += TValueList::KeyAt(kUnitKeysListID, index);
  key += suffix;
  return key;
}

bool TUnit::ReadFromValueList(const TValueList& list, const LString& prefix,
                              const LString& suffix) {
  double value = 0;
  bool valueRead = list.GetDouble(MakeKey(prefix, kUnitValueKey, suffix), value);
  // An infinite size is no size: it would make the quantity's arithmetic undefined.
  valueRead = valueRead && std::isfinite(value);
  if (valueRead) fValue = value;
  const bool nameRead = list.GetString(MakeKey(prefix, kUnitNameKey, suffix), fName);
  return valueRead && nameRead;
}

bool TUnit::WriteToValueList(TValueList& list, const LString& prefix, const LString& suffix) const {
  const LStr255 valueKey = MakeKey(prefix, kUnitValueKey, suffix);
  const LStr255 nameKey = MakeKey(prefix, kUnitNameKey, suffix);
  list.SetDouble(valueKey, fValue, true, 18, false);
  list.SetString(nameKey, fName, false);
  return list.FindPair(valueKey) && list.FindPair(nameKey);
}

namespace {
double ValueOf(const void* item) {
  const TUnit* unit = *static_cast<const TUnit* const*>(item);
  return unit ? unit->GetValue() : 0;
}
}  // namespace

SInt32 TUnitComparator::CompareItems(const void* itemA, const void* itemB, SInt32, SInt32) const {
  const double a = ValueOf(itemA);
  const double b = ValueOf(itemB);
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

bool TUnitComparator::ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA,
                                 SInt32 sizeB) const {
  return CompareItems(itemA, itemB, sizeA, sizeB) == 0;
}
