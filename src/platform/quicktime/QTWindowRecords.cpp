/*
 * Serialises and parses window templates as big-endian 16-bit fields, then a length-prefixed
 * title, an optional pad byte and a position code. On reading, the position code is found by
 * scanning the bytes after the title rather than by a fixed offset. A record with the pad byte and
 * one without it therefore both yield the code.
 */
#include "platform/quicktime/QTWindowRecords.h"

#include <algorithm>

namespace {

void Put16(std::vector<UInt8>& out, UInt16 v) {
  out.push_back(UInt8(v >> 8));
  out.push_back(UInt8(v));
}

SInt16 Get16(const UInt8* p) {
  return SInt16((p[0] << 8) | p[1]);
}

}  // namespace

std::vector<UInt8> BuildWindowTemplate(const SWindowTemplate& r) {
  std::vector<UInt8> out;
  for (SInt16 v : {r.bounds.top, r.bounds.left, r.bounds.bottom, r.bounds.right}) Put16(out, v);
  Put16(out, UInt16(r.kind));
  Put16(out, UInt16(r.visible));
  Put16(out, UInt16(r.closeBox));
  // refCon is written high half first, and ReadWindowTemplate joins the halves back in the same
  // order.
  Put16(out, UInt16(UInt32(r.refCon) >> 16));
  Put16(out, UInt16(r.refCon));
  const size_t n = std::min<size_t>(r.title.size(), 255);
  out.push_back(UInt8(n));
  out.insert(out.end(), r.title.begin(), r.title.begin() + n);
  // Pads so that the length byte plus the title is even. Example: a 4-byte title makes 5 bytes, so
  // one zero is added.
  if ((n + 1) % 2) out.push_back(0);
  Put16(out, r.positionCode);
  return out;
}

UInt16 WindowPositionCode(const UInt8* after, SInt32 count) {
  // 0x0A must appear among the scanned bytes. After that, the first high byte of the list that is
  // present wins, whichever scanned byte holds it.
  if (count <= 0 || !std::count(after, after + count, UInt8(0x0A))) return 0;
  for (UInt8 high : {0x28, 0x30, 0x38, 0xA8, 0xB0, 0xB8, 0x68, 0x70, 0x78})
    if (std::count(after, after + count, high)) return UInt16((high << 8) | 0x0A);
  return 0;
}

bool ReadWindowTemplate(const UInt8* bytes, SInt32 size, SWindowTemplate& r) {
  if (size < 19) return false;
  r.bounds = {Get16(bytes), Get16(bytes + 2), Get16(bytes + 4), Get16(bytes + 6)};
  r.kind = Get16(bytes + 8);
  r.visible = Get16(bytes + 10);
  r.closeBox = Get16(bytes + 12);
  r.refCon = SInt32((UInt32(UInt16(Get16(bytes + 14))) << 16) | UInt16(Get16(bytes + 16)));
  const SInt32 n = bytes[18];
  if (19 + n > size) return false;
  r.title.assign(reinterpret_cast<const char*>(bytes + 19), size_t(n));
  const SInt32 after = 19 + n;
  // When the length byte plus the title is odd, a pad byte comes before the code, so three bytes
  // are scanned. `size - after` shortens the scan when the record is cut short.
  const SInt32 codeBytes = ((n + 1) % 2) ? 3 : 2;
  r.positionCode = WindowPositionCode(bytes + after, std::min(codeBytes, size - after));
  return true;
}
