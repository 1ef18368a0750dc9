/*
 * Moves every field of the preferences record between the record and a TValueList through one
 * table, kRows, whose rows pair a row number with a string list, an item and a value kind.
 * ReadFromValueList sets each field whose key the list holds and leaves the others as they were,
 * then handles the fields that need more than a plain copy. WriteToValueList writes rows 1 to 196
 * and fits the default time step and the new-window frame in among them.
 * WriteBrowserStateToValueList writes the rows after 196, and SetFactoryValues copies from a
 * default-built record. The indicator frame colours and the received peer list are globals that
 * these methods share.
 */
#include "application/TPreferences.h"

#include <cstdio>
#include <variant>

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LString.h"
#include "graphics/TStarSprites.h"
#include "platform/win32/WinCrypt.h"
#include "platform/win32/WinSystem.h"
#include "scene/TScene.h"
#include "time/HomeLocation.h"
#include "time/TLocation.h"
#include "utilities/TValueList.h"
#include "utilities/UGamma.h"

// When set, each WriteToValueList also copies the home gaze azimuth and altitude (rows 4 and 5)
// into this list, turning its add permission on for the copy and back to what it was afterwards.
TValueList* gReceivedPeerPreferences = nullptr;

// The indicator frame colours are globals rather than record fields: they are read from and
// written to list 10159 items 15 to 19, and their factory values are in kIndicatorColours.
QDColour gEyepieceFrameColour;
QDColour gCameraFrameColour;
QDColour gFinderscopeFrameColour;
QDColour gUserIndicatorFrameColour;
QDColour gBinocularFrameColour;

