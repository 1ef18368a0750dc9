// The string lists (and their items) of the quantity formatters and parsers.
#pragma once

#include "platform/quicktime/MacTypes.h"

enum : SInt16 {
  kListGeneralSigns = 10001,
  kListAngleUnits = 10083,
  kListCompassWords = 10128,
  kListCompassLetters = 10129,
  kListDistanceUnits = 10156,
  kListParserWords = 10164,
  kListMassUnits = 10166,
  kListCoordinateLabels = 10014,
};

// List 10001.
enum : SInt16 {
  kItemTenthsSeparator = 3,
  kItemSpeedLight = 15,
  kItemDegreeSign = 16,
  kItemSpeedMetres = 19,
  kItemSpeedKilometres = 20,
  kItemSpeedAU = 21,
  kItemSpeedLightYears = 22,
  kItemSpeedMillionLightYears = 23,
};

// List 10083.
enum : SInt16 {
  kItemWestSuffix = 15,
  kItemEastSuffix = 16,
  kItemNorthSuffix = 17,
  kItemSouthSuffix = 18,
  kItemHourSign = 26,
  kItemMinuteOfTimeSign = 30,
  kItemArcminuteSign = 31,
  kItemSecondOfTimeSign = 33,
  kItemArcsecondSign = 34,
  kItemDegreesWord = 35,
  kItemArcminutesWord = 36,
  kItemArcsecondsWord = 37,
  kItemDegreeWord = 38,
  kItemArcminuteWord = 39,
  kItemArcsecondWord = 40,
  kItemMagnificationUnit = 41,
};

// List 10164 (upper-case, as the parsers compare upper-cased text).
enum : SInt16 {
  kWordMeter = 1,
  kWordMetre = 2,
  kWordMetreSign = 3,
  kWordKilometer = 4,
  kWordKilometre = 5,
  kWordKilometreSign = 6,
  kWordFeet = 7,
  kWordFootSign = 8,
  kWordMiles = 9,
  kWordParsec = 10,
  kWordParsecSign = 11,
  kWordLightYear = 12,
  kWordLightYearSign = 13,
  kWordAstronomicalUnit = 14,
  kWordWestLetter = 15,
  kWordEastLetter = 16,
  kWordNorthLetter = 17,
  kWordSouthLetter = 18,
  kWordWest = 19,
  kWordEast = 20,
  kWordNorth = 21,
  kWordSouth = 22,
  kWordHourSign = 26,
  kWordDegreeLetter = 28,
  kWordMinuteLetter = 30,
  kWordArcminuteSign = 31,
  kWordSecondLetter = 33,
  kWordArcsecondSign = 34,
};
