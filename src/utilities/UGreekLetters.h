// The 24 letters of the Greek alphabet: the abbreviation star catalogues write for the Greek
// letter of a Bayer designation, and the Latin letter that the Symbol font draws as it.
#pragma once

#include "framework/core/LString.h"

struct SGreekLetterEntry {
  SGreekLetterEntry(const unsigned char* name, unsigned char code);

  LStr255 name;
  unsigned char code;
};

constexpr SInt32 kGreekLetterCount = 24;

// In the order of the alphabet; built before the program's main code runs, read-only after.
extern const SGreekLetterEntry gGreekLetterTable[kGreekLetterCount];