namespace {

using FieldPointer =
    std::variant<SInt32 TPreferences::*, SInt16 TPreferences::*, UInt8 TPreferences::*,
                 bool TPreferences::*, double TPreferences::*, std::string TPreferences::*,
                 QDColour TPreferences::*>;

// One table row. fList and fItem make the key through TValueList::KeyAt. fKind has to match the
// member type held in fField, or std::get throws std::bad_variant_access. The table is in
// ascending fRow order with rows 1 to 5 at indices 0 to 4, and the write loop and the gaze copy
// both rely on that order.
struct SRow {
  SInt16 fRow;
  SInt16 fList;
  SInt16 fItem;
  TPreferences::EKind fKind;
  FieldPointer fField;
};

// Short aliases that keep the table rows on one line each.
constexpr TPreferences::EKind kInteger = TPreferences::kInteger;
constexpr TPreferences::EKind kShort = TPreferences::kShort;
constexpr TPreferences::EKind kByte = TPreferences::kByte;
constexpr TPreferences::EKind kSwitch = TPreferences::kSwitch;
constexpr TPreferences::EKind kReal = TPreferences::kReal;
constexpr TPreferences::EKind kText = TPreferences::kText;
constexpr TPreferences::EKind kColour = TPreferences::kColour;

// Row 173, the new-window frame, is handled apart from the table.
const SRow kRows[] = {
    {1, 10070, 1, kInteger, &TPreferences::fGeneral1},
    {2, 10070, 2, kSwitch, &TPreferences::fGeneral2},
    {3, 10070, 3, kSwitch, &TPreferences::fGeneral3},
    {4, 10070, 4, kReal, &TPreferences::fHomeGazeAzimuth},
    {5, 10070, 39, kReal, &TPreferences::fHomeGazeAltitude},
    {6, 10070, 5, kInteger, &TPreferences::fGeneral5},
    {7, 10070, 6, kSwitch, &TPreferences::fSceneScrollSwitch},
    {8, 10070, 8, kInteger, &TPreferences::fDefaultSceneMode},
    {9, 10070, 9, kInteger, &TPreferences::fGeneral9},
    {10, 10070, 10, kInteger, &TPreferences::fGeneral10},
    {11, 10070, 11, kInteger, &TPreferences::fGoToMode},
    {12, 10070, 62, kInteger, &TPreferences::fStarOptionsMode},
    {13, 10070, 18, kInteger, &TPreferences::fTimeFlowSetting},
    {14, 10070, 81, kReal, &TPreferences::fGeneral81},
    {15, 10070, 82, kSwitch, &TPreferences::fGeneral82},
    {16, 10070, 112, kInteger, &TPreferences::fDeltaTMode},
    {17, 10070, 113, kReal, &TPreferences::fDeltaTUserSeconds},
    {18, 10070, 20, kInteger, &TPreferences::fAltitudeFormat},
    {19, 10070, 21, kInteger, &TPreferences::fAzimuthFormat},
    {20, 10070, 22, kInteger, &TPreferences::fRightAscensionFormat},
    {21, 10070, 23, kInteger, &TPreferences::fDeclinationFormat},
    {22, 10070, 24, kSwitch, &TPreferences::fShowSelectionLabel},
    {23, 10070, 25, kReal, &TPreferences::fMaximumFieldOfView},
    {24, 10070, 26, kColour, &TPreferences::fGeneralColour},
    {25, 10070, 29, kInteger, &TPreferences::fGeneral29},
    {26, 10070, 30, kSwitch, &TPreferences::fGeneral30},
    {27, 10070, 31, kSwitch, &TPreferences::fShowDocumentToolbar},
    {28, 10070, 32, kSwitch, &TPreferences::fGeneral32},
    {29, 10070, 33, kByte, &TPreferences::fGeneral33},
    {30, 10070, 34, kSwitch, &TPreferences::fMeasureSwitch},
    {31, 10070, 36, kSwitch, &TPreferences::fWindowCreationSwitch},
    {32, 10070, 37, kInteger, &TPreferences::fLocalizerSetting},
    {33, 10070, 38, kInteger, &TPreferences::fSceneSetting38},
    {34, 10070, 63, kSwitch, &TPreferences::fGeneral63},
    {35, 10070, 64, kSwitch, &TPreferences::fGeneral64},
    {36, 10070, 40, kSwitch, &TPreferences::fGeneral40},
    {37, 10070, 41, kSwitch, &TPreferences::fGeneral41},
    {38, 10070, 42, kReal, &TPreferences::fLocationNumber42},
    {39, 10070, 43, kReal, &TPreferences::fLocationNumber43},
    {40, 10070, 44, kSwitch, &TPreferences::fRenderSwitch44},
    {41, 10070, 45, kSwitch, &TPreferences::fAskToSaveOnClose},
    {42, 10070, 46, kInteger, &TPreferences::fFindPanelMode},
    {43, 10070, 47, kSwitch, &TPreferences::fGeneral47},
    {44, 10070, 48, kSwitch, &TPreferences::fContextMenuSwitch},
    {45, 10070, 49, kInteger, &TPreferences::fSceneNumber49},
    {46, 10070, 50, kReal, &TPreferences::fSceneFraction50},
    {47, 10070, 51, kInteger, &TPreferences::fDiscreteStepInterval},
    {48, 10070, 52, kReal, &TPreferences::fGeneral52},
    {49, 10070, 53, kInteger, &TPreferences::fUndoLevels},
    {50, 10070, 70, kInteger, &TPreferences::fRecentLocationsLimit},
    {51, 10070, 54, kReal, &TPreferences::fGeneral54},
    {52, 10070, 65, kSwitch, &TPreferences::fDistanceFormatSwitch},
    {53, 10070, 66, kSwitch, &TPreferences::fLocationSwitch66},
    {54, 10070, 71, kSwitch, &TPreferences::fLocationSwitch71},
    {55, 10070, 80, kSwitch, &TPreferences::fLocationSwitch80},
    {56, 10070, 67, kReal, &TPreferences::fOrientationFactor},
    {57, 10108, 28, kReal, &TPreferences::fExtra28},
    {58, 10108, 184, kSwitch, &TPreferences::fSituationSwitch184},
    {59, 10070, 83, kSwitch, &TPreferences::fPrintOnePanel},
    {60, 10070, 84, kSwitch, &TPreferences::fPrintWholeSkyChart},
    {61, 10070, 89, kText, &TPreferences::fPrintFieldOfViewText1},
    {62, 10070, 90, kText, &TPreferences::fPrintFieldOfViewText2},
    {63, 10070, 91, kText, &TPreferences::fPrintFieldOfViewText3},
    {64, 10070, 86, kReal, &TPreferences::fPrintFieldOfView1},
    {65, 10070, 87, kReal, &TPreferences::fPrintFieldOfView2},
    {66, 10070, 88, kReal, &TPreferences::fPrintFieldOfView3},
    {67, 10070, 85, kSwitch, &TPreferences::fPrintLegend},
    {68, 10070, 69, kSwitch, &TPreferences::fPrintUsePreset},
    {69, 10070, 68, kText, &TPreferences::fDocumentText68},
    {70, 10070, 78, kText, &TPreferences::fDocumentText78},
    {71, 10108, 2, kReal, &TPreferences::fTimeFieldFactor},
    {72, 10108, 4, kInteger, &TPreferences::fDownloadNumber},
    {73, 10108, 5, kSwitch, &TPreferences::fShowViewerLocationImage},
    {74, 10108, 6, kSwitch, &TPreferences::fExtra6},
    {75, 10108, 8, kSwitch, &TPreferences::fExtra8},
    {76, 10108, 9, kSwitch, &TPreferences::fExtra9},
    {77, 10108, 11, kReal, &TPreferences::fCalculatorValue11},
    {78, 10108, 12, kReal, &TPreferences::fCalculatorValue12},
    {79, 10108, 13, kReal, &TPreferences::fCalculatorValue13},
    {80, 10108, 14, kReal, &TPreferences::fCalculatorValue14},
    {81, 10108, 15, kSwitch, &TPreferences::fExtra15},
    {82, 10108, 16, kSwitch, &TPreferences::fExtra16},
    {83, 10108, 17, kSwitch, &TPreferences::fExtra17},
    {84, 10108, 18, kSwitch, &TPreferences::fExtra18},
    {85, 10108, 19, kSwitch, &TPreferences::fExtra19},
    {86, 10108, 20, kSwitch, &TPreferences::fExtra20},
    {87, 10108, 31, kInteger, &TPreferences::fRenderNumber31},
    {88, 10108, 32, kInteger, &TPreferences::fExtra32},
    {89, 10108, 29, kSwitch, &TPreferences::fRenderSwitch29},
    {90, 10108, 30, kInteger, &TPreferences::fExtra30},
    {91, 10108, 33, kSwitch, &TPreferences::fChunkGridSwitch},
    {92, 10108, 34, kSwitch, &TPreferences::fLimitGazeLatitude},
    {93, 10108, 178, kInteger, &TPreferences::fOpenGLSetting178},
    {94, 10108, 180, kInteger, &TPreferences::fOpenGLSetting180},
    {95, 10108, 156, kSwitch, &TPreferences::fOpenGLSwitch156},
    {96, 10108, 165, kSwitch, &TPreferences::fAllSkySwitch165},
    {97, 10108, 182, kReal, &TPreferences::fAllSkyNumber182},
    {98, 10108, 183, kSwitch, &TPreferences::fExtra183},
    {99, 10108, 160, kSwitch, &TPreferences::fOpenGLSwitch160},
    {100, 10108, 63, kSwitch, &TPreferences::fOpenGLSwitch63},
    {101, 10108, 105, kSwitch, &TPreferences::fPlanetMapperSwitch},
    {102, 10108, 168, kSwitch, &TPreferences::fOpenGLSwitch168},
    {103, 10108, 169, kInteger, &TPreferences::fOpenGLNumber169},
    {104, 10108, 179, kSwitch, &TPreferences::fOpenGLSwitch179},
    {105, 10108, 35, kSwitch, &TPreferences::fImageLayerSwitch35},
    {106, 10108, 36, kSwitch, &TPreferences::fImageLayerSwitch36},
    {107, 10108, 48, kSwitch, &TPreferences::fSceneSwitch48},
    {108, 10108, 65, kSwitch, &TPreferences::fExtra65},
    {109, 10108, 66, kSwitch, &TPreferences::fOpenGLSwitch66},
    {110, 10108, 58, kSwitch, &TPreferences::fGraphPaneSwitch},
    {111, 10108, 37, kSwitch, &TPreferences::fExtra37},
    {112, 10108, 45, kReal, &TPreferences::fExtra45},
    {113, 10108, 49, kReal, &TPreferences::fFrameRate},
    {114, 10108, 47, kSwitch, &TPreferences::fUseFixedFrameRate},
    {115, 10108, 59, kReal, &TPreferences::fBackgroundFrameRateFactor},
    {116, 10108, 50, kInteger, &TPreferences::fMovieCacheCount},
    {117, 10108, 115, kSwitch, &TPreferences::fExtra115},
    {118, 10108, 67, kSwitch, &TPreferences::fPaneSwitch67},
    {119, 10108, 61, kShort, &TPreferences::fPaneHeight61},
    {120, 10108, 62, kShort, &TPreferences::fPaneHeight62},
    {121, 10108, 95, kInteger, &TPreferences::fPaneNumber95},
    {122, 10108, 96, kInteger, &TPreferences::fPaneNumber96},
    {123, 10108, 97, kSwitch, &TPreferences::fPaneSwitch97},
    {124, 10108, 98, kReal, &TPreferences::fPanoramaLowerBound},
    {125, 10108, 99, kReal, &TPreferences::fPanoramaUpperBound},
    {126, 10108, 60, kShort, &TPreferences::fPreferencesPageHeight},
    {127, 10108, 88, kInteger, &TPreferences::fSidePaneTab},
    {128, 10108, 64, kReal, &TPreferences::fNightVisionDimming},
    {129, 10108, 112, kSwitch, &TPreferences::fNightVision},
    {130, 10108, 72, kText, &TPreferences::fTextureSetName},
    {131, 10108, 150, kText, &TPreferences::fExtraText150},
    {132, 10108, 151, kText, &TPreferences::fOnlineAccountPassword},
    {133, 10108, 149, kSwitch, &TPreferences::fExtra149},
    {134, 10108, 162, kText, &TPreferences::fLastTelescopeText1},
    {135, 10108, 163, kText, &TPreferences::fLastTelescopeText2},
    {136, 10108, 141, kSwitch, &TPreferences::fLimitSlewAltitude},
    {137, 10108, 142, kSwitch, &TPreferences::fLimitSlewDeclination},
    {138, 10108, 143, kSwitch, &TPreferences::fTelescopeSwitch143},
    {139, 10108, 144, kReal, &TPreferences::fMinSlewAltitude},
    {140, 10108, 145, kReal, &TPreferences::fMaxSlewAltitude},
    {141, 10108, 146, kReal, &TPreferences::fMinSlewDeclination},
    {142, 10108, 147, kReal, &TPreferences::fMaxSlewDeclination},
    {143, 10108, 152, kInteger, &TPreferences::fScopeButtonSetting152},
    {144, 10108, 158, kInteger, &TPreferences::fScopeSetting158},
    {145, 10108, 153, kReal, &TPreferences::fScopeRate153},
    {146, 10108, 154, kInteger, &TPreferences::fScopeSetting154},
    {147, 10108, 155, kInteger, &TPreferences::fScopeSetting155},
    {148, 10108, 73, kText, &TPreferences::fDomePeerHost},
    {149, 10108, 74, kInteger, &TPreferences::fDomeLinkSetting},
    {150, 10108, 133, kInteger, &TPreferences::fDomeLinkRenderSetting},
    {151, 10108, 138, kInteger, &TPreferences::fDomeLinkStartupNumber},
    {152, 10108, 139, kInteger, &TPreferences::fDomeLinkReplyNumber},
    {153, 10108, 75, kReal, &TPreferences::fCrossFadeSeconds},
    {154, 10108, 186, kReal, &TPreferences::fLineWidthFactor},
    {155, 10108, 87, kSwitch, &TPreferences::fEditionSwitch87},
    {156, 10108, 92, kSwitch, &TPreferences::fSceneSwitch92},
    {157, 10108, 90, kSwitch, &TPreferences::fRenderSwitch90},
    {158, 10108, 114, kReal, &TPreferences::fFisheyeFactor},
    {159, 10108, 117, kReal, &TPreferences::fGazeFactor},
    {160, 10108, 123, kSwitch, &TPreferences::fStarballSwitch123},
    {161, 10108, 124, kSwitch, &TPreferences::fStarballSwitch124},
    {162, 10108, 125, kReal, &TPreferences::fStarballValue125},
    {163, 10108, 126, kReal, &TPreferences::fStarballValue126},
    {164, 10108, 127, kReal, &TPreferences::fStarballValue127},
    {165, 10108, 128, kReal, &TPreferences::fStarballValue128},
    {166, 10108, 129, kReal, &TPreferences::fStarballValue129},
    {167, 10108, 159, kSwitch, &TPreferences::fTrackingSwitch},
    {168, 10108, 161, kSwitch, &TPreferences::fExtra161},
    {169, 10070, 92, kShort, &TPreferences::fThemeIndex},
    {170, 10108, 78, kReal, &TPreferences::fIndicatorAngle78},
    {171, 10108, 104, kReal, &TPreferences::fIndicatorAngle104},
    {172, 10088, 2, kSwitch, &TPreferences::fNewWindowFullScreen},
    {174, 10108, 94, kSwitch, &TPreferences::fReloadUserOptionsAfterRead},
    {175, 10108, 103, kSwitch, &TPreferences::fPlanetFieldsSwitch},
    {176, 10108, 106, kSwitch, &TPreferences::fOnceFlag106},
    {177, 10108, 107, kSwitch, &TPreferences::fOnceFlag107},
    {178, 10108, 108, kSwitch, &TPreferences::fOnceFlag108},
    {179, 10108, 109, kSwitch, &TPreferences::fOnceFlag109},
    {180, 10108, 110, kSwitch, &TPreferences::fOnceFlag110},
    {181, 10108, 111, kSwitch, &TPreferences::fOnceFlag111},
    {182, 10108, 137, kSwitch, &TPreferences::fThreadLogging},
    {183, 10108, 113, kSwitch, &TPreferences::fLayerOptionsSwitch},
    {184, 10108, 118, kSwitch, &TPreferences::fMoviePlayerSwitch},
    {185, 10108, 164, kSwitch, &TPreferences::fInterestingSwitch},
    {186, 10108, 166, kSwitch, &TPreferences::fEventBrowserSwitch},
    {187, 10108, 167, kSwitch, &TPreferences::fExtra167},
    {188, 10108, 172, kSwitch, &TPreferences::fEventKind172},
    {189, 10108, 173, kSwitch, &TPreferences::fEventKind173},
    {190, 10108, 174, kSwitch, &TPreferences::fEventKind174},
    {191, 10108, 175, kSwitch, &TPreferences::fEventKind175},
    {192, 10108, 176, kSwitch, &TPreferences::fEventKind176},
    {193, 10108, 177, kSwitch, &TPreferences::fEventKind177},
    {194, 10108, 130, kSwitch, &TPreferences::fEphemerisSwitch130},
    {195, 10108, 131, kSwitch, &TPreferences::fEphemerisSwitch131},
    {196, 10108, 157, kReal, &TPreferences::fEphemerisValue157},
    {197, 10108, 51, kShort, &TPreferences::fSidePaneSize51},
    {198, 10108, 91, kShort, &TPreferences::fSidePaneSize91},
    {199, 10108, 102, kSwitch, &TPreferences::fVerticalTabsSwitch},
    {200, 10108, 52, kShort, &TPreferences::fSidePaneSize52},
    {201, 10108, 53, kShort, &TPreferences::fSidePaneSize53},
    {202, 10108, 93, kShort, &TPreferences::fSidePaneSize93},
    {203, 10108, 119, kShort, &TPreferences::fSidePaneSize119},
    {204, 10108, 54, kShort, &TPreferences::fSidePaneSize54},
    {205, 10108, 89, kShort, &TPreferences::fSidePaneSize89},
    {206, 10108, 55, kShort, &TPreferences::fSidePaneSize55},
    {207, 10108, 56, kShort, &TPreferences::fSidePaneSize56},
    {208, 10108, 57, kShort, &TPreferences::fSidePaneSize57},
    {209, 10108, 101, kShort, &TPreferences::fSidePaneSize101},
    {210, 10108, 100, kShort, &TPreferences::fSidePaneSize100},
    {211, 10108, 116, kShort, &TPreferences::fSidePaneSize116},
    {212, 10108, 122, kShort, &TPreferences::fSidePaneSize122},
    {213, 10108, 79, kShort, &TPreferences::fShowPaneSize79},
    {214, 10108, 80, kShort, &TPreferences::fShowPaneSize80},
    {215, 10108, 81, kShort, &TPreferences::fShowPaneSize81},
    {216, 10108, 82, kShort, &TPreferences::fShowPaneSize82},
    {217, 10108, 83, kShort, &TPreferences::fShowPaneSize83},
    {218, 10108, 84, kShort, &TPreferences::fShowPaneSize84},
    {219, 10108, 85, kShort, &TPreferences::fShowPaneSize85},
    {220, 10108, 86, kShort, &TPreferences::fShowPaneSize86},
};

// Row 5 is the last of the two gaze rows. kRows[3] and kRows[4] are rows 4 and 5, which are the
// ones copied to the peer list.
constexpr SInt16 kHomeGazeAltitudeRow = 5;
// Rows up to 196 go to the preferences file. Rows 197 to 220, the side and show pane sizes, go
// only to the browser-state list.
constexpr SInt16 kLastListRow = 196;
// The default time step is written right after row 12, so its keys sit in that place among the
// written keys.
constexpr SInt16 kTimeStepAfterRow = 12;
// Row 173 has no table entry. The new-window frame is written just before row 174 instead.
constexpr SInt16 kNewWindowFrameRow = 173;
constexpr SInt16 kNewWindowFrameBeforeRow = 174;

constexpr SInt16 kTimeStepPrefixList = 10093;
constexpr SInt16 kTimeStepPrefixItem = 12;
constexpr SInt16 kPreferenceKeys = 10108;
constexpr SInt16 kEphemerisKeyItem = 132;
constexpr SInt16 kIndicatorColourList = 10159;

// Rows that SetFactoryValues does not copy from the factory record: 36 and 37, the two
// last-telescope texts (134, 135), the ephemeris rows 194 to 196 and the show pane sizes 213 to
// 220.
bool KeepsValueOnReset(SInt16 row) {
  return row == 36 || row == 37 || row == 134 || row == 135 || row == kNewWindowFrameRow ||
         (row >= 194 && row <= 196) || (row >= 213 && row <= 220);
}

// Row 132 is list 10108 item 151, which ReadPassword and WritePassword use directly.
constexpr SInt16 kPasswordRow = 132;

// The account password is kept only sealed by the user's data protection. A plain value from an
// older file is taken as it is (and sealed at the next write); one that cannot be opened is empty.
void ReadPassword(TPreferences& record, const TValueList& list) {
  std::string stored;
  // A missing key leaves the record's password as it was.
  if (!list.GetStdStringAt(kPreferenceKeys, 151, stored)) return;
  if (!WinCrypt::IsProtectedText(stored)) {
    // A plain value is cut to 255 characters, just like the other text rows.
    record.fOnlineAccountPassword = stored.substr(0, 255);
  } else if (!WinCrypt::UnprotectText(stored, record.fOnlineAccountPassword)) {
    record.fOnlineAccountPassword.clear();
  }
}

// An empty password, or one that ProtectText cannot seal, is stored as an empty string, so the key
// is always written.
void WritePassword(const TPreferences& record, TValueList& list) {
  std::string sealed;
  if (!record.fOnlineAccountPassword.empty() &&
      !WinCrypt::ProtectText(record.fOnlineAccountPassword, sealed)) {
    sealed.clear();  // never in clear
  }
  list.SetStdStringAt(kPreferenceKeys, 151, sealed, false);
}

// The logging switches last one run: they are always off after reading.
bool IsOnceFlag(SInt16 row) {
  // Rows 176 to 181. ReadFromValueList reads them and then sets them false, while WriteToValueList
  // still writes them.
  return row >= 176 && row <= 181;
}

// Changes a field only when the list holds its key and can give it in the row's kind. A missing or
// unreadable key keeps the field's current value, so reading a partial list only touches what it
// holds.
void ReadRow(TPreferences& record, const SRow& row, const TValueList& list) {
  const LStr255 key = TValueList::KeyAt(row.fList, row.fItem);
  switch (row.fKind) {
    case kInteger: {
      SInt32 value;
      if (list.GetLong(key, value)) record.*std::get<SInt32 TPreferences::*>(row.fField) = value;
      break;
    }
    case kShort: {
      SInt16 value;
      if (list.GetShort(key, value)) record.*std::get<SInt16 TPreferences::*>(row.fField) = value;
      break;
    }
    case kByte: {
      UInt8 value;
      if (list.GetUChar(key, value)) record.*std::get<UInt8 TPreferences::*>(row.fField) = value;
      break;
    }
    case kSwitch: {
      bool value;
      if (list.GetBool(key, value)) record.*std::get<bool TPreferences::*>(row.fField) = value;
      break;
    }
    case kReal: {
      double value;
      if (list.GetDouble(key, value)) record.*std::get<double TPreferences::*>(row.fField) = value;
      break;
    }
    case kText: {
      std::string value;
      if (list.GetStdString(key, value)) {
        // Text longer than 255 characters is cut to its first 255.
        record.*std::get<std::string TPreferences::*>(row.fField) = value.substr(0, 255);
      }
      break;
    }
    case kColour: {
      QDColour value;
      if (list.GetColour(key, value))
        record.*std::get<QDColour TPreferences::*>(row.fField) = value;
      break;
    }
  }
}

// Writes every row whatever its value. It relies on the list's write permission, which the caller
// sets.
void WriteRow(const TPreferences& record, const SRow& row, TValueList& list) {
  const LStr255 key = TValueList::KeyAt(row.fList, row.fItem);
  switch (row.fKind) {
    case kInteger:
      list.SetLong(key, record.*std::get<SInt32 TPreferences::*>(row.fField), false);
      break;
    case kShort:
      list.SetShort(key, record.*std::get<SInt16 TPreferences::*>(row.fField), false);
      break;
    case kByte:
      list.SetUChar(key, record.*std::get<UInt8 TPreferences::*>(row.fField), false);
      break;
    case kSwitch:
      list.SetBool(key, record.*std::get<bool TPreferences::*>(row.fField), false);
      break;
    case kReal:
      list.SetDouble(key, record.*std::get<double TPreferences::*>(row.fField), true, 18, false);
      break;
    case kText:
      list.SetStdString(key, record.*std::get<std::string TPreferences::*>(row.fField), false);
      break;
    case kColour:
      list.SetColour(key, record.*std::get<QDColour TPreferences::*>(row.fField));
      break;
  }
}

void CopyRow(TPreferences& to, const TPreferences& from, const SRow& row) {
  // The generic lambda is instantiated once for each member type, so one assignment copies
  // whatever kind of field the row holds.
  std::visit([&](auto field) { to.*field = from.*field; }, row.fField);
}

// The key for one ephemeris choice: the key of list 10108 item 132 with the choice's decimal id
// appended. For example, id 6705 gives that key followed by "6705".
LStr255 EphemerisKey(SInt32 id) {
  LStr255 key = TValueList::KeyAt(kPreferenceKeys, kEphemerisKeyItem);
  key.AppendCString(std::to_string(id).c_str());
  return key;
}

struct SIndicatorColour {
  QDColour* fColour;
  SInt16 fItem;
  QDColour fFactory;
};
// Each colour is paired with its item in list 10159 and its factory value.
const SIndicatorColour kIndicatorColours[] = {
    {&gEyepieceFrameColour, 15, {0xDDDD, 0, 0}},
    {&gCameraFrameColour, 16, {0xDDDD, 0x81B6, 0x387F}},
    {&gFinderscopeFrameColour, 17, {0xDDDD, 0xA2F6, 0x7210}},
    {&gUserIndicatorFrameColour, 18, {0xDDDD, 0xD4D9, 0x33B0}},
    {&gBinocularFrameColour, 19, {0x96B0, 0, 0x23AE}},
};

}  // namespace

