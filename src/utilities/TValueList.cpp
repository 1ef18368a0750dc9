/*
 * Builds value lists and gives typed access to their pairs. The pairs live in fPairs as owned
 * TValuePair pointers. They are ordered by the comparator that Init installs, and every
 * constructor calls Init before adding anything. Getters find the pair with FindPair and convert
 * its stored bytes from text. Setters first check the flagged or unflagged permission in MayWrite,
 * then trim the key, and then either replace an existing pair's value or add a new pair through
 * AddPair. Numbers, booleans and colours are all stored as text, so each typed setter ends in
 * SetString.
 */
#include "utilities/TValueList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "framework/core/LFile.h"
#include "framework/core/UPStrings.h"
#include "utilities/UTextUtilities.h"

namespace {

// Setters store keys without leading or trailing spaces, so "  Size " and "Size" name the same
// pair.
LStr255 Trimmed(const LString& key) {
  LStr255 trimmed(key);
  trimmed.TrimLeadingSpaces();
  trimmed.TrimTrailingSpaces();
  return trimmed;
}

}  // namespace

// Construction ----------------------------------------------------------------------------------

TValueList::TValueList() {
  Init(nullptr);
}

// Only this constructor starts with grouping mode 1; the other constructors keep the member
// default of 0.
TValueList::TValueList(UInt8 attribute, SInt32 version)
    : fVersion(version), fAttribute(attribute), fGroupingMode(1) {
  Init(nullptr);
}

TValueList::TValueList(const TValueList& other)
    : fVersion(other.fVersion),
      fAttribute(other.fAttribute),
      fAllowFlagged(other.fAllowFlagged),
      fAllowUnflagged(other.fAllowUnflagged) {
  // Init runs first so the comparator and tags are ready before any pair is inserted. The copy
  // gets the default comparator from GetFastValuePairComparator, not the other list's comparator,
  // and it keeps the member defaults for adding and grouping.
  Init(nullptr);
  try {
    for (SInt32 i = 1; i <= other.GetCount(); ++i) {
      const TValuePair* source = other.GetPairAt(i);
      // Each pair is rebuilt from its key, bytes, length and binary mark, then inserted at its
      // sorted place.
      AddPair(new TValuePair(source->GetKey(), source->GetData(), source->GetLength(),
                             source->IsBinary()));
    }
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the pairs added so far are
    // deleted here before rethrowing.
    RemoveAll();
    throw;
  }
}

TValueList::TValueList(SInt16 listID, LComparator* comparator) {
  Init(comparator);
  try {
    // Item n becomes a key whose value is the decimal text of n; for example, item 3 "Blue" stores
    // Blue = "3". Reading stops at the first empty item.
    for (SInt16 n = 1; n > 0; ++n) {
      const LStr255 item = KeyAt(listID, n);
      if (item.GetLength() == 0) break;
      // This is an unflagged write, and unflagged writes and adding both start allowed, so every
      // item is stored. An item that repeats keeps the number of its last position.
      SetString(item, LStr255(static_cast<SInt32>(n)), false);
    }
  } catch (...) {
    RemoveAll();
    throw;
  }
  // The conversion runs once, after all items are in.
  ConvertCharacterSet();
}

void TValueList::Init(LComparator* comparator) {
  // A null comparator falls back to GetFastValuePairComparator. The list never owns the
  // comparator.
  fComparator = comparator ? comparator : GetFastValuePairComparator();
  fPairs.SetComparator(fComparator, false);
  // Sorted insertion is what lets AddPair place each new pair with InsertIndexOfKey.
  fPairs.SetKeepSorted(true);
  // These five tags come from string list kWordsListID. WriteText refuses to write if any of them
  // is empty, and ReadEntry searches lines for them.
  fTextTag.LoadFromResource(kWordsListID, kTextTagIndex);
  fBinaryTag.LoadFromResource(kWordsListID, kBinaryTagIndex);
  fBinaryEndTag.LoadFromResource(kWordsListID, kBinaryEndTagIndex);
  fKeyTag.LoadFromResource(kWordsListID, kKeyTagIndex);
  fValueTag.LoadFromResource(kWordsListID, kValueTagIndex);
}

