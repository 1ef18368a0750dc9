// The edition with letter 'k': dates from Julian day 0 to 2816788.5, a zoom limit of 2 degrees.
#pragma once

#include "application/TProduct.h"

// An edition of TProduct that answers fixed resource IDs and limits: menu column 'k', string list
// 5010, about box 3010.
class TAlvorProduct : public TProduct {
 public:
  void BuildSidePaneTabs(LWindow* window, TSceneTabs* tabs, LCommander* commander) override;
  explicit TAlvorProduct(UInt8 level) : TProduct(level) {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  ~TAlvorProduct() override;

  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('k'); }
  SInt16 GetEditionStringListID() const override { return 5010; }
  char GetEditionLetter() const override { return 'k'; }
  // Both sky window IDs are 1060, and the call answers false.
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1060;
    return false;
  }
  double GetEarliestJulianDay() const override { return 0.0; }
  double GetLatestJulianDay() const override { return 2816788.5; }
  SInt16 GetAboutBoxID() const override { return 3010; }
  SInt16 GetPreferencesDialogID() const override { return 4020; }
  SInt16 GetHorizonOptionsPaneID() const override { return 1123; }
  SInt16 GetEventsPanelPaneID() const override { return 957; }
  // Only one document may be open at a time in this edition.
  SInt32 GetMaxOpenDocuments() const override { return 1; }
  SInt16 GetLocationDialogID() const override { return 2000; }
  // Custom data files open, while the dome frame, scene feature 95, distance spheres, projector
  // option and location pop-up extras are all off.
  bool OpensCustomDataFiles() const override { return true; }
  bool PrintsDomeFrame() const override { return false; }
  bool ShowsSceneFeature95() const override { return false; }
  bool HasDistanceSpheres() const override { return false; }
  bool AllowsProjectorOption() const override { return false; }
  bool ShowsLocationPopupExtras() const override { return false; }
  // 2 degrees whatever the flag.
  double GetZoomLimit(bool) const override { return 0.0349065850398866; }
  double GetMaxElevation() const override { return 1e30; }
};
