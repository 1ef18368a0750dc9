/*
 * Manages a view's situation: its registration in the global situation list, its undoer, layers
 * and options, its time and location, and the agents and fading selections it owns. The
 * constructor calls SetUp to join the list and build the layers, then chooses a time, bodies, a
 * localizer and a first location; the destructor undoes these steps in a fixed order. The
 * situation listens to its time and its location, relays their messages to its own listeners, and
 * raises an update count for changes of position, place, elevation, time and daylight saving.
 * Options edits become undo steps through a toggler that swaps value lists. Agents removed during
 * a step or finishing loop are kept until the outermost loop ends.
 */
#include "layers/TSituation.h"

#include <algorithm>
#include <memory>

#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LApplication.h"
#include "framework/core/TMultiUndoer.h"
#include "framework/core/TToggler.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptions.h"
#include "layers/TSituationOptions.h"
#include "layers/UApplicationLHList.h"
#include "layers/UOptions.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TAgent.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "stars/TStarLH.h"
#include "stars/TStarLayer.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"
#include "time/TStationaryLocation.h"
#include "utilities/TValueList.h"

// Made by the first SetUp and deleted by LeaveSituationList once the last situation leaves it. It
// holds raw pointers and owns none of them.
std::vector<TSituation*>* gSituationList = nullptr;
// The destructor of the situation it names resets it to null.
TSituation* gSituationInProgress = nullptr;

namespace {
// String-list resource ids, and indexes into them, used by the alert shown when the star layer is
// missing.
constexpr SInt16 kMessages = 10030, kQuitButtonIndex = 25, kNoStarsIndex = 56,
                 kNoStarsForEditionIndex = 58;
constexpr SInt16 kStartupFolders = 10031, kDataFolderIndex = 19;
constexpr SInt32 kMsgLocationSurfaceChanged = 10022;
}  // namespace

TSituation::TSituation(LCommander* superCommander, bool withoutUndo)
    : LCommander(superCommander), fOptions(std::make_unique<TSituationOptions>()) {
  ClearNearbyParameters();
  SetUp(withoutUndo);

  // The own time always exists, even while the shared time is in use, so UseSharedTime(false) can
  // go back to it.
  fOwnTime = std::make_unique<TFlowingTime>();
  fOwnTime->Subscribe(this);
  fTime = fOwnTime.get();
  // While time is linked the situation listens to the shared clock. The clock is set to now only
  // when no scene is current, so a new view joins a clock that is already running where it stands.
  if (IsGlobalTimeLinked()) {
    UseSharedTime(true);
    if (!gCurrentScene) fTime->SetToNow(true);
  } else {
    fOwnTime->SetToNow(true);
  }

  try {
    RebuildPlanetTree();
    TLocation* first = nullptr;
    if (HasStaticSolarSystemTree())
      first = CopyHomeLocation();  // raises 'nilP' unless the home location is a planet location
    else
      first = new TStationaryLocation;
    fLocalizer = std::make_unique<TLocalizer>(this);
    // Installing a location marks the situation modified, so a new situation starts out modified.
    SetLocation(first, false, false);
  } catch (...) {
    // No destructor runs: leave the list and free what the members do not.
    LeaveSituationList();
    fTime->Unsubscribe(this);
    // Only the raw fBodies pointer needs freeing here. The unsubscribe matters when fTime is the
    // shared time, which outlives this object and would otherwise keep it as a listener.
    delete fBodies;
    throw;
  }
  // The bodies cache nothing of the situation yet. The options start as the defaults; they fade
  // in only for the views made before the first document.
  ResetOptionsToDefaults(TOrvaneDoc::GetCreatedCount() == 0);
  ClearNearbyParameters();
}

// Both the destructor and a failed constructor call this. Every entry for this situation is
// erased, and an empty list is deleted so that the next SetUp makes a fresh one.
void TSituation::LeaveSituationList() {
  if (!gSituationList) return;
  std::erase(*gSituationList, this);
  if (gSituationList->empty()) {
    delete gSituationList;
    gSituationList = nullptr;
  }
}