// SetFactoryValues calls this, so a factory reset also resets these global colours.
void SetIndicatorFrameColourDefaults() {
  for (const SIndicatorColour& c : kIndicatorColours) *c.fColour = c.fFactory;
}

TPreferences::TPreferences() {
  // 1/1440 of a day is one minute, and the step is named with the minutes unit.
  fDefaultTimeStep.SetValue(1.0 / 1440);
  fDefaultTimeStep.SetName(LStr255(kTimeTextsListID, kMinutesUnitName));
}

TPreferences::~TPreferences() = default;

// Listeners receive kGeneral40ChangedMessage with this record, so setting the field through here
// tells them about the change.
void TPreferences::SetGeneral40(bool value) {
  fGeneral40 = value;
  Broadcast(TMessage(kGeneral40ChangedMessage, 0, this));
}

void TPreferences::ReadFromValueList(const TValueList& list) {
  // Kept so that the star textures are released only when the texture set really changes.
  std::string oldTextureSet = fTextureSetName;
  for (const SRow& row : kRows) {
    // Rows 129 and 130 are read after the loop because each has side effects on the application.
    if (row.fRow == 129 || row.fRow == 130) continue;  // night vision and the texture set below
    if (row.fRow == kPasswordRow) {
      ReadPassword(*this, list);
      continue;
    }
    ReadRow(*this, row, list);
    // Each once flag is forced false even when the list holds true.
    if (IsOnceFlag(row.fRow)) this->*std::get<bool TPreferences::*>(row.fField) = false;
  }
  // A stored scene mode of 2 is read as 9.
  if (fDefaultSceneMode == 2) fDefaultSceneMode = 9;

  bool nightVision = false;
  // A list without item 112 leaves nightVision false, so reading such a list turns night vision
  // off as well.
  list.GetBoolAt(kPreferenceKeys, 112, nightVision);
  if (nightVision) {
    TXApplication::EnterNightVision();
  } else {
    TXApplication::LeaveNightVision(true);
  }
  // The field follows the application's actual state after entering or leaving night vision, not
  // the stored value.
  fNightVision = TXApplication::IsNightVisionOn();
  // The dimmed ramp is made from the ramp saved when night vision began.
  if (fNightVision && GetSavedGammaState().screen != nullptr) SetGammaDimmed(fNightVisionDimming);

  std::string textureSet;
  // A texture set name that is missing or the same as before keeps the loaded textures. A new name
  // releases them first and is then stored, cut to 255 characters.
  if (list.GetStdStringAt(kPreferenceKeys, 72, textureSet) && textureSet != oldTextureSet) {
    ReleaseStarTextures();
    fTextureSetName = textureSet.substr(0, 255);
  }

  // Read after the loop, with the same prefix key that the write uses after row 12.
  fDefaultTimeStep.ReadFromValueList(list, LStr255(kTimeStepPrefixList, kTimeStepPrefixItem),
                                     LStr255());
  // List 10088 item 1 is the new-window frame. Row 172 uses item 2 of the same list for its
  // full-screen switch.
  fNewWindowFrame.ReadFromValueList(list, 10088, 1);
  for (const SIndicatorColour& c : kIndicatorColours) {
    list.GetColourAt(kIndicatorColourList, c.fItem, *c.fColour);
  }
  // The choices present are the ones BuildEphemerisChoices made. A choice whose key is missing
  // keeps its fTicked value.
  for (SEphemerisChoice& choice : fEphemerisChoices) {
    list.GetBool(EphemerisKey(choice.fID), choice.fTicked);
  }

  // The home location takes its keys only from a list that has them (a change list or the
  // browser states must not reset it).
  std::string locationKind;
  if (gHomeLocation && list.GetStdStringAt(kLocationKeyList, 1, locationKind)) {
    ReadHomeLocation(list);
    TProduct* product = TProduct::GetProduct(false);
    if (product && product->IsRenderEdition()) gHomeLocationChanged = true;
  }

  // fFrameRate was already set by row 113 in the loop. This step only tells the open scenes, and
  // only when the key was present.
  double frameRate;
  if (list.GetDoubleAt(kPreferenceKeys, 49, frameRate)) {
    // The scenes take the rate from the application's record.
    for (TScene* scene : TScene::GetOpenScenes()) scene->UpdateFrameRate();
  }
}

