// Strings from the resource file ('STR#' lists and 'STR ' single strings) and the 'TrAn'
// byte translation tables.
#include <array>

#include "framework/core/LString.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"
#include "utilities/TStringListCache.h"

namespace {

constexpr unsigned char kOldDegreeSign = 0xBA, kDegreeSign = 0xB0;

using Table = std::array<UInt8, kTranslationTableSize>;

constexpr Table IdentityTable() {
  Table t{};
  for (int k = 0; k < kTranslationTableSize; ++k) t[k] = static_cast<UInt8>(k);
  return t;
}

// A table stays the identity until a whole 'TrAn' resource replaces it.
Table sTable128 = IdentityTable();
Table sTable129 = IdentityTable();

void Translate(const Table& table, unsigned char* bytes, SInt32 count) {
  for (SInt32 k = 0; bytes && k < count; ++k) bytes[k] = table[bytes[k]];
}

void LoadTable(SInt16 id, Table& table) {
  Handle h = GetResource(kTranslationTableType, id);
  if (!h) return;
  ReadTranslationTable(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), table.data());
  ReleaseResource(h);
}

}  // namespace

void LoadTranslationTables() {
  LoadTable(128, sTable128);
  LoadTable(129, sTable129);
}

void TranslateBufferWithTable129(void* bytes, SInt32 count) {
  Translate(sTable129, static_cast<unsigned char*>(bytes), count);
}

void LString::TranslateWithTable128() {
  Translate(sTable128, GetCharsPtr(), GetLength());
}

void LString::TranslateWithTable129() {
  Translate(sTable129, GetCharsPtr(), GetLength());
}

void LString::LoadFromResource(SInt16 listID, SInt16 index) {
  if (index > 0)
    LoadFromStringList(listID, index);
  else
    LoadFromStringResource(listID);
  for (SInt32 k = 1; k <= GetLength(); ++k)
    if (fStorage[k] == kOldDegreeSign) fStorage[k] = kDegreeSign;
}

void LString::LoadFromStringList(SInt16 listID, SInt16 index) {
  // Through a full-size buffer, so a shorter string is cut to its own capacity.
  LStr255 item;
  GetStringListCacheArray().GetString(item, listID, index);
  AssignPString(item.CharAt(0));
}

void LString::LoadFromStringResource(SInt16 id) {
  AssignBytes(nullptr, 0);
  Handle h = GetResource(kStringType, id);
  if (!h) return;
  Str255 text;
  // A string whose length byte runs past the resource counts as missing.
  if (ReadStringResource(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), text))
    AssignPString(text);
  ReleaseResource(h);
}
