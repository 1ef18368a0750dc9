// The edition object: the program's name, version and features as one edition offers them.
#pragma once

#include <string>

#include "framework/core/LString.h"

class TProduct {
 public:
  // The edition; with create set it is made on first use, else null until then.
  static TProduct* GetProduct(bool create);

  // The edition's product text followed by its version code.
  void GetVersionText(LStr255& out) const;
  // The version code; full adds the revision.
  void BuildVersionCode(LStr255& out, bool full) const;
  // Replaces the first "@QX" by the product name and the first "@V" by the version text.
  void ExpandPlaceholders(LString& text) const;

  // Dome editions: larger GL textures and the dome projection.
  bool IsDomeEdition() const { return fDomeEdition; }
  bool UsesDomeProjection() const { return fDomeEdition; }
  // Rendering-server editions: every GL view uses one context, never deleted.
  bool IsRenderEdition() const { return fRenderEdition; }
  // The edition's sub-folder of the user's folder; empty for the base edition.
  std::string GetPreferencesFolderName() const { return ""; }
  // Which features the running edition has; the base edition has neither.
  void SetEditionFeatures(bool dome, bool render) {
    fDomeEdition = dome;
    fRenderEdition = render;
  }

  // The allowed dates as Julian days; the time is clamped to them.
  double GetEarliestJulianDay() const { return fEarliestJulianDay; }
  double GetLatestJulianDay() const { return fLatestJulianDay; }
  void SetDateLimits(double earliest, double latest) {
    fEarliestJulianDay = earliest;
    fLatestJulianDay = latest;
  }

  // Whether undo steps of options and documents also go to the dome peers, and the setting
  // sent along with a document.
  bool IsDomeLinkActive() const { return fDomeLinkActive; }
  void SetDomeLinkActive(bool active) { fDomeLinkActive = active; }
  SInt32 GetDomeLinkSetting() const { return 0; }

  // Set while a menu is open and during mouse-down handling; while set, timer ticks reach only
  // periodicals that run while suspended.
  bool GetSuspendFlag() const { return fSuspended != 0; }
  void SetSuspendFlag(bool suspended) { fSuspended = suspended ? 1 : 0; }

 private:
  TProduct() = default;
  bool fDomeEdition = false;
  bool fRenderEdition = false;
  bool fDomeLinkActive = false;
  double fEarliestJulianDay = 0.0;      // 4713 BC January 1, noon
  double fLatestJulianDay = 5373484.5;  // AD 10000 January 1
  UInt8 fSuspended = 0;
};

// Ends the program with the exit code.
[[noreturn]] void ExitProgram(int code);