void TSituation::SetUp(bool withoutUndo) {
  if (!gSituationList) gSituationList = new std::vector<TSituation*>;
  gSituationList->push_back(this);
  if (!withoutUndo) {
    // The undo depth comes from the preferences at the moment of making.
    fUndoer = new TMultiUndoer(CurrentPreferences().fUndoLevels);
    Attach(fUndoer);
  }
  // No plug-in manager exists to subscribe to the situation's broadcasts.
  fUpdateCount = 0;

  TLHList* registry = GetApplicationLHList();
  if (registry) {
    registry->CreateLayersForSituation(this);
    // The situation's own options go first, then the options of each layer in draw order.
    fOptionsList = std::make_unique<TOptionsList>();
    fOptionsList->push_back(fOptions.get());
    for (TLayer* layer : fLayers.Get()) {
      fSearchOrder.push_back(layer);
      layer->CollectOptions(*fOptionsList);
    }
    // Because the sort is stable, layers with equal search order keep their draw order.
    const TSearchOrderComparator searchOrder;
    std::stable_sort(fSearchOrder.begin(), fSearchOrder.end(), [&](TLayer* a, TLayer* b) {
      return searchOrder.CompareItems(&a, &b, sizeof a, sizeof b) < 0;
    });
    // The result is null both when no layer has the star id and when that layer is not a
    // TStarLayer, and both cases end the program.
    fStarLayer = dynamic_cast<TStarLayer*>(FindLayer(TStarLH::kID));
    // Without any registry (tests, tools) no layers are made and there is nothing to check.
    if (!fStarLayer) ExitWithoutStarLayer();
  }
  ClearNearbyParameters();
}

// Builds the alert text, shows the alert with only a quit button, and ends the process with code
// 1. With a product, the first '$' becomes the product name and the first '*' the data folder
// name. A FindChar result of 0 skips that replacement.
void TSituation::ExitWithoutStarLayer() {
  LStr255 message;
  if (const TProduct* product = TProduct::GetProduct(false)) {
    message = LStr255(kMessages, kNoStarsForEditionIndex);
    LStr255 productName(kStartupFolders, kDataFolderIndex);
    LStr255 folderName(kStartupFolders, kDataFolderIndex);
    product->GetProductName(productName);
    folderName = product->GetDataFolderName();
    if (const SInt32 at = message.FindChar('$')) message.ReplaceWithString(at, 1, productName);
    if (const SInt32 at = message.FindChar('*')) message.ReplaceWithString(at, 1, folderName);
  } else {
    message = LStr255(kMessages, kNoStarsIndex);
  }
  ShowAlert(kMessages, message, LStr255(), kQuitButtonIndex, kHideButton, kHideButton);
  ExitProgram(1);
}

// Drops any running collection and resets the point, the band and the faintest values. The
// fCollect flags are left as they are.
void TSituation::ClearNearbyParameters() {
  DropNearbyCollection();
  fNearbyPoint4 = fNearbyPoint5 = fNearbyPoint7 = TCartesian();
  fNearbyMinDistance2 = fNearbyMaxDistance2 = 0.0;
  fNearbyFaintest = kNearbyNotStarted;
  fNearbyFaintest3d = kNearbyNotStarted;
}

TSituation::~TSituation() {
  // Agents first: the fade-out agents listen to the selections deleted next.
  fAgents.clear();
  fRemovedAgents.clear();
  // The undoer is detached before it is deleted, so the commander chain never holds a freed
  // attachment.
  if (fUndoer) {
    Detach(fUndoer);
    delete fUndoer;
    fUndoer = nullptr;
  }
  LeaveSituationList();
  if (gSituationInProgress == this) gSituationInProgress = nullptr;
  fSearchOrder.clear();
  fOptionsList.reset();
  for (TSelection* selection : fFadingOut) delete selection;
  fFadingOut.clear();
  fLocalizer.reset();
  // Unsubscribing matters when fTime is the shared time, which is never deleted.
  if (fTime) fTime->Unsubscribe(this);
  fTime = nullptr;
  fOwnTime.reset();
  if (TLocation* location = fLocation) {
    fLocation = nullptr;  // detaching would otherwise install none and release it again
    location->Unsubscribe(this);
    location->SetSituation(nullptr);
    location->Release();
  }
  delete fBodies;
}

