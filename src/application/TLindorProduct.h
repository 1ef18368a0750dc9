// The edition with letter 'i': one document, extra time pop-up items.
#pragma once

#include "application/TProduct.h"

// Edition 'i' shares the date range and the preferences, horizon pane and location dialog IDs with
// 's', but overrides no dome or render switch and adds the time pop-up items A and C.
class TLindorProduct : public TProduct {
 public:
  void SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) override;
  void RestrictMouseTool(SInt16& tool) const override;
  // Level 0 is passed to TProduct.
  TLindorProduct() : TProduct(0) {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  void SetInfoOptionsDefaults(TOptions& options) override;
  ~TLindorProduct() override;

  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('i'); }
  SInt16 GetEditionStringListID() const override { return 5017; }
  char GetEditionLetter() const override { return 'i'; }
  // Both IDs are 1064 and the answer is false, so documents of this edition get a single window
  // that also holds the controls.
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1064;
    return false;
  }
  double GetEarliestJulianDay() const override { return -34802846.5; }
  double GetLatestJulianDay() const override { return 38245309.5; }
  SInt16 GetAboutBoxID() const override { return 3016; }
  SInt16 GetPreferencesDialogID() const override { return 4005; }
  SInt16 GetHorizonOptionsPaneID() const override { return 1116; }
  // At most one document may be open at a time.
  SInt32 GetMaxOpenDocuments() const override { return 1; }
  SInt16 GetLocationDialogID() const override { return 2002; }
  // Factory default 147 is 20, the same value 's' gives.
  SInt32 GetFactoryDefault147() const override { return 20; }
  bool ShowsTimePopupItemsA() const override { return true; }
  bool OpensCustomDataFiles() const override { return true; }
  bool ShowsTimePopupItemsC() const override { return true; }
  bool AllowsSceneFeature92() const override { return true; }
  bool ShowsFindPanelExtras() const override { return true; }
  bool ShowsSceneFeature95() const override { return false; }
  bool HasAdvancedInfo() const override { return true; }
  bool ShowsSelectionMenuItemsB() const override { return true; }
  bool ShowsPlanetMenuItem7() const override { return true; }
  bool FeatureSwitch110() const override { return true; }
  bool HidesHorizonBeforeCentering() const override { return true; }
  bool ShowsFieldPopupExtras() const override { return true; }
  bool ShowsInfoGroup125() const override { return true; }
  // 1e30 puts no practical cap on the elevation.
  double GetMaxElevation() const override { return 1e30; }
};
