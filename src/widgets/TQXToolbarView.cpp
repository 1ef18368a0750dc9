/*
 * Runs the sky toolbars. OnCreationComplete sets tooltips from list 3010 and subscribes the
 * toolbar to its buttons. SetScene then hands the scene to the scene-associated panes and
 * subscribes to the situation, the gaze and more controls. Each message heard goes through
 * OnMessage, which does nothing without a scene and otherwise passes commands to the situation or
 * the scene's commander, moves the flowing time or refreshes a read-out. TTimeToolbar adds
 * centring of its 'Cent' pane and left-edge alignment to a sender.
 */
#include "widgets/TQXToolbarView.h"

#include "application/TProduct.h"
#include "application/UTheme.h"
#include "framework/core/LCommander.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LStaticText.h"
#include "layers/TSituation.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "utilities/CivilDateTime.h"
#include "time/DateTimeFormat.h"
#include "time/TFlowingTime.h"
#include "time/TLocation.h"
#include "time/TSpaceShipLocation.h"
#include "utilities/UFormatQuantities.h"
#include "utilities/UParseQuantities.h"
#include "widgets/TFOVDisplay.h"
#include "widgets/TGazeDirectionDisplay.h"
#include "widgets/TLocationDisplay.h"

namespace {

constexpr SInt16 kTooltips = 3010;
constexpr SInt16 kStatusTexts = 10160;
constexpr double kElevationLimit = 1000000;  // metres above the ground

// Panes that get a tooltip, and whether the toolbar listens to them, at creation.
struct SKnownPane {
  FourCharCode id;
  SInt16 tooltip;
  bool listened;
};
// Tooltips are set and subscriptions made in table order; the listened flag decides whether the
// toolbar subscribes, and missing panes are skipped by SetTooltip and SubscribeTo.
constexpr SKnownPane kCreationPanes[] = {
    {'EleS', 7, false},  {'UpUp', 1, false},  {'Down', 2, false},  {'spla', 10, false},
    {'Forw', 11, false}, {'Stop', 12, false}, {'Back', 13, false}, {'sbac', 14, false},
    {'noww', 34, true},  {'snrs', 35, true},  {'noon', 37, true},  {'snst', 36, true},
    {'midn', 38, true},  {'home', 32, true},  {'stlc', 33, true},  {'nrth', 39, true},
    {'soth', 40, true},  {'east', 41, true},  {'west', 42, true},  {'zeni', 49, true},
};
// Set up in SetScene, and only for the 'i' edition.
constexpr SKnownPane kOptionPanes[] = {
    {'Info', 44, true}, {'Cnst', 45, true}, {'LocG', 46, true}, {'Eclp', 47, true},
    {'RemA', 48, true},
};

// GetSunSelectionOf returns this for any situation; while it is null the sun-event buttons do
// nothing.
TSelection* gSunForTests = nullptr;

// True only when a product exists and its edition letter is 'i'.
bool IsLindor() {
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->GetEditionLetter() == 'i';
}

}  // namespace

TSelection* GetSunSelectionOf(TSituation*) {
  return gSunForTests;
}

void SetSunSelectionForTests(TSelection* sun) {
  gSunForTests = sun;
}

// Null when the scene is not also an LCommander, so callers check before use.
LCommander* TQXToolbarView::SceneCommander(TScene* scene) {
  return dynamic_cast<LCommander*>(scene);
}

LListener* TQXToolbarView::SceneListener(TScene* scene) {
  return dynamic_cast<LListener*>(scene);
}

TQXToolbarView::TQXToolbarView(LStream* stream) : TToolbarView(stream) {}

// Calls the mixin's SetScene directly, so only the stored scene is cleared; this class's override,
// which walks the panes and subscribes, is not run.
TQXToolbarView::~TQXToolbarView() {
  TSceneAssociationMixin::SetScene(nullptr);
}

// Does nothing for a null listener, a missing pane or a pane that is not a broadcaster, so a
// layout without a given id is tolerated.
void TQXToolbarView::SubscribeTo(FourCharCode id, LListener* listener) {
  if (!listener) return;
  if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneWithId(id)))
    broadcaster->Subscribe(listener);
}

void TQXToolbarView::SetTooltip(FourCharCode id, SInt16 item) {
  if (LPane* pane = FindPaneWithId(id)) pane->SetHelpText(kTooltips, item);
}

