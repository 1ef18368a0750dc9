// Services of the application object: night vision, the About box, the quit of linked peers,
// idle sleep, window suspension, the calendar update, the front window and the panorama
// association.
#include "application/TOrvaneDoc.h"
#include "application/TProduct.h"
#include "application/TQuitPeriodical.h"
#include "application/TXApplication.h"
#include "application/UStartupStatus.h"
#include "framework/core/LDocument.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/LString.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UWindowList.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "planets/UPlanetStartup.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinWindows.h"
#include "plugins/UDomeLinkThreads.h"
#include "scene/TScene.h"
#include "search/TCalendarManager.h"
#include "time/TFlowingTime.h"
#include "time/TLocation.h"
#include "utilities/UGamma.h"

namespace {

constexpr SInt16 kMessages = 10030;
// Mode state shared by EnterNightVision, LeaveNightVision and IsNightVisionOn, kept apart from the
// preference flag that these functions also update.
bool sNightVisionOn = false;
// The same duration is used for fading down and fading back up; it is 5 seconds unless
// SetNightVisionFadeSeconds changes it.
double sFadeSeconds = 5.0;

// Every document window's toolbar is drawn again at once, in its day or night colours.
void RedrawToolbars() {
  // Documents, windows or toolbars that are missing are skipped.
  for (TOrvaneDoc* document : TOrvaneDoc::GetOpenDocuments()) {
    LWindow* window = document ? document->GetWindow() : nullptr;
    if (LPane* toolbar = window ? window->FindPaneWithId('TolB') : nullptr)
      toolbar->DrawClipped(nullptr, 1, true);  // with its read-outs
  }
}

bool RenderEdition() {
  TProduct* product = TProduct::GetProduct(false);
  // False until a product exists.
  return product && product->IsRenderEdition();
}

}  // namespace

void TXApplication::SetNightVisionFadeSeconds(double seconds) {
  sFadeSeconds = seconds;
}

void TXApplication::EnterNightVision() {
  // The render edition never enters the mode: an existing one is left without asking.
  if (RenderEdition()) {
    LeaveNightVision(false);
    return;
  }
  if (sNightVisionOn) return;
  // The ramp saved now is the one the mode fades from and restores.
  if (!FadeGammaDown(sFadeSeconds)) return;
  sNightVisionOn = true;
  if (gXApplication) gXApplication->fPreferences.fNightVision = true;
  RedrawToolbars();
}

void TXApplication::LeaveNightVision(bool ask) {
  // Does nothing when the mode is off. It asks only when ask is set and this is not the render
  // edition, and only kAlertOK goes on.
  if (!sNightVisionOn) return;
  if (ask && !RenderEdition() &&
      ShowAlert(kMessages, LStr255(kMessages, 40), LStr255(kMessages, 41), 42, kKeepButtonTitle, kHideButton) !=
          kAlertOK)
    return;
  // The state and the toolbars change before the gamma ramp fades back up.
  sNightVisionOn = false;
  if (gXApplication) gXApplication->fPreferences.fNightVision = false;
  RedrawToolbars();
  FadeGammaUp(sFadeSeconds);
}

bool TXApplication::IsNightVisionOn() {
  return sNightVisionOn;
}

void TXApplication::ShowAboutBox() {
  // Only one box exists at a time. A throw while building it is treated like a null result, and
  // the box is then simply not shown.
  if (fAboutBox) return;
  const SInt16 id = TProduct::GetProduct(true)->GetAboutBoxID();
  try {
    fAboutBox = CreateWindowFromResource(id, this);
  } catch (...) {
    fAboutBox = nullptr;
  }
  if (!fAboutBox) return;
  ConnectControlsToListener(this, fAboutBox, id);
  FillAboutTexts(fAboutBox, 'Stat');
  // The 900, More and Away controls are subscribed once each so that OnMessage receives them. The
  // HasListener test keeps a second subscription from being added.
  for (FourCharCode pane : {FourCharCode(900), FourCharCode('More'), FourCharCode('Away')})
    if (auto* control = dynamic_cast<LBroadcaster*>(fAboutBox->FindPaneWithId(pane)))
      if (!control->HasListener(this)) control->Subscribe(this);
  fAboutBox->ShowPane();
}

bool TXApplication::QuitLinkedPeers() {
  TProduct* product = TProduct::GetProduct(true);
  // With the show edition and an active peer, nothing is done here. The render edition stops the
  // dome-link threads before the quit question.
  if (product->IsShowEdition() && DomeLinkHasActivePeer()) {
    // The dome message to the peers comes with the dome link.
  } else if (product->IsRenderEdition()) {
    StopDomeLinkThreads();
  }
  // The run state becomes quitting only when QueryQuit agrees; otherwise nothing more changes and
  // false is returned.
  const bool agreed = QueryQuit(kQuitDiscard);
  if (agreed) {
    SetRunState(kQuitting);
    SetMenusNeedUpdate(false);
  }
  return agreed;
}

bool TXApplication::SkipIdleSleep(TScene* pane) {
  // Returns true only for a target-chain member whose scene, the given one or else gCurrentScene,
  // has flowing time. Its flow mode must be 1 or 3, or the situation's location must have class
  // 'SpLo'.
  if (!IsTargetChainMember()) return false;
  TScene* scene = pane ? pane : gCurrentScene;
  TSituation* situation = scene ? scene->GetSituation() : nullptr;
  TFlowingTime* time = situation ? situation->GetFlowingTime() : nullptr;
  if (!time) return false;
  const SInt32 mode = time->GetFlowMode();
  const TLocation* location = situation->GetLocation();
  return mode == 1 || mode == 3 || (location && location->GetClassID() == 'SpLo');
}

void TXApplication::OnActivate() {
  // Presets saved or removed meanwhile show in the Presets menu.
  UOptions::BuildOptionsMenu();
}

void TXApplication::SuspendWindows() {
  fWindowsSuspended = true;
}

void TXApplication::ResumeWindows() {
  fWindowsSuspended = false;
  ResumeAllWindows();
}

void TXApplication::StartCalendarUpdate(SInt32 argument) {
  // The counter, argument and running flag are set before the periodical is created.
  fCalendarUpdateCount = 0;
  fCalendarUpdateArgument = argument;
  fCalendarUpdateRunning = true;
  new TCalendarManagerUpdatePeriodical;
}

void TXApplication::RestoreFrontWindow() {
  TOrvaneDoc* front = TOrvaneDoc::GetFrontDocument();
  LWindow* window = front ? front->GetWindow() : nullptr;
  // The restore is posted rather than sent, so it happens when the window next handles its queue.
  if (window) PostMessageA(window->GetWindowHandle(), WM_SYSCOMMAND, SC_RESTORE, 0);
}

void TXApplication::MinimizeFrontWindow() {
  TOrvaneDoc* front = TOrvaneDoc::GetFrontDocument();
  LWindow* window = front ? front->GetWindow() : nullptr;
  if (window) PostMessageA(window->GetWindowHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

TPanoLocationAssociation* TXApplication::GetPanoLocationAssociation() {
  // Made on first request; Initialize deletes any earlier one and makes a new one.
  if (!fPanoLocationAssociation) fPanoLocationAssociation = new TPanoLocationAssociation;
  return fPanoLocationAssociation;
}
