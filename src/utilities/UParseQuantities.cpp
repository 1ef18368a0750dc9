/*
 * Parses user-typed angles and distances using words from the string list kListParserWords.
 * ParseAngleText normalises the text, detects which sign system it uses, reads up to three numbers
 * as degrees or hours, minutes and seconds, and returns radians. Longitude and latitude strip a
 * trailing direction word first and pass the rest to it with degrees as default. Distances take a
 * unit from a word table or the default style and scale the number to metres.
 */
#include "utilities/UParseQuantities.h"

#include <cmath>
#include <vector>

#include "utilities/UFormatNumbers.h"
#include "utilities/UFormatQuantities.h"
#include "utilities/UStringLists.h"
#include "utilities/UTextUtilities.h"

using namespace Units;

namespace {

enum SignSystem { kNoSigns, kDegreeSigns, kDegreeLetters, kHourSigns };

LStr255 Word(SInt16 index) {
  return LStr255(kListParserWords, index);
}

bool IsOneCharText(const LStr255& text, unsigned char c) {
  return text.GetLength() == 1 && *text.CharAt(1) == c;
}

// Trimmed of blanks at both ends and upper-cased.
LStr255 Normalised(const LString& text) {
  LStr255 copy(text);
  TrimLeadingSpaces(copy);
  TrimTrailingSpaces(copy);
  copy.UpperCaseAscii();
  return copy;
}

// The first character matching any sign decides; minute or second letters met before any hour or
// degree sign are ambiguous and follow degreesDefault.
SignSystem FindSignSystem(const LStr255& text, bool degreesDefault) {
  const LStr255 hour = Word(kWordHourSign);
  const LStr255 degree(kListGeneralSigns, kItemDegreeSign);
  const LStr255 arcminute = Word(kWordArcminuteSign);
  const LStr255 arcsecond = Word(kWordArcsecondSign);
  const LStr255 degreeLetter = Word(kWordDegreeLetter);
  const LStr255 minuteLetter = Word(kWordMinuteLetter);
  const LStr255 secondLetter = Word(kWordSecondLetter);
  for (SInt32 i = 1; i <= text.GetLength(); ++i) {
    unsigned char c = *text.CharAt(static_cast<UInt16>(i));
    if (IsOneCharText(hour, c)) return kHourSigns;
    if (IsOneCharText(degree, c) || IsOneCharText(arcminute, c) || IsOneCharText(arcsecond, c))
      return kDegreeSigns;
    if (IsOneCharText(degreeLetter, c)) return kDegreeLetters;
    if (IsOneCharText(minuteLetter, c) || IsOneCharText(secondLetter, c))
      return degreesDefault ? kDegreeLetters : kHourSigns;
  }
  return kNoSigns;
}

void RemoveFirst(LStr255& text, char c, bool* found = nullptr) {
  SInt32 at = text.FindChar(c);
  if (found) *found = at > 0;
  if (at > 0) text.Erase(at, 1);
}

}  // namespace

double ParseAngleText(const LString& text, bool& ok, bool degreesDefault) {
  LStr255 work = Normalised(text);
  ok = true;
  SignSystem system = FindSignSystem(work, degreesDefault);
  bool negative = false;
  // Signs are removed from the normalised copy only; a minus sets negative.
  RemoveFirst(work, '-', &negative);
  RemoveFirst(work, '+');

  double numbers[3] = {0, 0, 0};
  bool anyRead = false;
  if (system == kNoSigns) {
    // Blank-separated numbers, read from the text as typed.
    LStr255 original(text);
    SInt32 position = 1;
    int count = 0;
    LStr255 piece;
    while (count < 3 && position <= original.GetLength()) {
      NextField(original, ' ', position, piece, false);
      if (piece.GetLength() == 0) continue;
      bool read = false;
      numbers[count++] = ParseNumberLoose(piece, read);
      anyRead = anyRead || read;
    }
  } else {
    LStr255 signs[3];
    if (system == kDegreeSigns) {
      signs[0] = LStr255(kListGeneralSigns, kItemDegreeSign);
      signs[1] = Word(kWordArcminuteSign);
      signs[2] = Word(kWordArcsecondSign);
    } else {
      signs[0] = Word(system == kHourSigns ? kWordHourSign : kWordDegreeLetter);
      signs[1] = Word(kWordMinuteLetter);
      signs[2] = Word(kWordSecondLetter);
    }
    for (int i = 0; i < 3; ++i) {
      if (signs[i].GetLength() == 0) continue;
      // Each part is the number before its sign; that text and the sign are then erased, so the
      // next sign is searched in what remains. A missing sign leaves its number 0.
      SInt32 at = work.FindString(signs[i]);
      if (at == 0) continue;
      LStr255 before = work.Mid(1, at - 1);
      bool read = false;
      numbers[i] = ParseNumberLoose(before, read);
      anyRead = anyRead || read;
      work.Erase(1, at - 1 + signs[i].GetLength());
      TrimLeadingSpaces(work);
    }
  }
  // Nothing read: the whole text as one number, and ok tells whether that worked.
  if (!anyRead) numbers[0] = ParseNumberLoose(text, ok);
  if (!ok) return 0;

  // Example: 12 30 00 gives 12.5; without degreesDefault it counts as hours, and times 15 gives
  // 187.5 degrees.
  double degrees = std::fabs(numbers[0]) + numbers[1] / 60 + numbers[2] / 3600;
  // Explicit degree signs or letters mean degrees whatever the default.
  if (system == kHourSigns || (system == kNoSigns && !degreesDefault)) degrees *= 15;
  if (negative) degrees = -degrees;
  return degrees * kRadiansPerDegree;
}