void TQXToolbarView::OnCreationComplete() {
  TToolbarView::OnCreationComplete();
  // The two zoom panes are shown and get tooltips 3 and 4.
  for (FourCharCode id : {FourCharCode('ZoIn'), FourCharCode('ZoOu')})
    if (LPane* pane = FindPaneWithId(id)) {
      pane->ShowPane();
      pane->SetHelpText(kTooltips, id == 'ZoIn' ? 3 : 4);
    }
  for (const SKnownPane& p : kCreationPanes) {
    SetTooltip(p.id, p.tooltip);
    if (p.listened) SubscribeTo(p.id, this);
  }
  // 'EdTi' and 'Midn' are handled outside the table; 'Midn' is a different id from the table's
  // 'midn', and both get tooltip 38 and the toolbar's subscription.
  SubscribeTo('EdTi', this);
  SetTooltip('TSte', 16);
  SetTooltip('EdTi', 17);
  SetTooltip('gazD', 8);
  SetTooltip('fovD', 9);
  // Cached here; UpdateStatusText does nothing while it is null.
  fStatus = FindPaneWithId('Stat');
  SubscribeTo('Ran-', this);
  SubscribeTo('Ran+', this);
  SetTooltip('Hand', 18);
  SetTooltip('Midn', 38);
  SubscribeTo('Midn', this);
}

void TQXToolbarView::SetAssociatedScene(LView* view, TScene* scene) {
  if (!view) return;
  TArray<LPane*>& panes = view->GetSubpanes();
  // Subpane lists are 1-based; each item of the view's list is visited, and items that are not
  // scene-associated are skipped.
  for (SInt32 i = 1; i <= panes.GetCount(); ++i)
    if (auto* associated = dynamic_cast<TSceneAssociationMixin*>(panes.ItemAt(i)))
      associated->SetScene(scene);
}

void TQXToolbarView::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  SetAssociatedScene(this, scene);
  SetAssociatedScene(dynamic_cast<LView*>(FindPaneWithId('Zoom')), scene);
  // 'Well' always gets no scene, while 'Zoom' and 'Wel2' get the new scene or none.
  SetAssociatedScene(dynamic_cast<LView*>(FindPaneWithId('Well')), nullptr);
  SetAssociatedScene(dynamic_cast<LView*>(FindPaneWithId('Wel2')), scene);
  // With no scene the panes are cleared and nothing is subscribed.
  if (!scene) return;
  TSituation* situation = scene->GetSituation();
  if (situation) situation->Subscribe(this);
  if (auto* gaze = dynamic_cast<LBroadcaster*>(scene->GetProjector())) gaze->Subscribe(this);
  // 'SFOV' and later 'Home' talk to the scene's own listener and 'Spac' to the situation, not to
  // the toolbar.
  SubscribeTo('SFOV', SceneListener(scene));
  if (auto* location = dynamic_cast<TLocationDisplay*>(FindPaneWithId('EleS')))
    location->SetSituation(situation);
  // Read-outs are refreshed once the subscriptions are in place: the location with a redraw, the
  // gaze without.
  RefreshLocationDisplay(true);
  SubscribeTo('LocB', this);
  SubscribeTo('Down', this);
  SubscribeTo('UpUp', this);
  SubscribeTo('Home', SceneListener(scene));
  UpdateStatusText();
  RefreshGazeDisplay(false);
  SetTooltip('Spac', 43);
  SubscribeTo('Spac', situation);
  // Only the 'i' edition gets the option buttons' tooltips and subscriptions.
  if (IsLindor()) {
    for (const SKnownPane& p : kOptionPanes) {
      SetTooltip(p.id, p.tooltip);
      SubscribeTo(p.id, this);
    }
    UpdateOptionButtons(scene);
  }
}

void TQXToolbarView::ToggleShown() {
  // The scene's listener hears 23243 before the slide and 23242 then 23240 after it; OnSlideStep
  // sends 23242 after each animated step, so the scene hears it after every step and once more at
  // the end.
  LListener* listener = SceneListener(fScene);
  if (listener) listener->OnMessage(TMessage(23243));
  TToolbarView::ToggleShown();
  if (listener) {
    listener->OnMessage(TMessage(23242));
    listener->OnMessage(TMessage(23240));
  }
}

void TQXToolbarView::OnSlideStep() {
  if (LListener* listener = SceneListener(fScene)) listener->OnMessage(TMessage(23242));
}

void TQXToolbarView::RefreshFOVDisplay(bool redraw) {
  // Each refresh redraws only when the display reports a changed text and the caller asked for a
  // redraw.
  if (auto* display = dynamic_cast<TFOVDisplay*>(FindPaneWithId('fovD')))
    if (display->UpdateText() && redraw) display->InvalidateFrame();
}

void TQXToolbarView::RefreshGazeDisplay(bool redraw) {
  if (auto* display = dynamic_cast<TGazeDirectionDisplay*>(FindPaneWithId('gazD')))
    if (display->UpdateText() && redraw) display->InvalidateFrame();
}

