// The edition with letter 't': its own colours and layouts, observers at most 5000 AU from
// their body.
#pragma once

#include "application/TProduct.h"

// Edition 't' differs from the others shown in taking its level from the caller, in its narrower
// Julian day range from 0 to 5373484.5, and in overriding a full palette of QuickDraw colours.
class TMarwenProduct : public TProduct {
 public:
  void RestrictMouseTool(SInt16& tool) const override;
  // The level goes to TProduct unchanged.
  explicit TMarwenProduct(UInt8 level) : TProduct(level) {}
  void SetFactoryDefaults(TPreferences& preferences) override;
  ~TMarwenProduct() override;

  LMenuBar* MakeMenuBar() override { return MakeMenuBarOfColumn('t'); }
  SInt16 GetEditionStringListID() const override { return 5015; }
  char GetEditionLetter() const override { return 't'; }
  // Both IDs are 1061 and the answer is false, so documents get a single window.
  bool GetSkyWindowIDs(SInt16& first, SInt16& second) const override {
    first = second = 1061;
    return false;
  }
  double GetEarliestJulianDay() const override { return 0.0; }
  double GetLatestJulianDay() const override { return 5373484.5; }
  SInt16 GetAboutBoxID() const override { return 3017; }
  SInt16 GetPreferencesDialogID() const override { return 4035; }
  SInt16 GetResourceID80() const override { return 2316; }
  SInt16 GetResourceID81() const override { return 2317; }
  SInt16 GetResourceID82() const override { return 261; }
  double Get3dFadeStartDistance() const override { return 0.0; }
  SInt16 GetLocationDialogID() const override { return 2001; }
  bool ShowsSelectionMenuItem5() const override { return false; }
  bool ShowsSceneFeature95() const override { return false; }
  bool FeatureSwitch98() const override { return false; }
  bool AllowsProjectorOption() const override { return false; }
  bool GetInternetCheckSetting() const override { return false; }
  bool BringsLocationWindowForward() const override { return false; }
  // Components run from 0 to 65535 per channel: colours 8 and 9 are white, and colour 10 is 52428
  // on each, 80 percent of full, a light grey.
  QDColour GetPaletteColour1() const override { return {0, 0, 13107}; }
  QDColour GetTableRowColour() const override { return {10280, 20817, 37265}; }
  QDColour GetPaletteColour3() const override { return {10280, 20817, 37265}; }
  // The highlight also serves as the tab text colour, and the row colour equals palette colour 3.
  QDColour GetTableHighlightColour() const override { return {19275, 35723, 56540}; }
  QDColour GetPaletteColour5() const override { return {7710, 10794, 26214}; }
  QDColour GetTabTextColour() const override { return {19275, 35723, 56540}; }
  QDColour GetPaletteColour7() const override { return {53456, 53199, 771}; }
  QDColour GetPaletteColour8() const override { return {65535, 65535, 65535}; }
  QDColour GetPaletteColour9() const override { return {65535, 65535, 65535}; }
  QDColour GetPaletteColour10() const override { return {52428, 52428, 52428}; }
  using TProduct::GetTabTextColour;
};
