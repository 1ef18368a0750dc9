/*
 * Stores a named unit as a value and a name in a value list, under keys built from a prefix, an
 * item of string list 10090 and a suffix, and keeps the shared field-of-view units. LoadFOVUnits
 * frees the global array and reads units numbered from the stored count down to 1. When none could
 * be read it falls back to built-in defaults, then sorts ascending by value through
 * TUnitComparator. SaveFOVUnits writes them back so the first (smallest) item gets the largest
 * number. The array owns its units and ClearFOVUnits deletes them.
 */
#include "widgets/TUnit.h"

#include <cmath>
#include <string>

#include "application/TProduct.h"
#include "utilities/TValueList.h"
#include "utilities/UFormatAngles.h"

TUnit::~TUnit() = default;

// Joined in order, e.g. the prefix, item 4 of list 10090, then a suffix such as "3".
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
  // A missing or infinite value leaves fValue unchanged, but the name is still read.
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
  // The array stores TUnit pointers, so each item arrives as a pointer to a pointer; a null unit
  // sorts as value 0.
  const TUnit* unit = *static_cast<const TUnit* const*>(item);
  return unit ? unit->GetValue() : 0;
}
}  // namespace

SInt32 TUnitComparator::CompareItems(const void* itemA, const void* itemB, SInt32, SInt32) const {
  const double a = ValueOf(itemA);
  const double b = ValueOf(itemB);
  // A NaN is neither less nor greater than anything, so it compares equal.
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

bool TUnitComparator::ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA,
                                 SInt32 sizeB) const {
  return CompareItems(itemA, itemB, sizeA, sizeB) == 0;
}

// Field-of-view units ---------------------------------------------------------------------

TArray<TUnit*> gFOVUnits;
UInt8 gShowFOVIndicators = 0;

namespace {

constexpr SInt16 kPreferenceKeys = 10108;
constexpr SInt16 kShowIndicatorsKey = 10;
// Radians per arcminute: pi over 180 * 60.
constexpr double kArcminute = M_PI / 10800;

LStr255 FOVPrefix() {
  return TValueList::KeyAt(kUnitKeysListID, kFOVUnitPrefixKey);
}

void SortFOVUnits() {
  gFOVUnits.SetComparator(new TUnitComparator, true);
  gFOVUnits.SortItems();
}

}  // namespace

void AddFOVUnit(double value) {
  LStr255 name;
  FormatAngleLargestUnit(value, name, true);
  gFOVUnits.Append(new TUnit(value, name));
}

void ClearFOVUnits() {
  // Items are numbered from 1; each owned unit is deleted before the array is emptied.
  for (SInt32 i = 1; i <= gFOVUnits.GetCount(); ++i) delete gFOVUnits.ItemAt(i);
  gFOVUnits.RemoveItemsAfter(0);
}

namespace {
// Frees the units before the list itself goes at exit.
struct FOVUnitsRelease {
  ~FOVUnitsRelease() { ClearFOVUnits(); }
} sFOVUnitsRelease;
}  // namespace

void LoadFOVUnits(const TValueList& list) {
  bool show = false;
  // The flag changes only when the preference is present.
  if (list.GetBoolAt(kPreferenceKeys, kShowIndicatorsKey, show)) gShowFOVIndicators = show ? 1 : 0;
  // Earlier units are freed first, so reloading neither leaks nor duplicates them.
  ClearFOVUnits();
  SInt32 count = 0;
  // count stays 0 when the key is missing, so the loop is skipped and the defaults apply.
  list.GetLongAt(kUnitKeysListID, kFOVUnitCountKey, count);
  // Reads from the highest number down, the reverse of SaveFOVUnits' numbering, so the saved order
  // comes back; a unit that fails to read is deleted.
  for (SInt32 n = count; n >= 1; --n) {
    auto* unit = new TUnit;
    if (unit->ReadFromValueList(list, FOVPrefix(), LStr255(std::to_string(n).c_str())))
      gFOVUnits.Append(unit);
    else
      delete unit;
  }
  // Default sizes in radians: 90 degrees is 90 * 60 arcminutes, which is pi / 2. The last two
  // defaults are 30 and 15 arcminutes.
  if (gFOVUnits.GetCount() == 0) {
    const TProduct* product = TProduct::GetProduct(false);
    if (product && product->ShowsFieldPopupExtras())
      for (double degrees : {180.0, 120.0}) AddFOVUnit(degrees * 60 * kArcminute);
    for (double degrees : {90.0, 60.0, 30.0, 15.0, 10.0, 7.0, 5.0, 3.0, 1.0})
      AddFOVUnit(degrees * 60 * kArcminute);
    AddFOVUnit(30 * kArcminute);
    AddFOVUnit(15 * kArcminute);
  }
  // Sorting after the appends leaves the list ascending whichever source filled it.
  SortFOVUnits();
}

void SaveFOVUnits(TValueList& list) {
  list.SetBoolAt(kPreferenceKeys, kShowIndicatorsKey, gShowFOVIndicators != 0, false);
  const SInt32 count = gFOVUnits.GetCount();
  list.SetLongAt(kUnitKeysListID, kFOVUnitCountKey, count, false);
  // With 3 units, items 1, 2 and 3 get suffixes 3, 2 and 1, so loading 3 down to 1 appends them in
  // the same order.
  for (SInt32 i = 1; i <= count; ++i)
    gFOVUnits.ItemAt(i)->WriteToValueList(list, FOVPrefix(),
                                          LStr255(std::to_string(count + 1 - i).c_str()));
}