void TQXToolbarView::RefreshLocationDisplay(bool redraw) {
  if (auto* display = dynamic_cast<TLocationDisplay*>(FindPaneWithId('EleS')))
    if (display->UpdateText() && redraw) display->InvalidateFrame();
}

void TQXToolbarView::OnDraw() {
  // Traits are reloaded from each text's own traits id on every draw and only the colour is
  // replaced, so the colour follows the current theme field colour.
  const QDColour colour = GetThemeFieldColour();
  TArray<LPane*>& panes = GetSubpanes();
  for (SInt32 i = 1; i <= panes.GetCount(); ++i) {
    auto* text = dynamic_cast<LStaticText*>(panes.ItemAt(i));
    if (!text) continue;
    STextTraits traits;
    LoadTextTraits(text->GetTextTraitsId(), traits);
    traits.colour = colour;
    text->SetTextTraitsRecord(traits);
  }
  TToolbarView::OnDraw();
}

void TQXToolbarView::UpdateStatusText() {
  // Returns without change when there is no status pane, situation or flowing time.
  TSituation* situation = fScene ? fScene->GetSituation() : nullptr;
  if (!fStatus || !situation || !situation->GetFlowingTime()) return;
  LStr255 current, text;
  fStatus->GetTitleText(current);
  if (situation->GetFlowingTime()->IsRealTime()) {
    // Real time shows item 1 of list 10160.
    text = LStr255(kStatusTexts, 1);
  } else {
    double jd = situation->GetFlowingTime()->GetJulianDate();
    // The Julian date is moved by the location's time-zone offset before formatting, so the
    // relative day is the local one.
    if (situation->GetLocation()) jd += situation->GetLocation()->GetTimeZoneOffset();
    FormatRelativeDay(jd, text, true, false);
    // An empty result over an empty title leaves the pane as it is.
    if (text.GetLength() == 0 && current.GetLength() == 0) return;
  }
  // The title is set and redrawn only when the text changed.
  if (current.CompareTo(text) != 0 || current.GetLength() != text.GetLength()) {
    fStatus->SetTitleText(text);
    fStatus->InvalidateFrame();
  }
}

void TQXToolbarView::UpdateOptionButtons(TScene* scene) {
  // Returns at once outside the 'i' edition or without a scene.
  if (!IsLindor() || !scene) return;
  // The heads-up display and the guide options these buttons show come with their layers;
  // until then the buttons keep their values.
}

bool TQXToolbarView::OnPlanetBelowLimit() const {
  TSituation* situation = fScene ? fScene->GetSituation() : nullptr;
  TLocation* location = situation ? situation->GetLocation() : nullptr;
  // True only on a location of planet kind below kElevationLimit: 500 m on a planet qualifies,
  // 2,000,000 m does not. The sun events and the midnight jump need it.
  return location && location->HasPlanetKind() && location->GetElevation() < kElevationLimit;
}

void TQXToolbarView::GoToSunEvent(SInt32 message) {
  if (!OnPlanetBelowLimit()) return;
  TSituation* situation = fScene->GetSituation();
  TSelection* sun = GetSunSelectionOf(situation);
  if (!sun) return;
  double rise = 0, transit = 0, set = 0;
  // A nonzero result means no usable times, and the time is left as it is.
  if (sun->ComputeRiseTransitSet(situation, rise, transit, set, -999999.9, 0) != 0) return;
  // 6141 takes the rise, 6142 the set, and any other number (6143 here) the transit.
  const double when = message == 6141 ? rise : message == 6142 ? set : transit;
  TFlowingTime::PostSetTimeCommand(situation, when, true);
}

void TQXToolbarView::GoToNextMidnight() {
  if (!OnPlanetBelowLimit()) return;
  TSituation* situation = fScene->GetSituation();
  TLocation* location = situation->GetLocation();
  CivilDateTime civil;
  location->GetLocalCivilDate(civil);
  // A local 14:30 on day 5 becomes day 6 at 00:00:00, which is turned back into a Julian date and
  // posted.
  civil.day = SInt16(civil.day + 1);
  civil.hour = civil.minute = civil.second = 0;
  TFlowingTime::PostSetTimeCommand(situation, location->LocalCivilToJulianDate(civil), false);
}

