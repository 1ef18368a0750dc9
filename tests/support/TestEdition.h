// The edition object of test processes: every process starts as the reference edition 'p' at
// level 0; a test switches to the edition whose answers it needs, or to the test edition, whose
// date range and a few switches it sets itself.
#pragma once

#include <optional>

#include "application/TCorvelProduct.h"

namespace OrvaneTest {

// Makes the edition of a letter (and level, where its class takes one) the current one.
void UseEdition(char letter, UInt8 level = 0);

// Switches edition for its lifetime, then back to 'p' at level 0.
class ScopedEdition {
 public:
  explicit ScopedEdition(char letter, UInt8 level = 0) { UseEdition(letter, level); }
  ~ScopedEdition() { UseEdition('p'); }
  ScopedEdition(const ScopedEdition&) = delete;
  ScopedEdition& operator=(const ScopedEdition&) = delete;
};

// The reference edition with answers a test sets: the date range, the content it offers and
// whether the dome link is active. Unset answers are the reference edition's.
class TTestEdition : public TCorvelProduct {
 public:
  TTestEdition() : TCorvelProduct(0) {}

  void SetDateLimits(double earliest, double latest) {
    fEarliest = earliest;
    fLatest = latest;
  }
  // All-sky images, continent outlines, custom data files and the indicators panel.
  void SetContentFeatures(bool allSkyImages, bool continentOutlines, bool customDataFiles,
                          bool indicators) {
    fAllSkyImages = allSkyImages;
    fContinentOutlines = continentOutlines;
    fCustomDataFiles = customDataFiles;
    fIndicators = indicators;
  }
  void SetDomeLinkActive(bool active) { fDomeLinkActive = active; }
  void SetUsesThemes(bool uses) { fUsesThemes = uses; }

  double GetEarliestJulianDay() const override {
    return fEarliest.value_or(TCorvelProduct::GetEarliestJulianDay());
  }
  double GetLatestJulianDay() const override {
    return fLatest.value_or(TCorvelProduct::GetLatestJulianDay());
  }
  bool HasAllSkyImages() const override {
    return fAllSkyImages.value_or(TCorvelProduct::HasAllSkyImages());
  }
  bool HasContinentOutlines() const override {
    return fContinentOutlines.value_or(TCorvelProduct::HasContinentOutlines());
  }
  bool OpensCustomDataFiles() const override {
    return fCustomDataFiles.value_or(TCorvelProduct::OpensCustomDataFiles());
  }
  bool ShowsSelectionMenuItemsB() const override {
    return fIndicators.value_or(TCorvelProduct::ShowsSelectionMenuItemsB());
  }
  bool IsDomeLinkActive() const override {
    return fDomeLinkActive.value_or(TCorvelProduct::IsDomeLinkActive());
  }
  bool UsesThemeFeature() const override {
    return fUsesThemes.value_or(TCorvelProduct::UsesThemeFeature());
  }

 private:
  std::optional<double> fEarliest, fLatest;
  std::optional<bool> fAllSkyImages, fContinentOutlines, fCustomDataFiles, fIndicators,
      fDomeLinkActive, fUsesThemes;
};

// The test edition, made the current edition when it is not.
TTestEdition& TestEdition();

// Writes an edition file into the defaults folder of a data folder (made when missing).
void WriteTestEditionFile(const std::string& dataFolder, char letter, SInt32 level);

}  // namespace OrvaneTest