TValueList::~TValueList() {
  RemoveAll();
}

void TValueList::RemoveAll() {
  // Pops from the end until the array is empty, deleting each owned pair.
  TValuePair* pair = nullptr;
  while (fPairs.PopLast(pair)) delete pair;
}

void TValueList::ConvertCharacterSet() {
  // Indexes into fPairs are 1-based throughout.
  for (SInt32 i = 1; i <= GetCount(); ++i) GetPairAt(i)->ConvertCharacterSet();
}

LStr255 TValueList::KeyAt(SInt16 listID, SInt16 index) {
  LStr255 key;
  key.LoadFromResource(listID, index);
  return key;
}

// Lookup ----------------------------------------------------------------------------------------

TValuePair* TValueList::GetPairAt(SInt32 index) const {
  TValuePair* pair = nullptr;
  // GetItemAt fails outside 1..GetCount(), and that failure becomes null here.
  return fPairs.GetItemAt(index, pair) ? pair : nullptr;
}

TValuePair* TValueList::FindPair(const LString& key) const {
  // The key is looked up exactly as given, without trimming. Setters pass a trimmed key through
  // FindPairForSet instead.
  return GetPairAt(fPairs.IndexOfKey(key.CharAt(0)));
}

TValuePair* TValueList::FindPairForSet(const LString& trimmedKey) const {
  return FindPair(trimmedKey);
}

// Getters ---------------------------------------------------------------------------------------

bool TValueList::GetString(const LString& key, LString& out) const {
  const TValuePair* pair = FindPair(key);
  if (!pair || pair->GetLength() <= 0) return false;
  // LString holds at most 255 bytes, so a longer value is cut; for example, a 300-byte value gives
  // its first 255 bytes.
  out.AssignBytes(pair->GetData(), std::min<SInt32>(pair->GetLength(), 255));
  return true;
}

bool TValueList::GetStdString(const LString& key, std::string& out) const {
  const TValuePair* pair = FindPair(key);
  if (!pair || pair->GetLength() <= 0) return false;
  // Unlike GetString, this copies the whole value, so long texts and paths come back complete.
  out.assign(reinterpret_cast<const char*>(pair->GetData()),
             static_cast<size_t>(pair->GetLength()));
  return true;
}

bool TValueList::GetData(const LString& key, void*& buffer, SInt32& length) const {
  const TValuePair* pair = FindPair(key);
  if (!pair || pair->GetLength() <= 0) return false;
  // The copy is made before the old buffer is freed, so a failed allocation leaves the caller's
  // buffer and length untouched.
  void* copy = std::malloc(static_cast<size_t>(pair->GetLength()));
  if (!copy) return false;
  std::memcpy(copy, pair->GetData(), static_cast<size_t>(pair->GetLength()));
  // buffer must be null or a std::malloc block, because it is handed to std::free.
  std::free(buffer);
  buffer = copy;
  length = pair->GetLength();
  return true;
}

bool TValueList::GetDataRef(const LString& key, void*& data, SInt32& length) const {
  TValuePair* pair = FindPair(key);
  if (!pair || pair->GetLength() <= 0) return false;
  std::free(data);
  data = pair->GetData();
  length = pair->GetLength();
  return true;
}

bool TValueList::GetDouble(const LString& key, double& out) const {
  LStr255 text;
  if (!GetString(key, text)) return false;
  const double value = text.ToDouble();
  // NaN is mapped to 0, so callers never receive it.
  out = std::isnan(value) ? 0.0 : value;
  return true;
}

bool TValueList::GetBool(const LString& key, bool& out) const {
  LStr255 text;
  if (!GetString(key, text)) return false;
  // The comparison is byte-exact with a length of 3, so "yes" or "YES " give false.
  out = text.GetLength() == 3 && std::memcmp(text.GetCharsPtr(), "Yes", 3) == 0;
  return true;
}

