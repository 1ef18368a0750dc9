// The user's preference record: every stored field with its value-list key and factory value,
// read from and written to the preferences lists.
#pragma once

#include <string>
#include <vector>

#include "application/SavedWindowFrame.h"
#include "framework/core/LBroadcaster.h"
#include "platform/quicktime/MacTypes.h"
#include "time/TTimeStep.h"

class TValueList;

// Message broadcast when fGeneral40 changes.
constexpr SInt32 kGeneral40ChangedMessage = 14000;

// One ephemeris choice: an output column of the ephemeris generator, with its ticked state.
struct SEphemerisChoice {
  SInt32 fID;
  SInt32 fGroup;
  SInt16 fTitleList;
  SInt16 fTitleItem;
  bool fTicked;
};

// A broadcaster whose listeners stay with the object: a copy starts with none, and an
// assignment keeps the listeners it had.
class TRecordBroadcaster : public LBroadcaster {
 public:
  TRecordBroadcaster() = default;
  TRecordBroadcaster(const TRecordBroadcaster&) : LBroadcaster() {}
  TRecordBroadcaster& operator=(const TRecordBroadcaster&) { return *this; }
};

// Assignment copies every value and keeps the record's listeners (tests reset the current
// record to factory values that way).
class TPreferences : public TRecordBroadcaster {
 public:
  static constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

  TPreferences();
  ~TPreferences() override;

  // Reads every field whose key is present; absent keys leave fields unchanged.
  void ReadFromValueList(const TValueList& list);
  // Writes rows 1 to 196 with the time step after row 12 and the ephemeris choices last; the
  // account password (sealed) only when asked. The home gaze also goes to a pending peer list.
  void WriteToValueList(TValueList& list, bool withPassword = true) const;
  // Writes rows 197 to 220, the browser-state fields.
  void WriteBrowserStateToValueList(TValueList& list) const;
  // Sets fGeneral40 and broadcasts kGeneral40ChangedMessage.
  void SetGeneral40(bool value);
  // Every row's factory value except the rows that keep theirs (36, 37, 134, 135, 173, 194 to
  // 196, 213 to 220); the time step, the working values, the indicator colours and the
  // ephemeris choices as new. The frame rate follows the physical memory in bytes (0: unknown).
  // Last, unless told otherwise, the edition's own factory values.
  void SetFactoryValues(UInt64 physicalMemory, bool withEditionValues = true);
  // The 17 ephemeris choices when the edition has advanced information, else none.
  void BuildEphemerisChoices();

  // The rows of the table, in writing order.
  enum EKind { kInteger, kShort, kByte, kSwitch, kReal, kText, kColour };

