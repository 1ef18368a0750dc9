// Strings from the resource file ('STR#' lists and 'STR ' single strings) and the 'TrAn'
// byte translation tables.
#include <algorithm>
#include <array>
#include <cstring>

#include "framework/core/LString.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"

namespace {

constexpr ResType kStringListType = 'STR#';
constexpr ResType kStringType = 'STR ';
constexpr ResType kTranslationType = 'TrAn';
constexpr unsigned char kOldDegreeSign = 0xBA, kDegreeSign = 0xB0;

using Table = std::array<UInt8, 256>;

constexpr Table IdentityTable() {
  Table t{};
  for (int k = 0; k < 256; ++k) t[k] = static_cast<UInt8>(k);
  return t;
}

// A table stays the identity until a 'TrAn' resource of at least 256 bytes replaces it.
Table sTable128 = IdentityTable();
Table sTable129 = IdentityTable();

void Translate(const Table& table, unsigned char* bytes, SInt32 count) {
  for (SInt32 k = 0; bytes && k < count; ++k) bytes[k] = table[bytes[k]];
}

void LoadTable(SInt16 id, Table& table) {
  Handle h = GetResource(kTranslationType, id);
  if (!h) return;
  if (*h && GetHandleSize(h) >= static_cast<SInt32>(table.size()))
    std::memcpy(table.data(), *h, table.size());
  ReleaseResource(h);
}

// Copies item index (1-based) of a 'STR#' resource's contents: a 16-bit big-endian count,
// then the counted strings one after the other. False for a missing item or a list whose
// strings run past its end.
bool CopyListItem(const unsigned char* data, SInt32 size, SInt16 index, LString& out) {
  if (size < 2 || index < 1) return false;
  const SInt32 count = (data[0] << 8) | data[1];
  if (index > count) return false;
  SInt32 offset = 2;
  for (SInt16 item = 1;; ++item) {
    if (offset >= size || offset + 1 + data[offset] > size) return false;
    if (item == index) {
      out.AssignBytes(data + offset + 1, data[offset]);
      return true;
    }
    offset += 1 + data[offset];
  }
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
  AssignBytes(nullptr, 0);
  Handle h = GetResource(kStringListType, listID);
  if (!h) return;
  if (*h) CopyListItem(reinterpret_cast<unsigned char*>(*h), GetHandleSize(h), index, *this);
  ReleaseResource(h);
}

void LString::LoadFromStringResource(SInt16 id) {
  AssignBytes(nullptr, 0);
  Handle h = GetResource(kStringType, id);
  if (!h) return;
  const SInt32 size = *h ? GetHandleSize(h) : 0;
  if (size > 0) {
    const auto* data = reinterpret_cast<unsigned char*>(*h);
    // A text longer than the resource holds is cut to what is there.
    AssignBytes(data + 1, std::min<SInt32>(data[0], size - 1));
  }
  ReleaseResource(h);
}
