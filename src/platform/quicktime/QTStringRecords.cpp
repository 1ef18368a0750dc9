/*
 * Parses and builds the byte layouts of string lists, single strings and translation tables,
 * checking every read against the given size. The string readers clear `out` before anything else,
 * so a failed read leaves an empty string. The builders cut item counts and string lengths to what
 * the layout can hold, so their output reads back with the readers here.
 */
#include "platform/quicktime/QTStringRecords.h"

#include <cstring>

SInt16 CountStringListItems(const UInt8* bytes, SInt32 size) {
  if (!bytes || size < 2) return 0;
  // The count is a signed big-endian 16-bit value, so a first byte of 0x80 or more reads as
  // negative and gives 0.
  const SInt16 count = SInt16((bytes[0] << 8) | bytes[1]);
  return count < 0 ? 0 : count;
}

bool GetStringListItem(const UInt8* bytes, SInt32 size, SInt32 index, Str255 out) {
  out[0] = 0;
  // Only the declared count is checked here; whether the earlier items really fit is checked while
  // walking past them.
  if (index < 1 || index > CountStringListItems(bytes, size)) return false;
  SInt32 at = 2;
  for (SInt32 n = 1; n < index; ++n) {
    if (at >= size) return false;
    // Steps over item n, meaning its length byte plus its text. Example: for the items "ab" and
    // "c", item 1 starts at offset 2 and item 2 at offset 5.
    at += 1 + bytes[at];
  }
  // The chosen item's length byte must lie inside the bytes, and its text must end by `size`.
  if (at >= size || bytes[at] > size - at - 1) return false;
  std::memcpy(out, bytes + at, 1 + bytes[at]);
  return true;
}

std::vector<UInt8> BuildStringList(const std::vector<std::string>& items) {
  std::vector<UInt8> out;
  // Capped at 0x7FFF so CountStringListItems, which reads the count as signed, sees it as
  // positive; items past the cap are dropped.
  const size_t count = items.size() > 0x7FFF ? 0x7FFF : items.size();
  out.push_back(UInt8(count >> 8));
  out.push_back(UInt8(count));
  for (size_t n = 0; n < count; ++n) {
    const size_t length = items[n].size() > 255 ? 255 : items[n].size();
    out.push_back(UInt8(length));
    out.insert(out.end(), items[n].begin(), items[n].begin() + length);
  }
  return out;
}

bool ReadStringResource(const UInt8* bytes, SInt32 size, Str255 out) {
  out[0] = 0;
  // `size` is checked before bytes[0] is read; the text must end within `size`.
  if (!bytes || size < 1 || bytes[0] > size - 1) return false;
  std::memcpy(out, bytes, 1 + bytes[0]);
  return true;
}

std::vector<UInt8> BuildStringResource(const std::string& text) {
  const size_t length = text.size() > 255 ? 255 : text.size();
  std::vector<UInt8> out{UInt8(length)};
  out.insert(out.end(), text.begin(), text.begin() + length);
  return out;
}

bool ReadTranslationTable(const UInt8* bytes, SInt32 size, UInt8 table[kTranslationTableSize]) {
  // Bytes past the first 256 are ignored.
  if (!bytes || size < kTranslationTableSize) return false;
  std::memcpy(table, bytes, kTranslationTableSize);
  return true;
}

std::vector<UInt8> BuildTranslationTable(const UInt8 table[kTranslationTableSize]) {
  return std::vector<UInt8>(table, table + kTranslationTableSize);
}
