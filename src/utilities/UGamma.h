// The display gamma ramp of the dimmed (night) display mode: saved at its start, faded down to a
// dimming level with red kept brighter than green and blue, faded back and restored at its end.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

struct SGammaState {
  HDC screen = nullptr;
  UInt16 ramp[3][256] = {};  // red, green, blue
};

// The one saved state.
SGammaState& GetSavedGammaState();

// Saves the display's ramp; on failure tells the user and answers false.
bool SaveGammaRamp();
// Factor 1 puts the saved ramp back; any other applies a copy with red x (factor x 0.5 + 0.5)
// and green and blue x factor.
void SetGammaScaled(const SGammaState& state, double factor);
void SetGammaDimmed(double level);
// The fades take `seconds` (5 in the program). Down answers false when the ramp cannot be saved.
bool FadeGammaDown(double seconds = 5.0);
// Restores the saved ramp; a saved ramp that looks wrong is offered for a reset to linear.
void FadeGammaUp(double seconds = 5.0);