  // --- Stored fields (row, key) ---
  SInt32 fGeneral1 = 1;                                  // 1 10070/1
  bool fGeneral2 = true;                                 // 2 10070/2
  bool fGeneral3 = true;                                 // 3 10070/3
  double fHomeGazeAzimuth = 180;                         // 4 10070/4
  double fHomeGazeAltitude = 25;                         // 5 10070/39
  SInt32 fGeneral5 = 10000;                              // 6 10070/5
  bool fSceneScrollSwitch = false;                       // 7 10070/6
  SInt32 fDefaultSceneMode = 9;                          // 8 10070/8
  SInt32 fGeneral9 = 1;                                  // 9 10070/9
  SInt32 fGeneral10 = 1;                                 // 10 10070/10
  SInt32 fGoToMode = 2;                                  // 11 10070/11
  SInt32 fStarOptionsMode = 1;                           // 12 10070/62
  SInt32 fTimeFlowSetting = 3;                           // 13 10070/18
  double fGeneral81 = 2.0;                               // 14 10070/81
  bool fGeneral82 = false;                               // 15 10070/82
  SInt32 fDeltaTMode = 0;                                // 16 10070/112
  double fDeltaTUserSeconds = 63.8;                      // 17 10070/113
  SInt32 fAltitudeFormat = 2;                            // 18 10070/20
  SInt32 fAzimuthFormat = 5;                             // 19 10070/21
  SInt32 fRightAscensionFormat = 2;                      // 20 10070/22
  SInt32 fDeclinationFormat = 2;                         // 21 10070/23
  bool fShowSelectionLabel = true;                       // 22 10070/24
  double fMaximumFieldOfView = 100 * kDegreesToRadians;  // 23 10070/25
  QDColour fGeneralColour = {0xDDDD, 0, 0};              // 24 10070/26
  SInt32 fGeneral29 = 1;                                 // 25 10070/29
  bool fGeneral30 = true;                                // 26 10070/30
  bool fShowDocumentToolbar = false;                     // 27 10070/31
  bool fGeneral32 = false;                               // 28 10070/32
  UInt8 fGeneral33 = 0;                                  // 29 10070/33
  bool fMeasureSwitch = false;                           // 30 10070/34
  bool fWindowCreationSwitch = true;                     // 31 10070/36
  SInt32 fLocalizerSetting = 4805;                       // 32 10070/37
  SInt32 fSceneSetting38 = 5812;                         // 33 10070/38
  bool fGeneral63 = false;                               // 34 10070/63
  bool fGeneral64 = false;                               // 35 10070/64
  bool fGeneral40 = false;                               // 36 10070/40
  bool fGeneral41 = false;                               // 37 10070/41
  double fLocationNumber42 = 1.0;                        // 38 10070/42
  double fLocationNumber43 = 0.5;                        // 39 10070/43
  bool fRenderSwitch44 = true;                           // 40 10070/44
  bool fAskToSaveOnClose = true;                         // 41 10070/45
  SInt32 fFindPanelMode = 1;                             // 42 10070/46
  bool fGeneral47 = true;                                // 43 10070/47
  bool fContextMenuSwitch = true;                        // 44 10070/48
  SInt32 fSceneNumber49 = 200;                           // 45 10070/49
  double fSceneFraction50 = 0.12;                        // 46 10070/50
  SInt32 fDiscreteStepInterval = 0;                      // 47 10070/51
  double fGeneral52 = 5.0;                               // 48 10070/52
  SInt32 fUndoLevels = 50;                               // 49 10070/53
  SInt32 fRecentLocationsLimit = 10;                     // 50 10070/70
  double fGeneral54 = 0.5;                               // 51 10070/54
  bool fDistanceFormatSwitch = false;                    // 52 10070/65
  bool fLocationSwitch66 = true;                         // 53 10070/66
  bool fLocationSwitch71 = true;                         // 54 10070/71
  bool fLocationSwitch80 = false;                        // 55 10070/80
  double fOrientationFactor = 1.0;                       // 56 10070/67
  double fExtra28 = 0.7;                                 // 57 10108/28
  bool fSituationSwitch184 = true;                       // 58 10108/184
  bool fPrintOnePanel = true;                            // 59 10070/83
  bool fPrintWholeSkyChart = true;                       // 60 10070/84
  std::string fPrintFieldOfViewText1;                    // 61 10070/89
  std::string fPrintFieldOfViewText2;                    // 62 10070/90
  std::string fPrintFieldOfViewText3;                    // 63 10070/91
  double fPrintFieldOfView1 = 90.0;                      // 64 10070/86
  double fPrintFieldOfView2 = 1.5;                       // 65 10070/87
  double fPrintFieldOfView3 = 10.0;                      // 66 10070/88
  bool fPrintLegend = true;                              // 67 10070/85
  bool fPrintUsePreset = true;                           // 68 10070/69
  std::string fDocumentText68;                           // 69 10070/68
  std::string fDocumentText78;                           // 70 10070/78
  double fTimeFieldFactor = 1.25;                        // 71 10108/2
  SInt32 fDownloadNumber = 0;                            // 72 10108/4
  bool fShowViewerLocationImage = false;                 // 73 10108/5
  bool fExtra6 = true;                                   // 74 10108/6
  bool fExtra8 = true;                                   // 75 10108/8
  bool fExtra9 = true;                                   // 76 10108/9
  double fCalculatorValue11 = 50.0;                      // 77 10108/11
  double fCalculatorValue12 = 1000.0;                    // 78 10108/12
  double fCalculatorValue13 = 25.0;                      // 79 10108/13
  double fCalculatorValue14 = 40.0;                      // 80 10108/14
  bool fExtra15 = false;                                 // 81 10108/15
  bool fExtra16 = false;                                 // 82 10108/16
  bool fExtra17 = false;                                 // 83 10108/17
  bool fExtra18 = true;                                  // 84 10108/18
  bool fExtra19 = true;                                  // 85 10108/19
  bool fExtra20 = true;                                  // 86 10108/20
  SInt32 fRenderNumber31 = 1423925;                      // 87 10108/31
  SInt32 fExtra32 = 4;                                   // 88 10108/32
  bool fRenderSwitch29 = false;                          // 89 10108/29
  SInt32 fExtra30 = 3;                                   // 90 10108/30
  bool fChunkGridSwitch = true;                          // 91 10108/33
  bool fLimitGazeLatitude = true;                        // 92 10108/34
  SInt32 fOpenGLSetting178 = 0;                          // 93 10108/178
  SInt32 fOpenGLSetting180 = 0;                          // 94 10108/180
  bool fOpenGLSwitch156 = false;                         // 95 10108/156
  bool fAllSkySwitch165 = false;                         // 96 10108/165
  double fAllSkyNumber182 = 1.0;                         // 97 10108/182
  bool fExtra183 = false;                                // 98 10108/183
  bool fOpenGLSwitch160 = false;                         // 99 10108/160
  bool fOpenGLSwitch63 = false;                          // 100 10108/63
  bool fPlanetMapperSwitch = false;                      // 101 10108/105
  bool fOpenGLSwitch168 = false;                         // 102 10108/168
  SInt32 fOpenGLNumber169 = 2;                           // 103 10108/169
  bool fOpenGLSwitch179 = true;                          // 104 10108/179
  bool fImageLayerSwitch35 = false;                      // 105 10108/35
  bool fImageLayerSwitch36 = false;                      // 106 10108/36
  bool fSceneSwitch48 = false;                           // 107 10108/48
  bool fExtra65 = true;                                  // 108 10108/65
  bool fOpenGLSwitch66 = true;                           // 109 10108/66
  bool fGraphPaneSwitch = false;                         // 110 10108/58
  bool fExtra37 = false;                                 // 111 10108/37
  double fExtra45 = 10.0;                                // 112 10108/45
  double fFrameRate = 60.0;                              // 113 10108/49
  bool fUseFixedFrameRate = false;                       // 114 10108/47
  double fBackgroundFrameRateFactor = 0.2;               // 115 10108/59
  SInt32 fMovieCacheCount = 0;                           // 116 10108/50
  bool fExtra115 = true;                                 // 117 10108/115
  bool fPaneSwitch67 = true;                             // 118 10108/67
  SInt16 fPaneHeight61 = 240;                            // 119 10108/61
  SInt16 fPaneHeight62 = 400;                            // 120 10108/62
  SInt32 fPaneNumber95 = 2;                              // 121 10108/95
  SInt32 fPaneNumber96 = 2;                              // 122 10108/96
  bool fPaneSwitch97 = true;                             // 123 10108/97
  double fPanoramaLowerBound = -80.0;                    // 124 10108/98
  double fPanoramaUpperBound = 80.0;                     // 125 10108/99
  SInt16 fPreferencesPageHeight = 470;                   // 126 10108/60
  SInt32 fSidePaneTab = static_cast<SInt32>('InfR');     // 127 10108/88
  double fNightVisionDimming = 0.5;                      // 128 10108/64
  bool fNightVision = false;                             // 129 10108/112
  std::string fTextureSetName;                           // 130 10108/72
  std::string fExtraText150;                             // 131 10108/150
  std::string fOnlineAccountPassword;                    // 132 10108/151
  bool fExtra149 = false;                                // 133 10108/149
  std::string fLastTelescopeText1;                       // 134 10108/162
  std::string fLastTelescopeText2;                       // 135 10108/163
  bool fLimitSlewAltitude = false;                       // 136 10108/141
  bool fLimitSlewDeclination = false;                    // 137 10108/142
  bool fTelescopeSwitch143 = false;                      // 138 10108/143
  double fMinSlewAltitude = 0.0;                         // 139 10108/144
  double fMaxSlewAltitude = 89 * kDegreesToRadians;      // 140 10108/145
  double fMinSlewDeclination = -89 * kDegreesToRadians;  // 141 10108/146
  double fMaxSlewDeclination = 89 * kDegreesToRadians;   // 142 10108/147
  SInt32 fScopeButtonSetting152 = 0;                     // 143 10108/152
  SInt32 fScopeSetting158 = 0;                           // 144 10108/158
  double fScopeRate153 = 1.0;                            // 145 10108/153
  SInt32 fScopeSetting154 = 1;                           // 146 10108/154
  SInt32 fScopeSetting155 = 1;                           // 147 10108/155
  std::string fDomePeerHost;                             // 148 10108/73
  SInt32 fDomeLinkSetting = 56895;                       // 149 10108/74
  SInt32 fDomeLinkRenderSetting = 56896;                 // 150 10108/133
  SInt32 fDomeLinkStartupNumber = 5;                     // 151 10108/138
  SInt32 fDomeLinkReplyNumber = 5000;                    // 152 10108/139
  double fCrossFadeSeconds = 1.0;                        // 153 10108/75
  double fLineWidthFactor = 1.0;                         // 154 10108/186
  bool fEditionSwitch87 = false;                         // 155 10108/87
  bool fSceneSwitch92 = false;                           // 156 10108/92
  bool fRenderSwitch90 = false;                          // 157 10108/90
  double fFisheyeFactor = 0.5;                           // 158 10108/114
  double fGazeFactor = 0.2;                              // 159 10108/117
  bool fStarballSwitch123 = true;                        // 160 10108/123
  bool fStarballSwitch124 = false;                       // 161 10108/124
  double fStarballValue125 = 0.0;                        // 162 10108/125
  double fStarballValue126 = 0.0;                        // 163 10108/126
  double fStarballValue127 = 0.0;                        // 164 10108/127
  double fStarballValue128 = 0.0;                        // 165 10108/128
  double fStarballValue129 = 0.0;                        // 166 10108/129
  bool fTrackingSwitch = false;                          // 167 10108/159
  bool fExtra161 = true;                                 // 168 10108/161
  SInt16 fThemeIndex = 2;                                // 169 10070/92
  double fIndicatorAngle78 = 5 * kDegreesToRadians;      // 170 10108/78
  double fIndicatorAngle104 = 3 * kDegreesToRadians;     // 171 10108/104
  bool fNewWindowFullScreen = false;                     // 172 10088/2
  bool fReloadUserOptionsAfterRead = true;               // 174 10108/94
  bool fPlanetFieldsSwitch = true;                       // 175 10108/103
  bool fOnceFlag106 = false;                             // 176 10108/106
  bool fOnceFlag107 = false;                             // 177 10108/107
  bool fOnceFlag108 = false;                             // 178 10108/108
  bool fOnceFlag109 = false;                             // 179 10108/109
  bool fOnceFlag110 = false;                             // 180 10108/110
  bool fOnceFlag111 = false;                             // 181 10108/111
  bool fThreadLogging = false;                           // 182 10108/137
  bool fLayerOptionsSwitch = true;                       // 183 10108/113
  bool fMoviePlayerSwitch = false;                       // 184 10108/118
  bool fInterestingSwitch = true;                        // 185 10108/164
  bool fEventBrowserSwitch = true;                       // 186 10108/166
  bool fExtra167 = false;                                // 187 10108/167
  bool fEventKind172 = true;                             // 188 10108/172
  bool fEventKind173 = true;                             // 189 10108/173
  bool fEventKind174 = true;                             // 190 10108/174
  bool fEventKind175 = true;                             // 191 10108/175
  bool fEventKind176 = true;                             // 192 10108/176
  bool fEventKind177 = true;                             // 193 10108/177
  bool fEphemerisSwitch130 = false;                      // 194 10108/130
  bool fEphemerisSwitch131 = false;                      // 195 10108/131
  double fEphemerisValue157 = 0.0;                       // 196 10108/157
  SInt16 fSidePaneSize51 = 0;                            // 197 10108/51
  SInt16 fSidePaneSize91 = 80;                           // 198 10108/91
  bool fVerticalTabsSwitch = true;                       // 199 10108/102
  SInt16 fSidePaneSize52 = 300;                          // 200 10108/52
  SInt16 fSidePaneSize53 = 300;                          // 201 10108/53
  SInt16 fSidePaneSize93 = 320;                          // 202 10108/93
  SInt16 fSidePaneSize119 = 380;                         // 203 10108/119
  SInt16 fSidePaneSize54 = 300;                          // 204 10108/54
  SInt16 fSidePaneSize89 = 300;                          // 205 10108/89
  SInt16 fSidePaneSize55 = 300;                          // 206 10108/55
  SInt16 fSidePaneSize56 = 200;                          // 207 10108/56
  SInt16 fSidePaneSize57 = 250;                          // 208 10108/57
  SInt16 fSidePaneSize101 = 300;                         // 209 10108/101
  SInt16 fSidePaneSize100 = 280;                         // 210 10108/100
  SInt16 fSidePaneSize116 = 280;                         // 211 10108/116
  SInt16 fSidePaneSize122 = 350;                         // 212 10108/122
  SInt16 fShowPaneSize79 = 0;                            // 213 10108/79
  SInt16 fShowPaneSize80 = 0;                            // 214 10108/80
  SInt16 fShowPaneSize81 = 0;                            // 215 10108/81
  SInt16 fShowPaneSize82 = 0;                            // 216 10108/82
  SInt16 fShowPaneSize83 = 0;                            // 217 10108/83
  SInt16 fShowPaneSize84 = 0;                            // 218 10108/84
  SInt16 fShowPaneSize85 = 0;                            // 219 10108/85
  SInt16 fShowPaneSize86 = 0;                            // 220 10108/86

