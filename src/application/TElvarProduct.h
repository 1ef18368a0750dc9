// The edition with letter 'a': one document, advanced information, dome projection when the
// preferences ask for it.
#pragma once

#include "application/TProduct.h"

// Shares the Corvel date range and a subset of its true switches, but allows one open document and
// takes its dome settings from application-wide functions.
class TElvarProduct : public TProduct {
 public:
  void SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) override;
  // The level is fixed at 0 rather than passed in.
  TElvarProduct() : TProduct(0) {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  void SetInfoOptionsDefaults(TOptions& options) override;
  void SetHUDDefaults(UInt8& hudSwitch) override;
  ~TElvarProduct() override;

  // Menu column 'a', matching GetEditionLetter.
  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('a'); }
  SInt16 GetEditionStringListID() const override { return 5023; }
  char GetEditionLetter() const override { return 'a'; }
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1072;
    return false;
  }
  double GetEarliestJulianDay() const override { return -34802846.5; }
  double GetLatestJulianDay() const override { return 38245309.5; }
  SInt16 GetAboutBoxID() const override { return 3018; }
  // Shares preferences dialog 4005 with the Fennick edition.
  SInt16 GetPreferencesDialogID() const override { return 4005; }
  SInt16 GetHorizonOptionsPaneID() const override { return 1116; }
  SInt32 GetMaxOpenDocuments() const override { return 1; }
  SInt16 GetLocationDialogID() const override { return 2002; }
  // The same 1 as the Fennick editions.
  SInt32 GetFactoryDefault145() const override { return 1; }
  SInt32 GetFactoryDefault147() const override { return 20; }
  bool OpensCustomDataFiles() const override { return true; }
  bool AllowsSceneFeature92() const override { return true; }
  bool ShowsFindPanelExtras() const override { return true; }
  bool HasAdvancedInfo() const override { return true; }
  bool ShowsSelectionMenuItemsB() const override { return true; }
  bool ShowsPlanetMenuItem8() const override { return true; }
  bool ShowsPlanetMenuItem7() const override { return true; }
  bool FeatureSwitch110() const override { return true; }
  bool HidesHorizonBeforeCentering() const override { return true; }
  bool LoadsSceneryPictures() const override { return true; }
  bool ShowsFieldPopupExtras() const override { return true; }
  bool ShowsInfoGroup125() const override { return true; }
  bool ShowsImageMenuItems() const override { return true; }
  bool FeatureSwitch127() const override { return true; }
  // Comes from the application-wide ApplicationDomeLinkRenderSetting, not from a value kept by the
  // product.
  SInt32 GetDomeLinkSetting() const override { return ApplicationDomeLinkRenderSetting(); }
  // Calls UsesDomeProjection, which Elvar does not override, so TProduct's version decides.
  bool ScenesUseDomeProjection() const override { return UsesDomeProjection(); }
  double GetMaxElevation() const override { return 1e30; }
};
