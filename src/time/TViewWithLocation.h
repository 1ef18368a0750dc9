// A container view built from a layout that hands its location on to every direct sub-pane that
// follows locations (nested containers pass it further down).
#pragma once

#include "framework/win32/LView.h"
#include "time/TLocation.h"

class TViewWithLocation : public LView, public TLocationAssociationMixin {
 public:
  static constexpr FourCharCode kClassID = 'ViLo';
  TViewWithLocation() = default;
  // From a layout stream ('PPob'): the view's record.
  explicit TViewWithLocation(LStream* stream);

  void SetLocation(TLocation* location) override;
};

// Registers 'ViLo'.
void RegisterViewWithLocationClass();