namespace {
// Removes a word or letter at the end of the text; true when one was there.
bool RemoveEnding(LStr255& text, const LStr255& word) {
  if (word.GetLength() == 0 || !text.EndsWithString(word)) return false;
  text.Erase(text.GetLength() - word.GetLength() + 1, word.GetLength());
  return true;
}

bool RemoveDirection(LStr255& text, SInt16 wordIndex, SInt16 letterIndex) {
  // Tried in order: the full word, the letter, and when the letter entry is longer than one
  // character, its last character alone.
  if (RemoveEnding(text, Word(wordIndex))) return true;
  LStr255 letter = Word(letterIndex);
  if (RemoveEnding(text, letter)) return true;
  if (letter.GetLength() > 1)
    return RemoveEnding(text, LStr255(static_cast<char>(*letter.CharAt(letter.GetLength()))));
  return false;
}

double ParseWithDirection(const LString& text, bool& ok, SInt16 positiveWord, SInt16 positiveLetter,
                          SInt16 negativeWord, SInt16 negativeLetter, double noWordFactor) {
  LStr255 work = Normalised(text);
  // noWordFactor applies when neither direction is found: −1 makes longitudes west, 1 latitudes
  // north.
  double factor = noWordFactor;
  if (RemoveDirection(work, positiveWord, positiveLetter))
    factor = 1;
  else if (RemoveDirection(work, negativeWord, negativeLetter))
    factor = -1;
  // The direction was removed from the end, so the rest parses as an angle with degrees as the
  // default.
  return ParseAngleText(work, ok, true) * factor;
}
}  // namespace

double ParseLongitude(const LString& text, bool& ok) {
  return ParseWithDirection(text, ok, kWordEast, kWordEastLetter, kWordWest, kWordWestLetter, -1);
}

double ParseLatitude(const LString& text, bool& ok) {
  return ParseWithDirection(text, ok, kWordNorth, kWordNorthLetter, kWordSouth, kWordSouthLetter,
                            1);
}

double ParseDistanceText(const LString& text, bool& ok, SInt32 defaultStyle) {
  LStr255 work(text);
  work.UpperCaseAscii();
  struct {
    SInt16 words[3];
    double metres;
  } const units[] = {
      {{kWordKilometer, kWordKilometre, kWordKilometreSign}, 1000},
      {{kWordFeet, 0, 0}, kFoot},
      {{kWordFootSign, 0, 0}, kFoot},
      {{kWordMiles, 0, 0}, kMile},
      {{kWordParsec, kWordParsecSign, 0}, kParsec},
      {{kWordLightYear, kWordLightYearSign, 0}, kLightYear},
      {{kWordAstronomicalUnit, 0, 0}, kAstronomicalUnit},
      {{kWordMeter, kWordMetre, kWordMetreSign}, 1},
  };
  double metres = -1;
  // Units are tried in table order and the first with any of its words found anywhere in the
  // upper-cased text wins; index 0 marks an unused word slot.
  for (const auto& unit : units) {
    for (SInt16 index : unit.words) {
      if (index == 0) continue;
      LStr255 word = Word(index);
      if (word.GetLength() > 0 && work.FindString(word) > 0) {
        metres = unit.metres;
        break;
      }
    }
    if (metres >= 0) break;
  }
  // No unit word: the default style's unit, or 0 metres for an unknown style, which makes every
  // result 0.
  if (metres < 0) {
    switch (defaultStyle) {
      case kDistanceMetres:
        metres = 1;
        break;
      case kDistanceKilometres:
        metres = 1000;
        break;
      case kDistanceFeet:
        metres = kFoot;
        break;
      case kDistanceMiles:
        metres = kMile;
        break;
      case kDistanceParsecs:
        metres = kParsec;
        break;
      case kDistanceLightYears:
        metres = kLightYear;
        break;
      case kDistanceAstronomicalUnits:
        metres = kAstronomicalUnit;
        break;
      default:
        metres = 0;
        break;
    }
  }
  // The number is read from the text as given, unit word and all; a failed read answers 0.
  double number = ParseNumberLoose(text, ok);
  return ok ? number * metres : 0;
}