// When withPassword is false the password key is not written at all, so the list keeps whatever it
// held before. This is how lists for a dome peer leave it out.
void TPreferences::WriteToValueList(TValueList& list, bool withPassword) const {
  for (const SRow& row : kRows) {
    // The table's ascending order means every row after this one is a browser-state row.
    if (row.fRow > kLastListRow) break;
    if (row.fRow == kNewWindowFrameBeforeRow) {
      fNewWindowFrame.WriteToValueList(list, 10088, 1);
    }
    if (row.fRow == kPasswordRow) {
      if (withPassword) WritePassword(*this, list);
    } else {
      WriteRow(*this, row, list);
    }
    // Every write to this list also copies this machine's gaze azimuth and altitude into the
    // received peer list.
    if (row.fRow == kHomeGazeAltitudeRow && gReceivedPeerPreferences) {
      const bool allowed = gReceivedPeerPreferences->GetAddAllowed();
      gReceivedPeerPreferences->SetAddAllowed(true);
      for (const SRow& gaze : {kRows[kHomeGazeAltitudeRow - 2], kRows[kHomeGazeAltitudeRow - 1]}) {
        WriteRow(*this, gaze, *gReceivedPeerPreferences);
      }
      gReceivedPeerPreferences->SetAddAllowed(allowed);
    }
    if (row.fRow == kTimeStepAfterRow) {
      fDefaultTimeStep.WriteToValueList(list, LStr255(kTimeStepPrefixList, kTimeStepPrefixItem),
                                        LStr255());
    }
  }
  // Written after the rows, together with the ephemeris choices, which are not in the table.
  for (const SIndicatorColour& c : kIndicatorColours) {
    list.SetColour(TValueList::KeyAt(kIndicatorColourList, c.fItem), *c.fColour);
  }
  for (const SEphemerisChoice& choice : fEphemerisChoices) {
    list.SetBool(EphemerisKey(choice.fID), choice.fTicked, false);
  }
}

