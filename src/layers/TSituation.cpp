#include "layers/TSituation.h"

#include <memory>

#include "framework/core/TMultiUndoer.h"
#include "framework/core/TToggler.h"
#include "time/TLocation.h"
#include "utilities/TValueList.h"

namespace {
TSituation* sSituationBeingRead = nullptr;
}  // namespace

TSituation::TSituation(LCommander* superior)
    : LCommander(superior), fLocation(new TLocation), fUndoer(new TMultiUndoer) {
  Attach(fUndoer);
  fLocation->SetSituation(this);
  fCurrentTime->Subscribe(this);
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
      Broadcast(message);
      break;
    default:
      break;
  }
}

TSituation::~TSituation() {
  if (sSituationBeingRead == this) sSituationBeingRead = nullptr;
  delete fLocation;
  delete fApplied;
}

void TSituation::SetLocation(TLocation* location, bool, bool) {
  if (location == fLocation) return;
  delete fLocation;
  fLocation = location;
  if (fLocation) fLocation->SetSituation(this);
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
