// The vocabulary of information atoms: identifiers shared by every supplier and displayer,
// with the group, title, kind and column code of each, and the default chooser list of the
// ephemeris columns.
#pragma once

#include "framework/core/TArray.h"
#include "platform/quicktime/MacTypes.h"

class TChooserAtom;

typedef SInt32 AtomTypeT;

// Groups: the sections of the info panel.
enum : SInt32 {
  kGroupIdentity = 0,
  kGroupDescription = 1,
  kGroupSkyPosition = 3,
  kGroupSpacePosition = 4,
  kGroupPhysical = 6,
  kGroupView = 7,
  kGroupTime = 8,
  kGroupLocation = 9,
  kGroupTelescope = 13,
};

// Identifiers supplied by every selection, the scene, the time and the location.
enum : AtomTypeT {
  kInfoDisplayName = 100,
  kInfoTranslatedLabel = 135,
  kInfoTypeName = 140,
  kInfoPopUpMenuRow = 200,
  kInfoLogEntryCount = 203,
  kInfoWebRow = 205,
  kInfoExportRow = 210,
  kInfoRiseTime = 300,
  kInfoTransitTime = 305,
  kInfoSetTime = 310,
  kInfoConstellation = 400,
  kInfoConstellationName = 405,
  kInfoConstellationText = 410,
  kInfoAzimuth = 510,
  kInfoAltitude = 511,
  kInfoHourAngle = 512,
  kInfoRightAscensionOfDate = 620,
  kInfoDeclinationOfDate = 621,
  kInfoRightAscensionJ2000 = 630,
  kInfoDeclinationJ2000 = 631,
  kInfoEclipticLongitude = 740,
  kInfoEclipticLatitude = 741,
  kInfoGalacticLongitude = 850,
  kInfoGalacticLatitude = 851,
  kInfoMagnitude = 2705,
  kInfoAngularSize = 2910,
  kInfoIllumination = 2911,
  kInfoDistance = 1300,
  kInfoDescription = 5020,
  kInfoViewAzimuth = 6400,
  kInfoViewAltitude = 6401,
  kInfoViewRightAscension = 6402,
  kInfoViewDeclination = 6403,
  kInfoHorizontalField = 6410,
  kInfoVerticalField = 6411,
  kInfoSituationHundredths = 6450,
  kInfoObservingConditions = 6500,
  kInfoUniversalTime = 6700,
  kInfoLocalTime = 6705,
  kInfoJulianDate = 6760,
  kInfoSiderealTime = 6765,
  kInfoDeltaT = 6770,
  kInfoLocationName = 7000,
  kInfoLatitude = 7001,
  kInfoLongitude = 7002,
  kInfoObserverX = 7100,
  kInfoObserverY = 7110,
  kInfoObserverZ = 7120,
  kInfoObserverDistance = 7200,
  kInfoObserverEclipticLatitude = 7210,
  kInfoObserverEclipticLongitude = 7220,
};

// Atom kinds of the vocabulary.
enum EAtomKind : SInt8 {
  kStaticKind,       // T
  kSelectionKind,    // S
  kDescriptionKind,  // D
  kSceneKind,        // C
  kLocationKind,     // L
};

struct SAtomVocabularyEntry {
  AtomTypeT id;
  SInt16 titleList;  // 0: an empty title (a continuation of the row above)
  SInt16 titleIndex;
  SInt32 group;
  EAtomKind kind;
  FourCharCode columnCode;  // 0: none
};

// The entry of an identifier as a selection supplies it, else as the scene, the time or the
// location does; null for an identifier outside the table.
const SAtomVocabularyEntry* FindAtomVocabularyEntry(AtomTypeT id);
// Every entry: the selection's first, then the scene's, the time's and the location's.
const SAtomVocabularyEntry* GetAtomVocabulary(SInt32& count);
// The column code of an identifier; 0 when it has none.
FourCharCode GetAtomColumnCode(AtomTypeT id);

// Appends the default chooser list of the ephemeris columns (owned by the array's holder), in
// order, with the chosen ones marked; titles from the vocabulary.
void MakeDefaultEphemerisChoosers(TArray<TChooserAtom*>& choosers);