// Rows 197 to 220 only. WriteToValueList stops before these.
void TPreferences::WriteBrowserStateToValueList(TValueList& list) const {
  for (const SRow& row : kRows) {
    if (row.fRow > kLastListRow) WriteRow(*this, row, list);
  }
}

// Every table field except those that KeepsValueOnReset picks takes the value of a freshly built
// record. Some fields then get values computed here or taken from the product, and finally, when
// asked, the edition's own values.
void TPreferences::SetFactoryValues(UInt64 physicalMemory, bool withEditionValues) {
  // Called before the copy and through the setter, so listeners hear the change even though row 36
  // is one of the kept rows.
  SetGeneral40(false);
  {
    // The default-built record holds the factory values. It lives only inside this block.
    const TPreferences factory;
    for (const SRow& row : kRows) {
      if (!KeepsValueOnReset(row.fRow)) CopyRow(*this, factory, row);
    }
    fDefaultTimeStep = factory.fDefaultTimeStep;
  }
  // Derived from the factory value of fLocationNumber42 just copied. For example, 3 gives 3 / 4 =
  // 0.75.
  fLocationNumber43 = fLocationNumber42 / (fLocationNumber42 + 1);
  // Zero memory counts as unknown and gives 60. For example, 67,108,864 bytes is under 100,000,000
  // and gives 10, while 8 GB gives 60.
  fFrameRate = physicalMemory != 0 && physicalMemory < 100000000 ? 10.0 : 60.0;
  if (TProduct* product = TProduct::GetProduct(false)) {
    fDownloadNumber = product->GetFactoryDefault147();
    fUseFixedFrameRate = product->GetFactoryDefault144();
    fMovieCacheCount = product->GetFactoryDefault145();
  }
  fDocumentText68 = LStr255(5000, 8).ToStdString();
  fDocumentText78 = LStr255(5000, 12).ToStdString();
  // The texture name changes here, so the textures loaded for the old name are released first.
  ReleaseStarTextures();
  fTextureSetName = LStr255(5001, 21).ToStdString();
  char host[256] = {};
  DWORD size = sizeof host;
  // The peer host defaults to this computer's name, or to empty if GetComputerNameA fails. size
  // gives the buffer length on the way in.
  fDomePeerHost = GetComputerNameA(host, &size) ? host : "";
  fWorkingNumber = 0;
  fWorkingReal = 3.0;
  fWorkingFlags[0] = 0;
  fWorkingFlags[1] = 1;
  fWorkingFlags[2] = 1;
  fWorkingFlags[3] = 0;
  fWorkingByte = 0;
  SetIndicatorFrameColourDefaults();
  BuildEphemerisChoices();
  // When withEditionValues is false the product's SetFactoryDefaults is skipped, and everything
  // above still applies.
  if (!withEditionValues) return;
  if (TProduct* product = TProduct::GetProduct(false)) product->SetFactoryDefaults(*this);
}

