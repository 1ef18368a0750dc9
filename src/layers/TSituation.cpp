#include "layers/TSituation.h"

#include "framework/core/TMultiUndoer.h"
#include "time/TLocation.h"
#include "utilities/TValueList.h"

namespace {
TSituation* sSituationBeingRead = nullptr;
}  // namespace

TSituation::TSituation(LCommander* superior)
    : LCommander(superior), fLocation(new TLocation), fUndoer(new TMultiUndoer) {
  Attach(fUndoer);
  fLocation->SetSituation(this);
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
  BroadcastChanged(false);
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
