/*
 * Saves the screen's gamma ramp into one static state, then fades between that saved ramp and a
 * dimmed copy by reapplying scaled ramps in a timed loop. Every scaling reads the saved state, so
 * SaveGammaRamp must have run before SetGammaDimmed or a fade; FadeGammaDown calls it itself,
 * FadeGammaUp does not. The dimming target is the nightVisionDimming preference times 0.6. On the
 * way back up the saved ramp is checked, and if it looks wrong the user may have it reset to
 * linear.
 */
#include "utilities/UGamma.h"

#include <cmath>

#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "platform/win32/WinGamma.h"
#include "platform/win32/WinWindowDC.h"
#include "utilities/TTimer.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UGammaChecks.h"

namespace {

constexpr SInt16 kMessages = 10030;
constexpr SInt16 kGammaCaption = 46;
constexpr SInt16 kGammaRefused = 45;
constexpr SInt16 kGammaOffersReset = 52;
constexpr SInt16 kKeepTitle = 32766;
constexpr SInt16 kHidden = 0x7FFF;

// With a dimming preference of 1 the target factor is 0.6, so green and blue end at 60% and red at
// 0.6 x 0.5 + 0.5 = 80% of the saved ramp.
double DimmingFactor() {
  return FormatSettings().preferences().nightVisionDimming * 0.6;
}

// Runs step(t) for t from 0 until the time is up, then stops.
template <class Step>
void Fade(double seconds, Step step) {
  TTimer timer;
  // t is the elapsed fraction of the duration, so the last step may see a t just under 1; a
  // duration of zero or less runs one step with t 0, then sets t to 1 and stops.
  for (double t = 0; t<1; t = seconds> 0 ? timer.ElapsedSeconds() / seconds : 1) step(t);
}

}  // namespace

SGammaState& GetSavedGammaState() {
  static SGammaState state;
  return state;
}

bool SaveGammaRamp() {
  // Filled in a local copy so that a refused read leaves the previously saved state untouched.
  SGammaState local;
  local.screen = GetDC(nullptr);
  if (!GetDeviceGammaRamp(local.screen, local.ramp)) {
    ShowAlert(kMessages, LStr255(kMessages, kGammaCaption), LStr255(kMessages, kGammaRefused),
              kKeepTitle, kHidden, kHidden, nullptr);
    return false;
  }
  GetSavedGammaState() = local;
  return true;
}

void SetGammaScaled(const SGammaState& state, double factor) {
  if (factor == 1) {
    SetDeviceGammaRamp(state.screen, state.ramp);
    return;
  }
  UInt16 scaled[3][256];
  // Red moves only half as far as green and blue: factor 0.6 gives red 0.8, so a dimmed screen
  // keeps relatively more red.
  const double red = factor * 0.5 + 0.5;
  for (int i = 0; i < 256; ++i) {
    scaled[0][i] = UInt16(std::trunc(state.ramp[0][i] * red));
    scaled[1][i] = UInt16(std::trunc(state.ramp[1][i] * factor));
    scaled[2][i] = UInt16(std::trunc(state.ramp[2][i] * factor));
  }
  SetDeviceGammaRamp(state.screen, scaled);
}

void SetGammaDimmed(double level) {
  SetGammaScaled(GetSavedGammaState(), level * 0.6);
}

bool FadeGammaDown(double seconds) {
  if (!SaveGammaRamp()) return false;
  const double target = DimmingFactor();
  // The factor runs from 1 (the saved ramp) toward target as t grows; the call after the loop
  // lands exactly on target, which the loop's last t may not reach.
  Fade(seconds, [&](double t) { SetGammaScaled(GetSavedGammaState(), 1 - t + t * target); });
  SetGammaScaled(GetSavedGammaState(), target);
  return true;
}

void FadeGammaUp(double seconds) {
  const double target = DimmingFactor();
  // The mirror of the fade down: from target at t 0 toward 1, and the call after the loop puts the
  // saved ramp back exactly.
  Fade(seconds, [&](double t) { SetGammaScaled(GetSavedGammaState(), t + (1 - t) * target); });
  SGammaState& saved = GetSavedGammaState();
  SetGammaScaled(saved, 1);
  // Only a ramp that fails the check leads to the alert; answering OK rewrites the saved ramp as
  // linear and applies it.
  if (IsGammaRampPlausible(saved)) return;
  const FourCharCode answer =
      ShowAlert(kMessages, LStr255(kMessages, kGammaCaption), LStr255(kMessages, kGammaOffersReset),
                kKeepTitle, kKeepTitle, kHidden, nullptr);
  if (answer == 'ok  ') {
    ResetGammaRampLinear(saved);
    SetGammaScaled(saved, 1);
  }
}