  // Row 173 (10088/1): the frame of new document windows; unset when constructed.
  SavedWindowFrame fNewWindowFrame;

  // The time step new views start with (keys prefixed with 10093/12).
  TTimeStep fDefaultTimeStep;
  // Ephemeris choices, each ticked state stored under 10108/132 followed by the id.
  std::vector<SEphemerisChoice> fEphemerisChoices;

  // Working values, never stored.
  SInt32 fWorkingNumber = 0;
  double fWorkingReal = 3.0;
  UInt8 fWorkingFlags[4] = {0, 1, 1, 0};
  UInt8 fWorkingByte = 0;

  // --- Read by lower subsystems, with no row of their own ---
  // Picks the first colour of the two interface colour pairs (brush kinds 9 and 10).
  UInt8 fFirstInterfaceColours = 1;
  // Tilt of the projection dome in degrees; 90 puts the dome's zenith at the view's centre.
  double fDomeTilt = 90;
  // The home location takes the computer's time zone at start-up.
  UInt8 fAutomaticTimeZone = 1;
  // Factors of the elevation commands' rate when rising and when sinking.
  double fElevationRisingFactor = 1.0;
  double fElevationSinkingFactor = 1.0;
  // What the projector reads besides its rows: unlimited zoom-out (the field-of-view pop-up's
  // toggle) and the altitude (degrees) the view is pulled to at fields beyond 180 degrees.
  UInt8 fUnlimitedZoomOut = 0;
  double fHorizonAltitude = 25;
};

// The five frame colours of the field-of-view indicators, stored with the record (10159/15-19).
extern QDColour gEyepieceFrameColour;
extern QDColour gCameraFrameColour;
extern QDColour gFinderscopeFrameColour;
extern QDColour gUserIndicatorFrameColour;
extern QDColour gBinocularFrameColour;
void SetIndicatorFrameColourDefaults();

// A preference list received from a dome peer, held for the remote preferences dialog; null
// when none is pending.
extern TValueList* gReceivedPeerPreferences;

// The application's preference record; a record of factory values while there is no
// application object.
TPreferences& CurrentPreferences();