// The choice list is empty unless a product with advanced info exists. In that case the ephemeris
// switches and value are reset and 17 fixed choices are built. Reading and writing key each choice
// by its fID.
void TPreferences::BuildEphemerisChoices() {
  fEphemerisChoices.clear();
  TProduct* product = TProduct::GetProduct(false);
  if (product == nullptr || !product->HasAdvancedInfo()) return;
  fEphemerisSwitch130 = false;
  fEphemerisSwitch131 = false;
  fEphemerisValue157 = 0.0;
  fEphemerisChoices = {
      {6705, 8, 10172, 2, true},   {6765, 8, 10172, 3, false},  {6700, 8, 10100, 4, false},
      {6760, 8, 10100, 1, false},  {510, 3, 10007, 10, true},   {511, 3, 10007, 9, true},
      {620, 3, 10007, 76, true},   {621, 3, 10007, 77, true},   {140, 0, 10084, 13, true},
      {400, 3, 10007, 3, true},    {300, 0, 10007, 6, false},   {305, 0, 10007, 7, false},
      {310, 0, 10007, 8, false},   {2705, 6, 10007, 12, false}, {1300, 4, 10007, 70, false},
      {2910, 6, 10007, 59, false}, {2911, 6, 10007, 85, false},
  };
}

// With no application, a static record with factory values is used. It is set once, during its
// first initialisation, with a physical memory of 0, so its frame rate is 60.
TPreferences& CurrentPreferences() {
  if (TXApplication* application = TXApplication::GetApplication()) {
    return application->fPreferences;
  }
  static TPreferences sFactory;
  static const bool sSet = (sFactory.SetFactoryValues(0), true);
  (void)sSet;
  return sFactory;
}

// Gives the application itself when one exists, and otherwise a static, default-built settings
// object.
const TXApplicationSettings& CurrentApplicationSettings() {
  static const TXApplicationSettings sFactory;
  const TXApplication* application = TXApplication::GetApplication();
  return application ? *application : sFactory;
}
