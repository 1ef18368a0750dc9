// The records of the text resources, read and written in one place.
//   'STR#'  string list: item count (16-bit, big-endian), then the items as length-prefixed
//           strings, one after the other.
//   'STR '  one length-prefixed string.
//   'TrAn'  byte translation table: 256 bytes, the byte that each byte value becomes.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

constexpr ResType kStringListType = 'STR#';
constexpr ResType kStringType = 'STR ';
constexpr ResType kTranslationTableType = 'TrAn';

// The item count a 'STR#' declares; 0 when the bytes are too few to hold one.
SInt16 CountStringListItems(const UInt8* bytes, SInt32 size);
// Copies item `index` (from 1) into `out`. False, with `out` empty, for an index outside the
// list or an item cut off by the end of the bytes.
bool GetStringListItem(const UInt8* bytes, SInt32 size, SInt32 index, Str255 out);
// Items longer than 255 bytes are refused by the caller; here they are cut.
std::vector<UInt8> BuildStringList(const std::vector<std::string>& items);

// False, with `out` empty, when the bytes hold no complete string.
bool ReadStringResource(const UInt8* bytes, SInt32 size, Str255 out);
std::vector<UInt8> BuildStringResource(const std::string& text);

constexpr SInt32 kTranslationTableSize = 256;
// False when the bytes are fewer than a whole table; `table` is then unchanged.
bool ReadTranslationTable(const UInt8* bytes, SInt32 size, UInt8 table[kTranslationTableSize]);
std::vector<UInt8> BuildTranslationTable(const UInt8 table[kTranslationTableSize]);
