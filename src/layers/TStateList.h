// A set of 32-bit values with an "all" and a "none" mode, stored in the same streams and value
// lists as options.
#pragma once

#include "framework/core/TArray.h"
#include "platform/quicktime/MacTypes.h"

class LStream;
class LString;
class TValueList;

enum : SInt32 { kStateListAll = 0, kStateListNone = 1, kStateListListed = 2 };

class TStateList {
 public:
  // Mode "none", no values.
  TStateList();

  SInt32 GetMode() const { return fMode; }
  SInt32 GetCount() const { return fValues.GetCount(); }
  bool Contains(SInt32 value) const;
  // Mode "listed"; the value at its sorted place unless listed already.
  void Add(SInt32 value, bool clearFirst);
  // The value leaves; mode "none" when no value remains.
  void Remove(SInt32 value);
  void Clear();
  // Removes a value the set contains, else makes it the only one.
  void Toggle(SInt32 value);
  // The value at a 1-based index; false unless the mode is "listed" and the index exists.
  bool GetValueAt(SInt32 index, SInt32& value) const;
  void Assign(const TStateList& other);

  // Mode, count and the values, each a 32-bit word.
  void WriteToStream(LStream& stream) const;
  void ReadFromStream(LStream& stream);
  // The mode under the key, the values under key_1, key_2 ...
  void WriteToValueList(TValueList& list, const LString& key) const;
  void ReadFromValueList(const TValueList& list, const LString& key);

 private:
  SInt32 fMode = kStateListNone;
  TArray<SInt32> fValues;
};
