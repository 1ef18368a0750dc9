// Each edition's own factory values of the preference record, of the on-screen information
// options and of the heads-up display. An edition derived from another applies its parent's
// values first.
#include "application/TAlvorProduct.h"
#include "application/TBrentaProduct.h"
#include "application/TCorvelProduct.h"
#include "application/TElvarProduct.h"
#include "application/TFennickProduct.h"
#include "application/TGastelProduct.h"
#include "application/TLindorProduct.h"
#include "application/TMarwenProduct.h"
#include "application/TPreferences.h"
#include "layers/TOptions.h"

namespace {

// Converts degrees to radians, the unit fMaximumFieldOfView is stored in; for example, 192 *
// kDegrees is the dome field of view of 192 degrees.
constexpr double kDegrees = TPreferences::kDegreesToRadians;

void SetStarballRates(TPreferences& p, double rate) {
  p.fStarballValue125 = p.fStarballValue126 = p.fStarballValue127 = rate;
  p.fStarballValue128 = p.fStarballValue129 = rate;
}

// Sets the six event-kind switches 172 through 177 in argument order.
void SetEventKinds(TPreferences& p, bool k172, bool k173, bool k174, bool k175, bool k176,
                   bool k177) {
  p.fEventKind172 = k172;
  p.fEventKind173 = k173;
  p.fEventKind174 = k174;
  p.fEventKind175 = k175;
  p.fEventKind176 = k176;
  p.fEventKind177 = k177;
}

// Sets show-pane sizes 79 through 86 in argument order, so a goes to 79 and h goes to 86.
// TFennickProduct::SetUpNewWindow reads 79 to 82 as divider positions and 83 to 86 as pop-up
// values.
void SetShowPanes(TPreferences& p, SInt16 a, SInt16 b, SInt16 c, SInt16 d, SInt16 e, SInt16 f,
                  SInt16 g, SInt16 h) {
  p.fShowPaneSize79 = a;
  p.fShowPaneSize80 = b;
  p.fShowPaneSize81 = c;
  p.fShowPaneSize82 = d;
  p.fShowPaneSize83 = e;
  p.fShowPaneSize84 = f;
  p.fShowPaneSize85 = g;
  p.fShowPaneSize86 = h;
}

// What the dome editions share: no questions on closing, the dome projection and its
// companions on, no options reload after reading a document, the starball idle.
void SetDomeEditionValues(TPreferences& p) {
  p.fRenderSwitch29 = false;
  p.fAskToSaveOnClose = false;
  p.fRenderSwitch44 = false;
  p.SetGeneral40(true);
  p.fLimitGazeLatitude = true;
  p.fMaximumFieldOfView = 192 * kDegrees;
  p.fHomeGazeAltitude = 80.0;
  p.fEditionSwitch87 = true;
  p.fRenderSwitch90 = true;
  p.fSceneSwitch92 = true;
  p.fReloadUserOptionsAfterRead = false;
  p.fStarballSwitch123 = true;
  p.fStarballSwitch124 = false;
  SetStarballRates(p, 0.0);
  p.fInterestingSwitch = false;
  p.fEventBrowserSwitch = false;
}

// The "Hollin" editions turn the dome projection and its companions back off.
void SetHollinValues(TPreferences& p) {
  // Must run after SetDomeEditionValues, directly or through a parent, because it overwrites the
  // same fields. The starball rates, the event switches and the closing question stay as the dome
  // values left them.
  p.SetGeneral40(false);
  p.fLimitGazeLatitude = false;
  p.fMaximumFieldOfView = 140 * kDegrees;
  p.fHomeGazeAltitude = 10.0;
  p.fEditionSwitch87 = false;
  p.fRenderSwitch90 = false;
  p.fSceneSwitch92 = false;
  p.fStarballSwitch123 = false;
}

}  // namespace

// Elvar does not use the shared dome helper. It sets a 90 degree field of view, a home gaze
// straight up at altitude 90 and no cross-fade.
void TElvarProduct::SetFactoryDefaults(TPreferences& p) {
  p.fRenderSwitch29 = false;
  p.fAskToSaveOnClose = false;
  p.fRenderSwitch44 = false;
  p.SetGeneral40(true);
  p.fLimitGazeLatitude = true;
  p.fMaximumFieldOfView = 90 * kDegrees;
  p.fHomeGazeAltitude = 90.0;
  p.fEditionSwitch87 = false;
  p.fRenderSwitch90 = false;
  p.fLocationSwitch66 = false;
  p.fLocationSwitch71 = false;
  p.fTimeFlowSetting = 2;
  p.fLayerOptionsSwitch = false;
  p.fCrossFadeSeconds = 0.0;
  p.fInterestingSwitch = false;
  p.fEventBrowserSwitch = false;
}

