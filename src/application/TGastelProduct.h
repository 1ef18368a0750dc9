// The rendering-server editions: 's', which renders for a dome without a user, and its Hollin
// variant 'm', which never uses the dome projection.
#pragma once

#include "application/TProduct.h"

// Edition 's' answers true to both the dome and the render question and allows one open document;
// its dome link setting and its projection come from ApplicationDomeLinkRenderSetting and
// ApplicationDomeProjection at each call rather than being fixed here.
class TGastelProduct : public TProduct {
 public:
  void SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) override;
  // Level 0 is passed to TProduct; the Hollin variant's constructor runs this one, so it has level
  // 0 too.
  TGastelProduct() : TProduct(0) {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  void SetInfoOptionsDefaults(TOptions& options) override;
  void SetHUDDefaults(UInt8& hudSwitch) override;
  ~TGastelProduct() override;

  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('s'); }
  SInt16 GetEditionStringListID() const override { return 5014; }
  char GetEditionLetter() const override { return 's'; }
  // Both IDs are 1072 and the answer is false, so TOrvaneDoc::CreateWindow builds only the window
  // from 1072 and uses it for the controls as well.
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1072;
    return false;
  }
  double GetEarliestJulianDay() const override { return -34802846.5; }
  double GetLatestJulianDay() const override { return 38245309.5; }
  SInt16 GetAboutBoxID() const override { return 3014; }
  SInt16 GetPreferencesDialogID() const override { return 4005; }
  SInt16 GetHorizonOptionsPaneID() const override { return 1116; }
  SInt32 GetMaxOpenDocuments() const override { return 1; }
  SInt16 GetLocationDialogID() const override { return 2002; }
  SInt32 GetFactoryDefault145() const override { return 1; }
  SInt32 GetFactoryDefault147() const override { return 20; }
  bool IsDomeEdition() const override { return true; }
  bool IsRenderEdition() const override { return true; }
  bool OpensCustomDataFiles() const override { return true; }
  bool AllowsSceneFeature92() const override { return true; }
  bool ShowsFindPanelExtras() const override { return true; }
  bool HasAdvancedInfo() const override { return true; }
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
  bool AllowsInternetUpdate() const override { return false; }
  bool BringsLocationWindowForward() const override { return false; }
  SInt32 GetDomeLinkSetting() const override { return ApplicationDomeLinkRenderSetting(); }
  // Goes through the virtual UsesDomeProjection, so a subclass that overrides only that method
  // changes this answer too.
  bool ScenesUseDomeProjection() const override { return UsesDomeProjection(); }
  // 1e30 leaves the elevation effectively unbounded.
  double GetMaxElevation() const override { return 1e30; }
  bool UsesDomeProjection() const override { return ApplicationDomeProjection(); }
};

// Edition 'm' inherits everything from 's' except what it overrides below: other string list,
// about box and preferences IDs, no outlines, scenery pictures or image items, internet update
// allowed, and no dome projection.
class TGastelHollinProduct : public TGastelProduct {
 public:
  void SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) override;
  TGastelHollinProduct() {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  ~TGastelHollinProduct() override;

  // Still column 's', so both editions share one menu bar layout.
  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('s'); }
  SInt16 GetEditionStringListID() const override { return 5025; }
  char GetEditionLetter() const override { return 'm'; }
  SInt16 GetAboutBoxID() const override { return 3038; }
  SInt16 GetPreferencesDialogID() const override { return 4009; }
  bool HasContinentOutlines() const override { return false; }
  bool LoadsSceneryPictures() const override { return false; }
  bool ShowsFieldPopupExtras() const override { return false; }
  bool ShowsInfoGroup125() const override { return false; }
  bool ShowsImageMenuItems() const override { return false; }
  bool FeatureSwitch127() const override { return false; }
  bool AllowsInternetUpdate() const override { return true; }
  // With this false, the inherited ScenesUseDomeProjection also answers false, whatever
  // ApplicationDomeProjection returns.
  bool UsesDomeProjection() const override { return false; }
};
