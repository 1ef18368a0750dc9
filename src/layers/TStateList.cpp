/*
 * Keeps a set of 32-bit values together with a mode: "all" contains every value, "none" contains
 * no value, and "listed" contains only the stored values. Add keeps the values in ascending order
 * without duplicates. Remove and Clear fall back to "none" once no values remain. Both readers
 * rebuild the set through Add, so values come back sorted and deduplicated whatever order they
 * were stored in.
 */
#include "layers/TStateList.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "utilities/TValueList.h"

namespace {

// For example, key "Layers" with index 3 gives "Layers_3".
LStr255 ValueKey(const LString& key, SInt32 index) {
  LStr255 result(key);
  result += '_';
  LStr255 number;
  number.AppendNumber(index);
  result += number;
  return result;
}

}  // namespace

TStateList::TStateList() = default;

// In "all" mode this is true even when no values are stored.
bool TStateList::Contains(SInt32 value) const {
  if (fMode == kStateListAll) return true;
  if (fMode != kStateListListed) return false;
  return fValues.IndexOf(value) != 0;
}

// Switches to "listed" even from "all", which narrows the set to the stored values. IndexOf
// returns 0 when the value is absent. The scan stops at the first item not less than the new
// value: with 2, 5 and 9 stored, adding 6 stops at index 3 and gives 2, 5, 6, 9.
void TStateList::Add(SInt32 value, bool clearFirst) {
  fMode = kStateListListed;
  if (clearFirst) fValues.RemoveAt(fValues.GetCount(), 1);
  if (fValues.IndexOf(value) != 0) return;
  SInt32 at = 1;
  const SInt32 count = fValues.GetCount();
  SInt32 item = 0;
  while (at <= count && fValues.GetItemAt(at, item) && item < value) ++at;
  fValues.InsertItemsAt(1, at, value);
}

// From "all" mode with no stored values, this leaves mode "none".
void TStateList::Remove(SInt32 value) {
  fValues.Remove(value);
  fMode = fValues.GetCount() > 0 ? kStateListListed : kStateListNone;
}

void TStateList::Clear() {
  fMode = kStateListNone;
  fValues.RemoveAt(fValues.GetCount(), 1);
}

// In "all" mode Contains is true, so Toggle removes the value, and with no stored values the mode
// becomes "none".
void TStateList::Toggle(SInt32 value) {
  if (Contains(value)) {
    Remove(value);
  } else {
    Clear();
    Add(value, false);
  }
}

bool TStateList::GetValueAt(SInt32 index, SInt32& value) const {
  if (fMode != kStateListListed) return false;
  return fValues.GetItemAt(index, value);
}

void TStateList::Assign(const TStateList& other) {
  fMode = other.fMode;
  fValues = other.fValues;
}

void TStateList::WriteToStream(LStream& stream) const {
  stream.WriteUInt32(static_cast<UInt32>(fMode));
  const SInt32 count = fValues.GetCount();
  stream.WriteUInt32(static_cast<UInt32>(count));
  for (SInt32 i = 1; i <= count; ++i) {
    SInt32 value = 0;
    fValues.GetItemAt(i, value);
    stream.WriteUInt32(static_cast<UInt32>(value));
  }
}

void TStateList::ReadFromStream(LStream& stream) {
  Clear();
  fMode = static_cast<SInt32>(stream.ReadUInt32());
  const UInt32 count = stream.ReadUInt32();
  // Each value takes four bytes: a count the rest of the stream cannot hold is damage.
  const SInt32 left = stream.GetLength() - stream.GetMarker();
  // For example, with 10 bytes left a count of 3 fails, because 3 > 10/4 = 2.
  if (left < 0 || count > static_cast<UInt32>(left) / 4) RaiseError('asrt');
  // Duplicates collapse here, so GetCount can end up below the stored count.
  for (UInt32 i = 0; i < count; ++i) Add(static_cast<SInt32>(stream.ReadUInt32()), false);
}

void TStateList::WriteToValueList(TValueList& list, const LString& key) const {
  list.SetLong(key, fMode, false);
  const SInt32 count = fValues.GetCount();
  for (SInt32 i = 1; i <= count; ++i) {
    SInt32 value = 0;
    fValues.GetItemAt(i, value);
    list.SetLong(ValueKey(key, i), value, false);
  }
}

void TStateList::ReadFromValueList(const TValueList& list, const LString& key) {
  SInt32 mode = 0;
  // A missing mode key leaves the set unchanged.
  if (!list.GetLong(key, mode)) return;
  Clear();
  fMode = mode;
  SInt32 value = 0;
  // Reading stops at the first missing key_i, so any values after a gap are not read.
  for (SInt32 i = 1; list.GetLong(ValueKey(key, i), value); ++i) Add(value, false);
}
