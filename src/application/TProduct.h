// The edition object: one per run, an instance of one of the twelve edition classes. Every part
// of the program asks it what differs between editions (menus, texts, folder names, layout ids,
// the date range, feature switches, limits and colours) and never tests its class.
#pragma once

#include <string>

#include "framework/core/LString.h"
#include "graphics/QDColour.h"

class LMenuBar;
class LPane;
class LWindow;
class TOptions;
class LCommander;
class TPreferences;
class TScene;
class TSceneTabs;
class TValueList;

// A role-menu id that names no menu.
constexpr SInt16 kNoRoleMenu = 32767;

// The menu-id table: which menu of the edition's bar plays which role (ids count the bar's
// pop-ups depth-first from 0). None (32767) until the edition's MakeMenuBar sets it.
extern SInt16 gFavouritesMenuID;
extern SInt16 gViewMenuID;
extern SInt16 gViewSolarSystemMenuID;
extern SInt16 gViewStarsMenuID;
extern SInt16 gConstellationsMenuID;
extern SInt16 gViewDeepSpaceMenuID;
extern SInt16 gViewOtherMenuID;
extern SInt16 gOnlineMenuID;
extern SInt16 gWindowMenuID;
extern SInt16 gHelpMenuID;
extern SInt16 gSpareMenuID;
extern SInt16 gOptionsSolarSystemMenuID;
extern SInt16 gOptionsStarsMenuID;
extern SInt16 gOptionsDeepSpaceMenuID;
extern SInt16 gOptionsOtherMenuID;
extern SInt16 gLabelsMenuID;
extern SInt16 gPresetsMenuID;
extern SInt16 gPluginAboutMenuID;
extern SInt16 gColumnsMenuID;
extern SInt16 gThemeMenuID;

// The menus of the edition's bar that options put their items into, by role: a toggle menu per
// group (2000, 3000, 4000, 5000, others: the View sub-menus), an editor menu per group (2000,
// 3000, 4000, others: the Options sub-menus) and the labels menu; a view of the menu-id table.
struct SRoleMenus {
  SInt16 fToggleSolarSystem = kNoRoleMenu;
  SInt16 fToggleStars = kNoRoleMenu;
  SInt16 fToggleDeepSpace = kNoRoleMenu;
  SInt16 fToggleConstellations = kNoRoleMenu;
  SInt16 fToggleOther = kNoRoleMenu;
  SInt16 fEditorSolarSystem = kNoRoleMenu;
  SInt16 fEditorStars = kNoRoleMenu;
  SInt16 fEditorDeepSpace = kNoRoleMenu;
  SInt16 fEditorOther = kNoRoleMenu;
  SInt16 fLabels = kNoRoleMenu;

  SInt16 ToggleMenu(SInt32 group) const;
  SInt16 EditorMenu(SInt32 group) const;
};

// Error code raised when the edition file names a letter that no edition uses.
inline constexpr SInt32 kUnknownEditionError = 22222;

class TProduct {
 public:
  // The edition object; with create set it is made from the edition file on first use (once
  // the media layer is up), else null until then.
  static TProduct* GetProduct(bool create);
  // The current edition object; its destructor clears it.
  static TProduct* sProduct;

  explicit TProduct(UInt8 level);
  virtual ~TProduct();
  TProduct(const TProduct&) = delete;
  TProduct& operator=(const TProduct&) = delete;

  UInt8 GetLevel() const { return fLevel; }
  // Enables the tab of the recorded Calendar panel, if any.
  void EnableCalendarTab();
  void ForgetCalendarPanel() { fCalendarPanel = nullptr; }
  void SetCalendarPanel(LPane* panel) { fCalendarPanel = panel; }
  LPane* GetCalendarPanel() const { return fCalendarPanel; }
  SInt32 GetStoredSetting() const { return fStoredSetting; }

  static char GetMajorVersionDigit() { return '6'; }
  static char GetMinorVersionDigit() { return '3'; }
  static char GetRevisionDigit() { return '9'; }
  // The three digits as one decimal number (639).
  static SInt32 GetVersionNumber();

  // Product texts, from the edition string list and the shared lists 5004, 5020 and 5022.
  void GetProductName(LStr255& out) const;
  LStr255 GetProductName() const;
  void BuildVersionCode(LStr255& out) const;
  void GetVersionText(LStr255& out) const;
  void GetLongVersionText(LStr255& out) const;
  // Replaces the first "@QX" by the product name, then the first "@V" by the version text.
  void ExpandPlaceholders(LString& text) const;
  void MakeWindowTitle(const LString& documentName, LStr255& out) const;
  void GetDocumentNameFromTitle(const LString& title, LStr255& out) const;

