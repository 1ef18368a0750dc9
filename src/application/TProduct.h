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

  // Set while a menu is open and during mouse-down handling; while set, timer ticks reach only
  // periodicals that run while suspended.
  bool GetSuspendFlag() const { return fSuspended != 0; }
  void SetSuspendFlag(bool suspended) { fSuspended = suspended ? 1 : 0; }

 private:
  TProduct() = default;
  bool fDomeEdition = false;
  bool fRenderEdition = false;
  UInt8 fSuspended = 0;
};

// Ends the program with the exit code.
[[noreturn]] void ExitProgram(int code);
