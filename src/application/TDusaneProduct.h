// The edition with letter 'y': dates from Julian day 0 to AD 10000.
#pragma once

#include "application/TProduct.h"

// Overrides only four feature switches, all true, and leaves the rest to TProduct; its preferences
// dialog 4000 and location dialog 2001 differ from the Corvel, Elvar and Fennick editions.
class TDusaneProduct : public TProduct {
 public:
  void BuildSidePaneTabs(LWindow* window, TSceneTabs* tabs, LCommander* commander) override;
  // The files that decide whether panels 950, 926 and 915 exist.
  bool HasPanel950File() const;
  bool HasCalendarFile() const;
  bool HasIndicatorFile() const;
  // Takes its level from the caller, like the Corvel edition.
  explicit TDusaneProduct(UInt8 level) : TProduct(level) {}
  ~TDusaneProduct() override;

  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('y'); }
  SInt16 GetEditionStringListID() const override { return 5011; }
  char GetEditionLetter() const override { return 'y'; }
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1061;
    return false;
  }
  double GetEarliestJulianDay() const override { return 0.0; }
  double GetLatestJulianDay() const override { return 5373484.5; }
  SInt16 GetAboutBoxID() const override { return 3011; }
  SInt16 GetPreferencesDialogID() const override { return 4000; }
  SInt16 GetLocationDialogID() const override { return 2001; }
  bool ShowsFindPanelExtras() const override { return true; }
  bool ShowsPlanetSurfaceItems() const override { return true; }
  bool ShowsSelectionMenuItemsB() const override { return true; }
  bool ShowsPlanetMenuItem7() const override { return true; }
  // The same 1e30 as the Corvel, Elvar and Fennick editions.
  double GetMaxElevation() const override { return 1e30; }
};
