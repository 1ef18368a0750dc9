// Colour tables ('clut' resources): a 32-bit seed, 16-bit flags, a 16-bit last index (entries
// minus 1), then per entry a 16-bit value and red, green and blue of 16 bits, big-endian.
// GetCTable hands out a handle to the table in memory as a ColorTable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/quicktime/QTQuickDraw.h"

inline constexpr ResType kColourTableType = 'clut';

struct ColorSpec {
  UInt16 value;
  RGBColor rgb;
};
struct ColorTable {
  SInt32 ctSeed;
  UInt16 ctFlags;
  SInt16 ctSize;  // entries minus 1
  ColorSpec ctTable[1];
};

struct SColourTableEntry {
  UInt16 value;
  UInt16 red, green, blue;
};

// The table of that id from the resource file; null when there is none or the record is
// malformed. Dispose of it with DisposeCTable.
CTabHandle GetCTable(SInt16 id);
void DisposeCTable(CTabHandle table);

// The record of a table, and the entries read back from one (false when malformed: too short
// for its header, a negative last index, or fewer entries than it names).
std::vector<UInt8> BuildColourTableRecord(SInt32 seed, UInt16 flags,
                                          const std::vector<SColourTableEntry>& entries);
bool ReadColourTableRecord(const UInt8* data, size_t length, SInt32& seed, UInt16& flags,
                           std::vector<SColourTableEntry>& entries);