TSituation* GetScratchSituation() {
  // Made on the first call, under the application commander, so the application must exist by
  // then.
  static TSituation* const scratch = new TSituation(LApplication::GetApplication(), true);
  return scratch;
}

TFlowingTime* GetSharedFlowingTime() {
  static TFlowingTime* const shared = new TFlowingTime;
  return shared;
}

// The current time is unsubscribed before the switch. Calling this again with the same choice
// therefore leaves exactly one subscription.
void TSituation::UseSharedTime(bool shared) {
  TFlowingTime* time = shared ? GetSharedFlowingTime() : fOwnTime.get();
  if (fTime) fTime->Unsubscribe(this);
  fTime = time;
  fTime->Subscribe(this);
}

// The old bodies are deleted even when no new ones are made. In that case HasPlanetTree and the
// finders give nothing.
void TSituation::RebuildPlanetTree() {
  delete fBodies;
  fBodies = nullptr;
  // There is no planet layer yet to hand the bodies to.
  if (HasStaticSolarSystemTree()) fBodies = new TSituationBodies;
}

TDynamicPlanet* TSituation::FindDynamicPlanet(SInt32 number) const {
  return fBodies ? fBodies->Find(number) : nullptr;
}

TDynamicPlanet* TSituation::FindBodyByName(const std::string& name, SInt32 bodyClass) const {
  return fBodies ? fBodies->FindByName(name, bodyClass) : nullptr;
}

// The array belongs to the caller; the bodies it points to stay with fBodies and live until the
// next RebuildPlanetTree or the situation's end. Its capacity is reserved from the application
// tree's body count.
std::vector<TDynamicPlanet*>* TSituation::CollectBodies() const {
  if (!fBodies) return nullptr;
  auto* bodies = new std::vector<TDynamicPlanet*>;
  bodies->reserve(TSolarSystemTree::Get().Bodies().size());
  for (const auto& body : fBodies->Bodies()) bodies->push_back(body.get());
  return bodies;
}

void TSituation::OnMessage(const TMessage& message) {
  // Messages in the first group count as updates and are passed on; those in the second group are
  // only passed on. Anything else is ignored.
  switch (message.GetMessageNumber()) {
    case kMsgLocationPositionSet:
    case kMsgLocationPlaceChanged:
    case kMsgLocationElevationChanged:
    case kMsgTimeChanged:
    case kMsgLocationDaylightSaving:
      ++fUpdateCount;
      Broadcast(message);
      break;
    case kMsgTimeChangedShown:
    case kMsgLocationTimeZoneChanged:
    case kMsgFlowModeChanged:
    case kMsgLocationSmallBodyMoved:
    case kMsgLocationSurfaceChanged:
      Broadcast(message);
      break;
    // Only the current location is forgotten, and it is neither unsubscribed nor released, since
    // it is going away.
    case kMsgLocationDestroyed:
      if (static_cast<const TLocationMessage&>(message).GetObject() == fLocation)
        fLocation = nullptr;
      break;
    default:
      // 'Spac' needs the spaceship mode, which switches nothing yet.
      break;
  }
}

// The two flags are not used.
void TSituation::SetLocation(TLocation* location, bool, bool) {
  InstallLocation(location);
}

// The situation takes over one reference to the new location. Passing null releases the old
// location, leaves the update count as it was and broadcasts nothing.
void TSituation::InstallLocation(TLocation* location) {
  SetModified(true);
  if (fLocation) {
    TLocation* old = fLocation;
    // fLocation is cleared before the old location is detached, for the same reason given in the
    // destructor.
    fLocation = nullptr;
    old->Unsubscribe(this);
    old->SetSituation(nullptr);
    old->Release();
  }
  fLocation = location;
  if (!fLocation) return;
  fLocation->SetSituation(this);
  fLocation->Subscribe(this);
  fLocation->MarkChanged();
  ++fUpdateCount;
  // The bodies derive nothing from the observer yet, and no body has drawn paths to switch off.
  Broadcast(TLocationMessage(kMsgLocationPositionSet, fLocation));
  Broadcast(TLocationMessage(kMsgLocationReplaced, fLocation));
}