void TQXToolbarView::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  // Checked before the scene, so 'Info' is dropped with or without a scene.
  if (number == 'Info') return;  // the heads-up display comes with the plug-in interface
  // Without a scene every other message is dropped.
  if (!fScene) return;
  TSituation* situation = fScene->GetSituation();
  LCommander* commander = SceneCommander(fScene);
  switch (number) {
    case 4002:
      if (situation) situation->HandleCommand(4002, nullptr);
      break;
    // These command numbers pass unchanged to the scene's commander.
    case 6111: case 6112: case 6113: case 6114: case 6124: case 6130: case 6131:
      if (commander) commander->HandleCommand(number, nullptr);
      break;
    case 6140:
      if (situation && situation->GetFlowingTime())
        situation->GetFlowingTime()->PostTimeChange(situation, true, true);
      break;
    case 6141: case 6142: case 6143:
      GoToSunEvent(number);
      break;
    case 6144:
      GoToNextMidnight();
      break;
    case 9501:
      // The 'Spac' control is set to 1 on a spaceship location and 0 otherwise, with broadcasting
      // stopped so the new value is not sent to its listener; broadcasting resumes only if it was
      // on before.
      if (auto* control = dynamic_cast<LControl*>(FindPaneWithId('Spac'))) {
        const bool ship = situation &&
                          dynamic_cast<TSpaceShipLocation*>(situation->GetLocation()) != nullptr;
        const bool was = control->IsBroadcasting();
        control->StopBroadcasting();
        control->SetNumericValue(ship ? 1 : 0);
        if (was) control->StartBroadcasting();
      }
      RefreshLocationDisplay(true);
      if (LPane* time = FindPaneWithId('EdTi')) time->InvalidateFrame();
      break;
    case 9601: case 9602: case 9603: case 9604: case 10021:
      RefreshLocationDisplay(true);
      break;
    case 9701:
      UpdateStatusText();
      break;
    case 10004: case 14000:
      RefreshFOVDisplay(true);
      break;
    case 10005:
      RefreshGazeDisplay(true);
      break;
    case 10199: case 13000:
      UpdateOptionButtons(fScene);
      break;
    case 21400: case 21401:
      // 21400 disables the three panes and 21401 enables them; missing panes are skipped.
      for (FourCharCode id : {FourCharCode('UpUp'), FourCharCode('Down'), FourCharCode('home')})
        if (LPane* pane = FindPaneWithId(id)) {
          if (number == 21400)
            pane->DisablePane();
          else
            pane->EnablePane();
        }
      break;
    case 'Elev': {
      auto* sender = static_cast<LPane*>(message.GetSender());
      TLocation* location = situation ? situation->GetLocation() : nullptr;
      if (!sender || !location) break;
      LStr255 text;
      sender->GetTitleText(text);
      bool ok = false;
      // An empty text gives 0 with ok still false, so the elevation changes only when the parser
      // accepts the text as a distance in metres.
      const double metres = text.GetLength() > 0 ? ParseDistanceText(text, ok, kDistanceMetres) : 0;
      if (ok) location->SetElevation(metres, false);
      break;
    }
    case 'LocG':
      if (commander) commander->HandleCommand(5022, nullptr);
      break;
    case 'Eclp':
      if (commander) commander->HandleCommand(5040, nullptr);
      break;
    case 'Cnst':
      if (commander) commander->HandleCommand(6011, nullptr);
      break;
    case 'RemA':
      if (commander)
        for (SInt32 command : {5090, 5091, 5070, 5071, 5072, 5073, 5074})
          commander->HandleCommand(command, nullptr);
      UpdateOptionButtons(fScene);
      break;
    case 'SysT':
      // A new 'SysT' message goes to the scene's listener.
      if (LListener* listener = SceneListener(fScene)) listener->OnMessage(TMessage('SysT'));
      break;
    default:
      break;  // 202 among them
  }
}

void TTimeToolbar::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  TQXToolbarView::ResizeBy(dw, dh, redraw);
  // The centre group moves by half the width change, truncated: a dw of 51 moves it 25.
  if (LPane* centre = FindPaneWithId('Cent')) centre->OffsetBy(SInt16(dw) / 2, 0, redraw);
}

void TTimeToolbar::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  // 'TabP' is ignored entirely; anything other than 23241 with a sender goes to the base handler.
  if (number == 'TabP') return;
  auto* sender = static_cast<LPane*>(message.GetSender());
  if (number != 23241 || !sender) {
    TQXToolbarView::OnMessage(message);
    return;
  }
  // Align: the left edge meets the sender's right edge; the right edge stays.
  const SPoint32 at = sender->GetFrameLocation();
  // A hidden sender counts as its left edge. With a shown sender at 0 of width 200, right is 200;
  // a toolbar at 250 gives d 50, so it moves to 200 and grows by 50, keeping its right edge.
  const SInt32 right = sender->IsShown() ? at.h + sender->GetPaneSize().width : at.h;
  const SInt32 d = GetFrameLocation().h - right;
  OffsetBy(-d, 0, false);
  // This is the class's own ResizeBy, so 'Cent' also shifts by half of d.
  ResizeBy(d, 0, true);
}
