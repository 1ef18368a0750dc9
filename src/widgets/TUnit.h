// A named unit of a quantity: its size in the quantity's base measure and the text shown for it
// (field-of-view units in radians, time-step units in days or seconds).
#pragma once

#include "framework/core/LComparator.h"
#include "framework/core/LString.h"
#include "framework/core/TArray.h"

class TValueList;

// Items of string list 10090 that name a unit's entries in a value list: the key is the owner's
// prefix, the item and the owner's suffix.
enum : SInt16 {
  kUnitKeysListID = 10090,
  kUnitValueKey = 4,
  kUnitNameKey = 5,
  kFOVUnitPrefixKey = 9,
  kFOVUnitCountKey = 10,
};

class TUnit {
 public:
  TUnit() = default;
  TUnit(double value, const LString& name) : fValue(value), fName(name) {}
  TUnit(const TUnit& other) = default;
  TUnit& operator=(const TUnit& other) = default;
  virtual ~TUnit();

  // The value (a finite double) and the name under prefix + (10090, 4 or 5) + suffix, each
  // taken when present; true only when both were read.
  virtual bool ReadFromValueList(const TValueList& list, const LString& prefix,
                                 const LString& suffix);
  // The value in fixed notation with 18 decimals and the name; true only when both keys hold
  // them afterwards.
  virtual bool WriteToValueList(TValueList& list, const LString& prefix,
                                const LString& suffix) const;

  double GetValue() const { return fValue; }
  void SetValue(double value) { fValue = value; }
  void GetName(LString& out) const { out = fName; }
  const LStr255& GetName() const { return fName; }
  void SetName(const LString& name) { fName = name; }

  // prefix + item (list 10090) + suffix.
  static LStr255 MakeKey(const LString& prefix, SInt16 index, const LString& suffix);

 protected:
  double fValue = 0;
  LStr255 fName;
};

// Orders TUnit* items by value.
class TUnitComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                      SInt32 sizeB) const override;
  bool ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA, SInt32 sizeB) const override;
  LComparator* Duplicate() const override { return new TUnitComparator; }
};

// The field-of-view units the field-of-view menu offers (radians), ascending; they own their
// units. The flag says whether that menu lists the user's equipment frames too.
extern TArray<TUnit*> gFOVUnits;
extern UInt8 gShowFOVIndicators;

// A unit of that size named by its largest non-zero unit, appended.
void AddFOVUnit(double value);
// The units of the preferences (units that cannot be read are left out), else the defaults
// (180 and 120 degrees first in editions with the field pop-up extras), sorted ascending.
void LoadFOVUnits(const TValueList& list);
// The flag, the count and the units, the smallest under the largest number.
void SaveFOVUnits(TValueList& list);
// Deletes every unit.
void ClearFOVUnits();
