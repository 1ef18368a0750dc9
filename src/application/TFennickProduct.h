// The show editions for domes: 'd', its lite variant 'g' and the Hollin variant 'o' of the lite
// edition; they take part in dome links.
#pragma once

#include "application/TProduct.h"

// Base of the three dome editions: the lite and Hollin classes derive from it in a chain, each
// overriding a few ids and switches while inheriting the date range, the one-document limit and
// the dome and show flags.
class TFennickProduct : public TProduct {
 public:
  void SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) override;
  void RestrictMouseTool(SInt16& tool) const override;
  void SaveWindowLayout(TScene* skyView, LWindow* window) override;
  // The lite edition turns this override back into TProduct's rule, and Hollin inherits that.
  bool AreSceneTabsShown(LWindow* window) const override;
  // The level is fixed at 0; the lite and Hollin constructors rely on this default constructor.
  TFennickProduct() : TProduct(0) {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  void SetInfoOptionsDefaults(TOptions& options) override;
  void SetHUDDefaults(UInt8& hudSwitch) override;
  ~TFennickProduct() override;

  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('d'); }
  SInt16 GetEditionStringListID() const override { return 5013; }
  char GetEditionLetter() const override { return 'd'; }
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1071;
    return false;
  }
  double GetEarliestJulianDay() const override { return -34802846.5; }
  double GetLatestJulianDay() const override { return 38245309.5; }
  SInt16 GetAboutBoxID() const override { return 3013; }
  SInt16 GetPreferencesDialogID() const override { return 4005; }
  SInt16 GetHorizonOptionsPaneID() const override { return 1116; }
  SInt16 GetPlanetWindowID() const override { return 936; }
  SInt16 GetInfoOptionsPaneID() const override { return 1131; }
  SInt32 GetTimeFieldWidthAdjust() const override { return 3; }
  SInt32 GetDisplayFieldPadding() const override { return 6; }
  // One open document, like Elvar; the subclasses keep this limit.
  SInt32 GetMaxOpenDocuments() const override { return 1; }
  SInt16 GetLocationDialogID() const override { return 2002; }
  SInt32 GetFactoryDefault145() const override { return 1; }
  SInt32 GetFactoryDefault147() const override { return 20; }
  // The dome and show flags are inherited unchanged by the lite and Hollin editions.
  bool IsDomeEdition() const override { return true; }
  bool IsShowEdition() const override { return true; }
  bool OpensCustomDataFiles() const override { return true; }
  bool AllowsSceneFeature92() const override { return true; }
  bool ShowsFindPanelExtras() const override { return true; }
  bool HasAdvancedInfo() const override { return true; }
  bool ShowsPlanetMenuItem68() const override { return true; }
  bool ShowsPlanetSurfaceItems() const override { return true; }
  bool ShowsSelectionMenuItemsB() const override { return true; }
  bool ShowsPlanetMenuItem8() const override { return true; }
  bool ShowsPlanetMenuItem7() const override { return true; }
  bool FeatureSwitch110() const override { return true; }
  bool HasAllSkyImages() const override { return true; }
  bool HasContinentOutlines() const override { return true; }
  bool HidesHorizonBeforeCentering() const override { return true; }
  bool LoadsSceneryPictures() const override { return true; }
  bool ShowsFieldPopupExtras() const override { return true; }
  bool ShowsInfoGroup125() const override { return true; }
  bool ShowsImageMenuItems() const override { return true; }
  bool FeatureSwitch127() const override { return true; }
  // Off for the full edition only; the lite edition turns it on and Hollin inherits that.
  bool AllowsInternetUpdate() const override { return false; }
  // Calls the virtual UsesDomeProjection, so for Hollin, which returns false there, scenes never
  // use dome projection, while the other two editions follow ApplicationDomeProjection.
  bool ScenesUseDomeProjection() const override { return UsesDomeProjection(); }
  // Whether a dome link is active is read from the application-wide ApplicationDomeLinkActive.
  bool IsDomeLinkActive() const override { return ApplicationDomeLinkActive(); }
  double GetMaxElevation() const override { return 1e30; }
  bool UsesDomeProjection() const override { return ApplicationDomeProjection(); }
};

// Turns off five features of the full edition and allows internet update, keeping the dome and
// show flags and adding the lite-show flag.
class TFennickLiteProduct : public TFennickProduct {
 public:
  void BuildSidePaneTabs(LWindow* window, TSceneTabs* tabs, LCommander* commander) override;
  void SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) override;
  // Calls TProduct's version directly, skipping the TFennickProduct override.
  bool AreSceneTabsShown(LWindow* window) const override {
    return TProduct::AreSceneTabsShown(window);
  }
  TFennickLiteProduct() {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  ~TFennickLiteProduct() override;

  // Menu column 'g', which Hollin reuses.
  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('g'); }
  SInt16 GetEditionStringListID() const override { return 5018; }
  char GetEditionLetter() const override { return 'g'; }
  // Template 1068 for both ids; Hollin inherits it.
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1068;
    return false;
  }
  SInt16 GetPreferencesDialogID() const override { return 4007; }
  bool IsLiteShowEdition() const override { return true; }
  bool ShowsSceneFeature95() const override { return false; }
  bool ShowsPlanetMenuItem68() const override { return false; }
  bool ShowsEventBrowserExtras() const override { return false; }
  bool ShowsSelectionMenuItemsB() const override { return false; }
  bool ShowsImageMenuItems() const override { return false; }
  bool AllowsInternetUpdate() const override { return true; }
};

// A lite variant with its own string list, about box, preferences dialog and info-options pane; it
// turns the selection menu items B back on and drops all-sky images, field popup extras and dome
// projection.
class TFennickHollinProduct : public TFennickLiteProduct {
 public:
  void SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) override;
  TFennickHollinProduct() {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  ~TFennickHollinProduct() override;

  // Repeats the lite edition's 'g' column although GetEditionLetter returns 'o'.
  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('g'); }
  SInt16 GetEditionStringListID() const override { return 5024; }
  char GetEditionLetter() const override { return 'o'; }
  SInt16 GetAboutBoxID() const override { return 3019; }
  SInt16 GetPreferencesDialogID() const override { return 4009; }
  SInt16 GetInfoOptionsPaneID() const override { return 1130; }
  // Restores a switch that the lite edition turned off.
  bool ShowsSelectionMenuItemsB() const override { return true; }
  bool HasAllSkyImages() const override { return false; }
  bool ShowsFieldPopupExtras() const override { return false; }
  bool UsesDomeProjection() const override { return false; }
};
