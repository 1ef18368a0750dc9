#include "layers/TSituation.h"

#include <algorithm>
#include <memory>

#include "framework/core/TMultiUndoer.h"
#include "framework/core/TToggler.h"
#include "layers/TOptions.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TAgent.h"
#include "scene/TLocalizer.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"
#include "utilities/TValueList.h"

namespace {
TSituation* sSituationBeingRead = nullptr;
}  // namespace

TSituation::TSituation(LCommander* superior)
    : LCommander(superior), fBodies(new TSituationBodies), fUndoer(new TMultiUndoer) {
  Attach(fUndoer);
  fCurrentTime->Subscribe(this);
  fLocalizer = std::make_unique<TLocalizer>(this);
  SetLocation(CopyHomeLocation(), false, false);
}

TDynamicPlanet* TSituation::FindDynamicPlanet(SInt32 number) const {
  return fBodies->Find(number);
}

TDynamicPlanet* TSituation::FindBodyByName(const std::string& name, SInt32 bodyClass) const {
  return fBodies->FindByName(name, bodyClass);
}

TFlowingTime* GetSharedFlowingTime() {
  static TFlowingTime* const shared = new TFlowingTime;
  return shared;
}

void TSituation::SetTimeLinked(bool link) {
  TFlowingTime* time = link ? GetSharedFlowingTime() : &fTime;
  if (time == fCurrentTime) return;
  fCurrentTime->Unsubscribe(this);
  fCurrentTime = time;
  fCurrentTime->Subscribe(this);
}

void TSituation::OnMessage(const TMessage& message) {
  switch (message.GetMessageNumber()) {
    case kMsgTimeChanged:
    case kMsgTimeChangedShown:
    case kMsgFlowModeChanged:
    case kMsgLocationPositionSet:
    case kMsgLocationPlaceChanged:
    case kMsgLocationElevationChanged:
    case kMsgLocationTimeZoneChanged:
    case kMsgLocationSmallBodyMoved:
    case kMsgLocationDaylightSaving:
      Broadcast(message);
      break;
    case kMsgLocationDestroyed:
      if (static_cast<const TLocationMessage&>(message).GetObject() == fLocation)
        fLocation = nullptr;
      break;
    default:
      break;
  }
}

TSituation::~TSituation() {
  if (sSituationBeingRead == this) sSituationBeingRead = nullptr;
  SetLocation(nullptr, false, false);
  // Agents first: the fade-out agents listen to the selections deleted next.
  fAgents.clear();
  fRemovedAgents.clear();
  for (TSelection* selection : fFadingOut) delete selection;
  fFadingOut.clear();
  fLocalizer.reset();
  delete fApplied;
  delete fBodies;
}

void TSituation::SetLocation(TLocation* location, bool, bool) {
  if (location == fLocation) return;
  TLocation* old = fLocation;
  fLocation = location;
  if (old) {
    old->Unsubscribe(this);
    old->SetSituation(nullptr);
    old->Release();
  }
  if (!fLocation) return;
  fLocation->SetSituation(this);
  fLocation->Subscribe(this);
  fLocation->MarkChanged();
  Broadcast(TLocationMessage(kMsgLocationPositionSet, fLocation));
  Broadcast(TLocationMessage(kMsgLocationReplaced, fLocation));
}

TSituation* TSituation::GetSituationBeingRead() {
  return sSituationBeingRead;
}

void TSituation::SetSituationBeingRead(TSituation* situation) {
  sSituationBeingRead = situation;
}

void TSituation::ApplyValueList(const TValueList& list, bool) {
  TValueList* copy = new TValueList(list);
  delete fApplied;
  fApplied = copy;
  {
    StSituationBeingRead reading(this);
    fCurrentTime->ReadFromValueList(list);
  }
  SInt32 orientation = 0;
  if (list.GetLong(LStr255(kSituationKeys, kOrientationKeyIndex), orientation))
    fLocalizer->SetOrientation(orientation);
  BroadcastChanged(false);
}

void TSituation::DoValueListCommand(TValueList* list, SInt16 textList, SInt16 index,
                                    TValueList* previous) {
  std::unique_ptr<TValueList> command(list);
  std::unique_ptr<TValueList> before(previous);
  if (!command) return;
  if (!before) {
    // Only the keys the command sets: adding is off while the time writes its state.
    before = std::make_unique<TValueList>(*command);
    before->SetAttribute(1);
    before->SetAddAllowed(false);
    fCurrentTime->WriteToValueList(*before);
    before->SetLong(LStr255(kSituationKeys, kOrientationKeyIndex), fLocalizer->GetOrientation(),
                    false);
  }
  ApplyValueList(*command, true);
  const LStr255 undoText(textList, index);
  const LStr255 redoText(static_cast<SInt16>(textList + 1), index);
  SubmitAction(new TValueListAction(this, before.release(), command.release(), redoText.CharAt(0),
                                    undoText.CharAt(0), true));
}

void TSituation::BroadcastChanged(bool full) {
  Broadcast(TMessage(full ? kMsgSituationChangedFully : kMsgSituationChanged, 0, this));
}

void TSituation::SetSelectionList(const TSelectionList& list) {
  Broadcast(TMessage(kMsgSelectionListChanging, 0, this));
  if (&list != &fSelections) fSelections = list;
}

void TSituation::WriteOptionsToValueList(TValueList& list) const {
  for (const auto& [key, value] : fLayerOptions) list.SetLong(LStr255(key), value, false);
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
  std::vector<TAgent*> snapshot;
  for (const auto& agent : agents) snapshot.push_back(agent.get());
  ++depth;
  for (TAgent* agent : snapshot) {
    const bool live = std::any_of(agents.begin(), agents.end(),
                                  [agent](const auto& a) { return a.get() == agent; });
    if (live) call(agent);
  }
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
  return std::any_of(fAgents.begin(), fAgents.end(),
                     [](const auto& agent) { return agent->IsActive(); });
}

void TSituation::AddFadingOutSelection(TSelection* selection) {
  if (!selection) return;
  fFadingOut.push_back(selection);
  // Off from the level it shows now.
  const double level = selection->fFade.GetLevel();
  selection->fFade.SetOnImmediately(false);
  selection->fFade.SetLevel(level);
  AddAgent(new TFadeSelectionOffAgent(this, selection));
}

bool TSituation::DeleteFadingOutSelection(TSelection* selection) {
  auto it = std::find(fFadingOut.begin(), fFadingOut.end(), selection);
  if (it == fFadingOut.end()) return false;
  fFadingOut.erase(it);
  delete selection;
  return true;
}
