// The reference edition, letter 'p': up to ten documents, web features, the level from the
// edition file.
#pragma once

#include "application/TProduct.h"

// Answers true to every feature switch it overrides and shares its date range with the Elvar and
// Fennick editions.
class TCorvelProduct : public TProduct {
 public:
  void BuildSidePaneTabs(LWindow* window, TSceneTabs* tabs, LCommander* commander) override;
  // Unlike Elvar and Fennick, which pass level 0, this edition takes its level from the caller.
  explicit TCorvelProduct(UInt8 level) : TProduct(level) {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  ~TCorvelProduct() override;

  // The menu column letter matches GetEditionLetter.
  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('p'); }
  SInt16 GetEditionStringListID() const override { return 5012; }
  char GetEditionLetter() const override { return 'p'; }
  // Both template ids get 1063 and the result is false, as in the Dusane, Elvar and Fennick
  // editions.
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1063;
    return false;
  }
  double GetEarliestJulianDay() const override { return -34802846.5; }
  double GetLatestJulianDay() const override { return 38245309.5; }
  SInt16 GetAboutBoxID() const override { return 3012; }
  SInt16 GetPreferencesDialogID() const override { return 4010; }
  SInt16 GetHorizonOptionsPaneID() const override { return 1116; }
  SInt16 GetPlanetWindowID() const override { return 936; }
  SInt16 GetLocationDialogID() const override { return 2002; }
  // The same value 20 as the Elvar and Fennick editions.
  SInt32 GetFactoryDefault147() const override { return 20; }
  bool ShowsTimePopupItemsA() const override { return true; }
  bool ShowsTimePopupItemsB() const override { return true; }
  bool OpensCustomDataFiles() const override { return true; }
  bool ShowsTimePopupItemsC() const override { return true; }
  bool AllowsSceneFeature92() const override { return true; }
  bool ShowsFindPanelExtras() const override { return true; }
  bool HasAdvancedInfo() const override { return true; }
  bool ShowsPlanetMenuItem68() const override { return true; }
  bool ShowsSelectionMenuItemsA() const override { return true; }
  bool ShowsPlanetSurfaceItems() const override { return true; }
  // Dusane, Elvar and Fennick leave HasWebFeatures to TProduct.
  bool HasWebFeatures() const override { return true; }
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
  // The same 1e30 as the Dusane, Elvar and Fennick editions.
  double GetMaxElevation() const override { return 1e30; }
};