// Copying from itself does nothing. A null location in the other situation installs none here.
void TSituation::CopyTimeAndLocation(const TSituation& other) {
  if (&other == this) return;
  SetLocation(other.fLocation ? other.fLocation->Clone() : nullptr, false, false);
  fTime->SetJulianDateWithinLimits(other.fTime->GetJulianDate());
}

TScene* TSituation::FindScene() const {
  if (gCurrentScene && gCurrentScene->GetSituation() == this) return gCurrentScene;
  for (TScene* scene : TScene::GetOpenScenes())
    if (scene->GetSituation() == this) return scene;
  return nullptr;
}

void TSituation::SetModified(bool modified) {
  // Only a real change of the flag asks for a menu refresh.
  if (modified == fModified) return;
  fModified = modified;
  SetMenusNeedUpdate(true);
}

TLayer* TSituation::FindLayer(SInt32 handlerID) const {
  if (handlerID == 0) return nullptr;
  for (TLayer* layer : fLayers.Get())
    if (layer->GetID() == handlerID) return layer;
  return nullptr;
}

TLayer* TSituation::FindLayerByName(const LString& text) const {
  for (TLayer* layer : fLayers.Get()) {
    LStr255 name;
    if (!layer->GetLayerHandler()) continue;
    layer->GetLayerHandler()->GetName(name);
    // A positive FindString result is a match position; 0 means the name does not hold the text.
    if (name.FindString(text) > 0) return layer;
  }
  return nullptr;
}

TSituation* TSituation::GetSituationBeingRead() {
  return gSituationInProgress;
}

void TSituation::SetSituationBeingRead(TSituation* situation) {
  gSituationInProgress = situation;
}

void TSituation::BroadcastChanged(bool full) {
  Broadcast(TMessage(full ? kMsgSituationChangedFully : kMsgSituationChanged, 0, this));
}

void TSituation::WriteOptionsToValueList(TValueList& list) const {
  // The options list exists only when a registry existed at SetUp. It already starts with
  // fOptions, so the options are never written twice.
  if (fOptionsList)
    fOptionsList->WriteToValueList(list);
  else
    fOptions->WriteToValueList(list);
}

void TSituation::ResetOptionsToDefaults(bool fade) {
  // Without gUOptions nothing is reset at all, not even the layers.
  if (!gUOptions) return;
  gUOptions->RevertAllToDefaults();
  if (ReloadsAppearanceAfterRead()) gUOptions->LoadOptionFiles(kAppearanceOptionsFile);
  UOptions::ResetLayerOptionsFromHandlers(this, fade);
}

bool TSituation::ReloadsAppearanceAfterRead() {
  const TProduct* product = TProduct::GetProduct(false);
  // A missing product counts as a non-dome edition.
  return CurrentPreferences().fReloadUserOptionsAfterRead && !(product && product->IsDomeEdition());
}

// Options changes.

namespace {

// Exchanges the options' values of the list's keys with the list's values.
class TOptionsValueListAction : public TToggler {
 public:
  TOptionsValueListAction(TOptions* options, TValueList* other, const LString& redoText,
                          const LString& undoText)
      : TToggler(redoText.CharAt(0), undoText.CharAt(0), true), fOptions(options), fOther(other) {}
  FourCharCode GetActionCode() const override { return 'OpVL'; }
  // The copy keeps the keys of fOther but refuses new ones, so the options fill in only those keys
  // before reading fOther. Example: the list holds A=2 and the options hold A=1; after a toggle
  // the options hold A=2 and fOther holds A=1, and the next toggle restores A=1.
  void Toggle() override {
    auto current = std::make_unique<TValueList>(*fOther);
    current->SetAddAllowed(false);
    fOptions->WriteToValueList(*current);
    fOptions->ReadFromValueList(*fOther);
    fOptions->BroadcastChanged();
    fOther = std::move(current);
  }

 private:
  TOptions* fOptions;
  std::unique_ptr<TValueList> fOther;
};

}  // namespace