  // Deletes the program-wide guide-label lists (none are built yet).
  static void ReleaseGuideLabelLists();

  // The menu-id table's role menus of the options; setting them writes the table's entries.
  static SRoleMenus GetRoleMenus();
  static void SetRoleMenus(const SRoleMenus& menus);

  // ---- Virtual operations, in slot order ----
  virtual LMenuBar* MakeMenuBar() = 0;
  virtual void ReadPreferences(const TValueList& list);
  virtual void WritePreferences(TValueList& list) const;
  virtual SInt16 GetEditionStringListID() const = 0;
  virtual void GetEditionText2(LStr255& out) const;
  virtual void GetPreferencesFolderName(LStr255& out) const;
  virtual void GetEditionText6(LStr255& out) const;
  virtual void GetDataFolderName(LStr255& out) const;
  virtual void GetDefaultDocumentFileName(LStr255& out) const;
  // Both ids through the out-parameters; true when the second names a window of its own.
  virtual bool GetSkyWindowIDs(SInt16& first, SInt16& second) const = 0;
  virtual char GetEditionLetter() const = 0;
  virtual double GetEarliestJulianDay() const = 0;
  virtual double GetLatestJulianDay() const = 0;
  virtual SInt16 GetAboutBoxID() const { return 32767; }
  virtual SInt16 GetPreferencesDialogID() const { return 32767; }
  virtual SInt16 GetPlanetOptionsPaneID() const { return 1103; }
  virtual SInt16 GetAllSkyImageOptionsPaneID() const { return 1102; }
  virtual SInt16 GetContinentOutlinesOptionsPaneID() const { return 1106; }
  virtual SInt16 GetAsteroidOptionsPaneID() const { return 1104; }
  virtual SInt16 GetSpaceMissionOptionsPaneID() const { return 1111; }
  virtual SInt16 GetSatelliteOptionsPaneID() const { return 1105; }
  virtual SInt16 GetHorizonOptionsPaneID() const { return 1115; }
  virtual SInt16 GetBackgroundOptionsPaneID() const { return 1117; }
  virtual SInt16 GetAmbientAudioOptionsPaneID() const { return 1142; }
  virtual SInt16 Get3dOptionsPaneID() const { return 1128; }
  virtual SInt16 GetCometOptionsPaneID() const { return 1100; }
  virtual SInt16 GetStarOptionsPaneID() const { return 1108; }
  virtual SInt16 GetLocalOptionsPaneID() const { return 1118; }
  virtual SInt16 GetEquatorialOptionsPaneID() const { return 1119; }
  virtual SInt16 GetEclipticOptionsPaneID() const { return 1120; }
  virtual SInt16 GetGalacticOptionsPaneID() const { return 1121; }
  virtual SInt16 GetExtragalacticOptionsPaneID() const { return 1124; }
  virtual SInt16 GetPlanetWindowID() const { return 937; }
  virtual SInt16 GetPanoramaOptionsPaneID() const { return 1107; }
  virtual SInt16 GetImageOptionsPaneID() const { return 1101; }
  virtual SInt16 GetConstellationOptionsPaneID() const { return 1140; }
  virtual SInt16 GetInfoOptionsPaneID() const { return 1130; }
  virtual SInt16 GetMoonPhaseEventPaneID() const { return 952; }
  virtual SInt16 GetPlanetaryMoonEventPaneID() const { return 953; }
  virtual SInt16 GetEclipseEventPaneID() const { return 954; }
  virtual SInt16 GetMeteorShowerEventPaneID() const { return 955; }
  virtual SInt16 GetAppulseEventPaneID() const { return 958; }
  virtual SInt16 GetPlanetaryEventPaneID() const { return 956; }
  virtual SInt16 GetEventsPanelPaneID() const { return 951; }
  // The dome-link port of the application's preferences (10108/74); 0 without an application.
  virtual SInt32 GetDomeLinkSetting() const;
  virtual bool IsDomeEdition() const { return false; }
  // True when the window has no scene-tabs pane, else whether that pane is visible.
  virtual bool AreSceneTabsShown(LWindow* window) const;
  virtual void ToggleSceneTabs(LWindow* window);
  virtual bool IsRenderEdition() const { return false; }
  virtual bool IsShowEdition() const { return false; }
  virtual bool IsLiteShowEdition() const { return false; }
  virtual bool ScenesUseDomeProjection() const { return false; }
  virtual SInt32 GetTimeFieldWidthAdjust() const { return 5; }
  virtual SInt32 GetDisplayFieldPadding() const { return 10; }
  virtual SInt32 GetMaxOpenDocuments() const { return 10; }
  // Adjusts a new sky window after its side-pane tabs: frame, full screen, divider positions,
  // panels and motion agents; `controls` holds the controls (the same window in every edition).
  virtual void SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView);
  virtual bool ShowsTimePopupItemsA() const { return false; }
  virtual bool ShowsTimePopupItemsB() const { return false; }
  virtual bool OpensCustomDataFiles() const { return false; }
  virtual bool ShowsTimePopupItemsC() const { return false; }
  virtual QDColour GetPaletteColour1() const { return {1028, 1028, 1028}; }
  virtual QDColour GetTableRowColour() const { return {52428, 52428, 43690}; }
  virtual QDColour GetPaletteColour3() const { return {56026, 53713, 44204}; }
  virtual QDColour GetTableHighlightColour() const { return {39321, 39321, 26214}; }
  virtual QDColour GetPaletteColour5() const { return {51400, 46774, 37522}; }
  virtual QDColour GetTabTextColour() const { return {0, 0, 0}; }
  virtual QDColour GetPaletteColour7() const { return {0, 0, 0}; }
  virtual QDColour GetPaletteColour8() const { return {0, 0, 0}; }
  virtual QDColour GetPaletteColour9() const { return {0, 0, 0}; }
  virtual QDColour GetPaletteColour10() const { return {24096, 24096, 24096}; }
  virtual QDColour GetPaletteColour11() const { return {65535, 65535, 65535}; }
  virtual QDColour GetPaletteColour12() const { return {20000, 20000, 20000}; }
  virtual QDColour GetDefaultLabelColour() const { return {10023, 42148, 65535}; }
  virtual QDColour GetPaletteColour14() const { return {20046, 65535, 65535}; }
  virtual QDColour GetPaletteColour15() const { return {49152, 49152, 49152}; }
  virtual QDColour GetPaletteColour16() const { return {65535, 65535, 65535}; }
  virtual SInt16 GetResourceID80() const { return 2314; }
  virtual SInt16 GetResourceID81() const { return 2315; }
  virtual SInt16 GetResourceID82() const { return 260; }
  // The edition's factory state of the on-screen information options and of a switch of the
  // heads-up display; the base changes nothing.
  virtual void SetInfoOptionsDefaults(TOptions& /*options*/) {}
  virtual void SetHUDDefaults(UInt8& /*hudSwitch*/) {}
  virtual bool Allows3dSelectionActions() const { return true; }
  virtual bool AllowsSceneAutoAction() const { return true; }
  virtual bool FeatureSwitch87() const { return false; }
  virtual bool FeatureSwitch88() const { return false; }
  virtual bool FeatureSwitch89() const { return false; }
  virtual bool ShowsSelectionMenuItem5() const { return true; }
  virtual bool PrintsDomeFrame() const { return true; }
  virtual bool AllowsSceneFeature92() const { return false; }
  virtual bool ShowsFindPanelExtras() const { return false; }
  // Narrows the mouse tool chosen by modifier keys; the base changes nothing.
  virtual void RestrictMouseTool(SInt16& /*tool*/) const {}
  virtual bool ShowsSceneFeature95() const { return true; }
  virtual bool FeatureSwitch96() const { return false; }
  // Adds the edition's side-panel tabs to the window's scene tabs (may be null); the base adds
  // none.
  virtual void BuildSidePaneTabs(LWindow* /*window*/, TSceneTabs* /*tabs*/,
                                 LCommander* /*panelCommander*/) {}
  virtual bool FeatureSwitch98() const { return true; }
  virtual bool HasAdvancedInfo() const { return false; }
  virtual bool ShowsPlanetMenuItem68() const { return false; }
  virtual bool ShowsSelectionMenuItemsA() const { return false; }
  virtual bool ShowsPlanetSurfaceItems() const { return false; }
  virtual bool HasDistanceSpheres() const { return true; }
  virtual bool ShowsEventBrowserExtras() const { return true; }
  virtual bool FeatureSwitch105() const { return true; }
  virtual bool HasWebFeatures() const { return false; }
  virtual bool ShowsSelectionMenuItemsB() const { return false; }
  virtual bool ShowsPlanetMenuItem8() const { return false; }
  virtual bool ShowsPlanetMenuItem7() const { return false; }
  virtual bool FeatureSwitch110() const { return false; }
  virtual bool HasAllSkyImages() const { return false; }
  virtual bool HasContinentOutlines() const { return false; }
  virtual bool FeatureSwitch113() const { return true; }
  virtual bool FeatureSwitch114() const { return false; }
  virtual bool Shows3dLayerFeature() const { return true; }
  virtual bool AllowsProjectorOption() const { return true; }
  virtual double Get3dFadeStartDistance() const { return 80.0; }
  virtual double Get3dFadeEndDistance() const { return 300.0; }
  virtual bool FeatureSwitch119() const { return false; }
  virtual bool ShowsLocationPopupExtras() const { return true; }
  virtual bool HidesHorizonBeforeCentering() const { return false; }
  virtual bool LoadsSceneryPictures() const { return false; }
  virtual bool ShowsFieldPopupExtras() const { return false; }
  // The narrowest field of view in radians: 6 arc minutes with the flag, else 3 arc seconds.
  virtual double GetZoomLimit(bool coarse) const;
  virtual bool ShowsInfoGroup125() const { return false; }
  virtual bool ShowsImageMenuItems() const { return false; }
  virtual bool FeatureSwitch127() const { return false; }
  virtual bool GetInternetCheckSetting() const { return true; }
  virtual bool AllowsInternetUpdate() const { return true; }
  virtual bool BringsLocationWindowForward() const { return true; }
  virtual SInt16 GetElementEditorID1() const { return 2300; }
  virtual SInt16 GetElementEditorID2() const { return 2302; }
  virtual SInt16 GetElementEditorID3() const { return 2303; }
  virtual SInt16 GetElementEditorID4() const { return 2304; }
  virtual SInt16 GetElementEditorID5() const { return 2305; }
  virtual bool FeatureSwitch136() const { return false; }
  virtual SInt16 GetLocationDialogID() const { return 32767; }
  virtual bool IsDomeLinkActive() const { return false; }
  // The observer's greatest distance from its body, in metres (the sky view's unit).
  virtual double GetMaxElevation() const;
  virtual void SetSuspendFlag(UInt8 flag) { fSuspendFlag = flag; }
  virtual UInt8 GetSuspendFlag() const { return fSuspendFlag; }
  virtual bool UsesDomeProjection() const { return false; }
  virtual bool OpensDocumentsInFrontWindow() const { return false; }
  virtual bool GetFactoryDefault144() const { return false; }
  virtual SInt32 GetFactoryDefault145() const { return 3; }
  virtual bool UsesThemeFeature() const { return false; }
  virtual SInt32 GetFactoryDefault147() const { return 10; }
  // The edition's own factory values, applied after every other factory value.
  virtual void SetFactoryDefaults(TPreferences& /*preferences*/) {}
  // Stores the divider position and the side panels' widths of the closing window that shows
  // the sky view (the window is given while the view is no pane of it).
  virtual void SaveWindowLayout(TScene* skyView, LWindow* window);
  // Answers whether the key was handled; the base handles none yet.
  virtual bool HandleSceneKey(LWindow* window, SInt16 key, UInt32 modifiers);

  // Whether the solar-system panel's file exists in its data sub-folder.
  static bool SolarPanelFileExists();
  // Whether the all-sky image layer holds a current image (there is no such layer yet).
  static bool HasCurrentAllSkyImage();

  // Convenience forms of text operations for callers that want a value.
  LStr255 GetDataFolderName() const;
  std::string GetPreferencesFolderName() const;
  void GetTabTextColour(QDColour& colour) const { colour = GetTabTextColour(); }

 protected:
  // The shared answers of the dome-link setting and the dome projection preference.
  static SInt32 ApplicationDomeLinkSetting();
  static SInt32 ApplicationDomeLinkRenderSetting();
  static bool ApplicationDomeProjection();
  static bool ApplicationDomeLinkActive();
  // Sets the menu-id table to the column of the edition letter (entries it leaves blank to
  // none) and makes the bar of the column's resource (an empty bar when there is none); null
  // when the bar cannot be allocated.
  static LMenuBar* MakeMenuBarOfColumn(char column);
  void GetEditionItem(SInt16 index, LStr255& out) const;

 private:
  SInt32 fStoredSetting = 1;
  UInt8 fLevel = 0;
  UInt8 fSuspendFlag = 0;
  LPane* fCalendarPanel = nullptr;
};

// Reads the edition file and makes the edition object into TProduct::sProduct (nothing before
// the media layer is up). A damaged file ends the program; a letter no edition uses raises
// kUnknownEditionError.
void CreateProductEdition();

// The edition of a letter, made with the level where its class takes one; raises
// kUnknownEditionError for a letter no edition uses.
TProduct* MakeProductForLetter(char letter, UInt8 level);

// Ends the program with the exit code.
[[noreturn]] void ExitProgram(int code);