namespace {
template <typename T>
bool GetInteger(const TValueList& list, const LString& key, T& out) {
  LStr255 text;
  if (!list.GetString(key, text)) return false;
  // The cast cuts the number to T's width; for example, "300" read as UInt8 gives 44, and "-1"
  // read as UInt16 gives 65535.
  out = static_cast<T>(text.ToInteger());
  return true;
}
}  // namespace

bool TValueList::GetShort(const LString& key, SInt16& out) const {
  return GetInteger(*this, key, out);
}
bool TValueList::GetUShort(const LString& key, UInt16& out) const {
  return GetInteger(*this, key, out);
}
bool TValueList::GetChar(const LString& key, SInt8& out) const {
  return GetInteger(*this, key, out);
}
bool TValueList::GetUChar(const LString& key, UInt8& out) const {
  return GetInteger(*this, key, out);
}
bool TValueList::GetLong(const LString& key, SInt32& out) const {
  return GetInteger(*this, key, out);
}
bool TValueList::GetULong(const LString& key, UInt32& out) const {
  return GetInteger(*this, key, out);
}

// Comma fields from a running position; false when the text runs out before the next one.
namespace {
// position is 1-based and advances past each field. Once it passes the text's length, no field
// remains: "1, 2" yields two fields, and a third call answers false.
bool NextField(const LString& text, SInt32& position, LString& field) {
  if (position > text.GetLength()) return false;
  NextCommaField(text, position, field, false);
  return true;
}
}  // namespace

bool TValueList::GetColour(const LString& key, QDColour& out) const {
  LStr255 text, field;
  if (!GetString(key, text)) return false;
  SInt32 position = 1;
  // Channels are filled in order, so a failure at blue leaves red and green already written into
  // out.
  for (UInt16* channel : {&out.red, &out.green, &out.blue}) {
    if (!NextField(text, position, field)) return false;
    *channel = static_cast<UInt16>(field.ToInteger());
  }
  return true;
}

bool TValueList::GetFileSpec(const LString& key, SFileSpec& out) const {
  LStr255 text, volume, folder, name;
  if (!GetString(key, text)) return false;
  SInt32 position = 1;
  if (!NextField(text, position, volume) || !NextField(text, position, folder) ||
      !NextField(text, position, name))
    return false;
  // The volume number is cut to SInt16; the folder id and the name are handed to MakeFileSpec as
  // read.
  MakeFileSpec(static_cast<SInt16>(volume.ToInteger()), folder.ToInteger(), name.CharAt(0), out);
  return true;
}

bool TValueList::GetFile(const LString& key, LFile& out) const {
  std::string path;
  if (!GetStdString(key, path)) return false;
  out.SetPath(path, kPathOnly);
  return true;
}

// Setters ---------------------------------------------------------------------------------------

bool TValueList::MayWrite(bool flagged) const {
  // flagged selects which of the two permissions applies. With both permissions false, every
  // setter is refused.
  return flagged ? fAllowFlagged : fAllowUnflagged;
}

void TValueList::AddPair(TValuePair* pair) {
  SInt32 index = 0;
  try {
    // InsertIndexOfKey gives the sorted position for the key. An index of 0 means the array did
    // not take the pair, and the pair is then deleted.
    index = fPairs.InsertAt(1, fPairs.InsertIndexOfKey(pair->GetKey()), &pair);
  } catch (...) {
    // The caller handed ownership to AddPair, so the pair is freed here before the exception
    // leaves.
    delete pair;
    throw;
  }
  if (index == 0) delete pair;
}

bool TValueList::StoreText(const LString& key, const void* bytes, SInt32 length, bool flagged) {
  if (!MayWrite(flagged)) return false;
  const LStr255 trimmed = Trimmed(key);
  if (TValuePair* pair = FindPairForSet(trimmed)) {
    pair->SetValue(bytes, length);
    // The key is stored again after the value, so a pair found through the comparator takes the
    // key spelling just given.
    pair->SetKey(trimmed);
    return true;
  }
  // When adding is not allowed, an unknown key is dropped without notice. Either way the answer is
  // false, so true always means an existing value was replaced.
  if (fAddAllowed) AddPair(new TValuePair(trimmed.CharAt(0), bytes, length, false));
  return false;
}

