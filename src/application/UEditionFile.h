// The installation's edition file: a keyed data file holding the edition letter and level, each
// as the first big-endian 32-bit word of its block. The program only reads it; the build writes
// it with the same keys (tools/make_edition_file.cpp).
#pragma once

#include "platform/quicktime/MacTypes.h"

class LFile;
class LStr255;

inline constexpr SInt32 kEditionFileKey = 'Edtn';
inline constexpr SInt32 kEditionLetterKey = 'Letr';
inline constexpr SInt32 kEditionLevelKey = 'Levl';
inline constexpr UInt8 kMaxEditionLevel = 2;

// The edition file's name (10000, 9) and the data sub-folder it lies in (5001, 7).
LStr255 EditionFileName();
LStr255 EditionFileFolderName();

// Writes a file holding the letter and level blocks; false when it cannot be written.
bool WriteEditionFile(const LFile& file, char letter, SInt32 level);

// Reads the letter and level; false when the file is missing or damaged, a block is missing or
// shorter than 4 bytes, the letter is not alphabetic or the level is outside 0 to 2.
bool ReadEditionFile(const LFile& file, char& letter, UInt8& level);