void TSituation::ApplyUndoableValueList(TOptions* options, TValueList* list,
                                        const LString& undoText, const LString& redoText) {
  // The list is freed on every return. A null options object changes nothing.
  std::unique_ptr<TValueList> change(list);
  if (!options || !change) return;
  // The values the list's keys hold now: adding is off while the options write them.
  auto* before = new TValueList(*change);
  before->SetAddAllowed(false);
  options->WriteToValueList(*before);
  options->ReadFromValueList(*change);
  options->BroadcastChanged();
  SubmitAction(new TOptionsValueListAction(options, before, redoText, undoText));
}

// The situation takes ownership. The same pointer added twice is ignored, and only the first live
// agent with the same target is removed, with its deletion deferred by RemoveAgent.
void TSituation::AddAgent(TAgent* agent) {
  if (!agent) return;
  for (const auto& live : fAgents)
    if (live.get() == agent) return;
  for (std::size_t i = 0; i < fAgents.size(); ++i) {
    if (fAgents[i]->IsSameTarget(*agent)) {
      RemoveAgent(fAgents[i].get());
      break;
    }
  }
  fAgents.emplace_back(agent);
}

void TSituation::RemoveAgent(TAgent* agent) {
  // An agent that is not live leaves both lists unchanged.
  for (auto it = fAgents.begin(); it != fAgents.end(); ++it) {
    if (it->get() != agent) continue;
    fRemovedAgents.push_back(std::move(*it));
    fAgents.erase(it);
    break;
  }
  // Agents remove themselves from inside their own calls, so deleting waits for the end of the
  // running (or next) step or finishing loop, or for the situation's end.
}

namespace {
// Runs the call on each agent live at the start and still live when reached.
template <typename Call>
void ForEachLiveAgent(std::vector<std::unique_ptr<TAgent>>& agents, SInt32& depth,
                      std::vector<std::unique_ptr<TAgent>>& removed, Call call) {
  // The snapshot guards against calls that add or remove agents, which would otherwise invalidate
  // the loop over `agents`. The live check skips agents removed earlier in the same pass.
  std::vector<TAgent*> snapshot;
  for (const auto& agent : agents) snapshot.push_back(agent.get());
  ++depth;
  for (TAgent* agent : snapshot) {
    const bool live = std::any_of(agents.begin(), agents.end(),
                                  [agent](const auto& a) { return a.get() == agent; });
    if (live) call(agent);
  }
  // The depth counts nested loops, so removed agents are freed only when the outermost loop ends.
  // Example: an agent that removes itself inside its Step at depth 1 stays allocated until that
  // Step returns and the depth drops to 0.
  if (--depth == 0) removed.clear();
}
}  // namespace

void TSituation::StepAgents() {
  ForEachLiveAgent(fAgents, fAgentLoopDepth, fRemovedAgents, [](TAgent* a) { a->Step(); });
}

void TSituation::FinishAllAgents() {
  ForEachLiveAgent(fAgents, fAgentLoopDepth, fRemovedAgents, [](TAgent* a) { a->Finish(); });
}

bool TSituation::HasActiveAgents() const {
  // False when no agent is live.
  return std::any_of(fAgents.begin(), fAgents.end(),
                     [](const auto& agent) { return agent->IsActive(); });
}

// The situation takes ownership. The fade-out agent's end deletes the selection through
// DeleteFadingOutSelection.
void TSituation::AddFadingOutSelection(TSelection* selection) {
  if (!selection) return;
  fFadingOut.push_back(selection);
  // Off from the level it shows now.
  const double level = selection->fFade.GetLevel();
  // The level is read before the switch and set back after it, so the fade-out agent starts from
  // what is shown now.
  selection->fFade.SetOnImmediately(false);
  selection->fFade.SetLevel(level);
  AddAgent(new TFadeSelectionOffAgent(this, selection));
}

bool TSituation::DeleteFadingOutSelection(TSelection* selection) {
  // A null or unknown selection returns false and nothing is deleted.
  auto it = std::find(fFadingOut.begin(), fFadingOut.end(), selection);
  if (it == fFadingOut.end()) return false;
  fFadingOut.erase(it);
  delete selection;
  return true;
}