bool TValueList::SetString(const LString& key, const LString& value, bool flagged) {
  return StoreText(key, value.GetCharsPtr(), value.GetLength(), flagged);
}

bool TValueList::SetStdString(const LString& key, const std::string& value, bool flagged) {
  return StoreText(key, value.data(), static_cast<SInt32>(value.size()), flagged);
}

bool TValueList::SetData(const LString& key, void* buffer, SInt32 length, bool flagged) {
  // The buffer belongs to the list from this call on, so even a refusal frees it.
  if (!MayWrite(flagged)) {
    std::free(buffer);
    return false;
  }
  const LStr255 trimmed = Trimmed(key);
  if (TValuePair* pair = FindPairForSet(trimmed)) {
    pair->AdoptValue(buffer, length);
    pair->SetKey(trimmed);
    pair->SetBinary(true);
    return true;
  }
  TValuePair* fresh = nullptr;
  try {
    fresh = new TValuePair(trimmed.CharAt(0), nullptr, 0, true);
  } catch (...) {
    // If creating the pair throws, the block the caller handed over is freed before rethrowing.
    std::free(buffer);
    throw;
  }
  fresh->AdoptValue(buffer, length);
  // Unlike StoreText, this adds the pair whatever fAddAllowed says. The answer is still false for
  // an added pair.
  AddPair(fresh);
  return false;
}

bool TValueList::SetDouble(const LString& key, double value, bool fixed, SInt16 digits,
                           bool flagged) {
  LStr255 text;
  // fixed selects 'f'. digits below 0 become 0; for example, 2.5 with fixed and digits 2 is
  // written "2.50".
  text.AssignReal(value, fixed ? 'f' : 0, std::max<SInt16>(digits, 0));
  return SetString(key, text, flagged);
}

bool TValueList::SetBool(const LString& key, bool value, bool flagged) {
  LStr255 text;
  text.AssignYesNo(value);
  return SetString(key, text, flagged);
}

bool TValueList::SetShort(const LString& key, SInt16 value, bool flagged) {
  // Every integer type is widened to SInt32 and written in decimal by LStr255's number
  // constructor.
  return SetString(key, LStr255(static_cast<SInt32>(value)), flagged);
}
bool TValueList::SetUShort(const LString& key, UInt16 value, bool flagged) {
  return SetString(key, LStr255(static_cast<SInt32>(value)), flagged);
}
bool TValueList::SetChar(const LString& key, SInt8 value, bool flagged) {
  return SetString(key, LStr255(static_cast<SInt32>(value)), flagged);
}
bool TValueList::SetUChar(const LString& key, UInt8 value, bool flagged) {
  return SetString(key, LStr255(static_cast<SInt32>(value)), flagged);
}
bool TValueList::SetLong(const LString& key, SInt32 value, bool flagged) {
  return SetString(key, LStr255(value), flagged);
}
bool TValueList::SetLong(const LString& key, UInt32 value, bool flagged) {
  // 4000000000 is written as "-294967296", and GetULong's cast back to UInt32 restores 4000000000.
  return SetString(key, LStr255(static_cast<SInt32>(value)), flagged);
}

bool TValueList::SetFile(const LString& key, const LFile& file, bool flagged) {
  std::string path;
  // A file with no path, or with an empty path, is refused before any write.
  if (!file.GetPath(path) || path.empty()) return false;
  return SetStdString(key, path, flagged);
}

bool TValueList::SetColour(const LString& key, const QDColour& colour) {
  LStr255 text;
  text.AssignNumber(colour.red);
  text.AppendCString(", ");
  text.AppendNumber(colour.green);
  text.AppendCString(", ");
  text.AppendNumber(colour.blue);
  // This is always a flagged write, so it depends on fAllowFlagged alone. For example, (65535, 0,
  // 32768) is stored as "65535, 0, 32768".
  return SetString(key, text, true);
}
