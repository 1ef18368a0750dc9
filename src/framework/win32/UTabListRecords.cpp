/*
 * Reads and builds 'tab#' records as big-endian fields. Reading walks the entries by the length
 * byte of each counted title and keeps only the entries that fit in the buffer.
 */
#include "framework/win32/UTabListRecords.h"

namespace {

constexpr SInt32 kReservedBytes = 6;

SInt16 Get16(const UInt8* p) {
  return SInt16(UInt16(p[0] << 8 | p[1]));
}

void Put16(std::vector<UInt8>& out, SInt16 v) {
  out.push_back(UInt8(UInt16(v) >> 8));
  out.push_back(UInt8(v));
}

}  // namespace

std::vector<STabListEntry> ReadTabListRecord(const UInt8* bytes, SInt32 size) {
  std::vector<STabListEntry> entries;
  if (!bytes || size <= 3) return entries;
  const SInt16 count = Get16(bytes + 2);
  SInt32 at = 4;
  for (SInt16 i = 0; i < count; ++i) {
    // The icon id and the length byte need 3 bytes before the title's length is known.
    if (at + 3 > size) break;
    const SInt32 length = bytes[at + 2];
    // Each entry spans 3 + length + 6 bytes; a 5-byte title needs 14 bytes from at, or reading
    // stops there.
    if (at + 3 + length + kReservedBytes > size) break;
    STabListEntry entry;
    entry.iconId = Get16(bytes + at);
    entry.title.assign(reinterpret_cast<const char*>(bytes + at + 3), size_t(length));
    entries.push_back(entry);
    at += 3 + length + kReservedBytes;
  }
  return entries;
}

std::vector<UInt8> BuildTabListRecord(const std::vector<STabListEntry>& entries, SInt16 version) {
  std::vector<UInt8> out;
  Put16(out, version);
  Put16(out, SInt16(entries.size()));
  for (const STabListEntry& e : entries) {
    Put16(out, e.iconId);
    // The title length is written as one byte, hence the cap at 255.
    const size_t length = e.title.size() > 255 ? 255 : e.title.size();
    out.push_back(UInt8(length));
    out.insert(out.end(), e.title.begin(), e.title.begin() + SInt32(length));
    out.insert(out.end(), size_t(kReservedBytes), UInt8(0));
  }
  return out;
}