void TElvarProduct::SetInfoOptionsDefaults(TOptions& options) {
  options.SetOn(true);
}

// Elvar's heads-up switch is 0, where Gastel and Fennick set 1.
void TElvarProduct::SetHUDDefaults(UInt8& hudSwitch) {
  hudSwitch = 0;
}

// The dome values come first; then every event kind is turned off and OpenGL switch 156 is turned
// on.
void TGastelProduct::SetFactoryDefaults(TPreferences& p) {
  SetDomeEditionValues(p);
  SetEventKinds(p, false, false, false, false, false, false);
  p.fOpenGLSwitch156 = true;
}

void TGastelProduct::SetInfoOptionsDefaults(TOptions& options) {
  options.SetOn(false);
}

void TGastelProduct::SetHUDDefaults(UInt8& hudSwitch) {
  hudSwitch = 1;
}

// The parent's values come first, then Hollin's reversal. In the other order the dome values would
// overwrite the Hollin ones.
void TGastelHollinProduct::SetFactoryDefaults(TPreferences& p) {
  TGastelProduct::SetFactoryDefaults(p);
  SetHollinValues(p);
}

// Lindor sets no gaze limit or altitude, so those fields keep the values set before this call.
void TLindorProduct::SetFactoryDefaults(TPreferences& p) {
  p.fAskToSaveOnClose = false;
  p.SetGeneral40(true);
  p.fMaximumFieldOfView = 130 * kDegrees;
  p.fReloadUserOptionsAfterRead = false;
  p.fInterestingSwitch = false;
  p.fEventBrowserSwitch = false;
}

void TLindorProduct::SetInfoOptionsDefaults(TOptions& options) {
  options.SetOn(false);
}

// Event kinds 172, 174, 175 and 176 are on, and 173 and 177 are off. Divider sizes 79 to 82 are
// 200, 200, 200 and 300; pop-up values 83 to 86 are 11, 3, 4 and 4.
void TFennickProduct::SetFactoryDefaults(TPreferences& p) {
  SetDomeEditionValues(p);
  SetEventKinds(p, true, false, true, true, true, false);
  SetShowPanes(p, 200, 200, 200, 300, 11, 3, 4, 4);
}

void TFennickProduct::SetInfoOptionsDefaults(TOptions& options) {
  options.SetOn(false);
}

void TFennickProduct::SetHUDDefaults(UInt8& hudSwitch) {
  hudSwitch = 1;
}

// Starts from the full Fennick values and then overrides four of them. The other pane sizes keep
// Fennick's numbers.
void TFennickLiteProduct::SetFactoryDefaults(TPreferences& p) {
  TFennickProduct::SetFactoryDefaults(p);
  p.fHomeGazeAltitude = 90.0;
  p.fShowPaneSize79 = 400;
  p.fShowPaneSize83 = 2;
  p.fOpenGLSwitch156 = true;
}

// The chain runs Fennick, then Lite, then Hollin, so Hollin's home gaze altitude of 10.0 replaces
// Lite's 90.0.
void TFennickHollinProduct::SetFactoryDefaults(TPreferences& p) {
  TFennickLiteProduct::SetFactoryDefaults(p);
  SetHollinValues(p);
}

// Corvel and Brenta set the same two values.
void TCorvelProduct::SetFactoryDefaults(TPreferences& p) {
  p.SetGeneral40(true);
  p.fLimitGazeLatitude = false;
}

void TBrentaProduct::SetFactoryDefaults(TPreferences& p) {
  p.SetGeneral40(true);
  p.fLimitGazeLatitude = false;
}

// Matches Elvar's first five values, except that General40 is off.
void TAlvorProduct::SetFactoryDefaults(TPreferences& p) {
  p.fRenderSwitch29 = false;
  p.fAskToSaveOnClose = false;
  p.fRenderSwitch44 = false;
  p.SetGeneral40(false);
  p.fLimitGazeLatitude = true;
}

// Marwen is the only edition here that turns fRenderSwitch29 on.
void TMarwenProduct::SetFactoryDefaults(TPreferences& p) {
  p.fRenderSwitch29 = true;
  p.fAskToSaveOnClose = false;
  p.fContextMenuSwitch = true;
  p.fFindPanelMode = 0;
  p.fExtra6 = false;
}
