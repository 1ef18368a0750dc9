// The situation's selection operations and the operations on every situation's selection.
#include <memory>

#include "framework/core/LApplication.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LWindow.h"
#include "layers/TSituation.h"
#include "scene/TAgent.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "utilities/TValueList.h"

// Recently selected objects, newest at index 1, each a clone owned by this list;
// AddToRecentSelections makes the list on first use and skips objects already in it.
TSelectionList* gRecentSelections = nullptr;

namespace {
constexpr SInt16 kKeys = kSituationKeys;
enum : SInt16 { kSelectionCountKey = 4, kDeselectKey = 14, kClearKey = 16 };
// The undo texts come from this list and the redo texts from the list one above it, both read at
// the same index.
constexpr SInt16 kUndoTexts = 11000;
enum : SInt16 { kClearUndoIndex = 26, kAddUndoIndex = 64, kRemoveUndoIndex = 65 };
}  // namespace

// Searches the 1-based list in order and returns the situation's own stored entry, not the
// argument; null when nothing matches by IsSameAs.
const TSelection* TSituation::FindSelected(const TSelection& object) const {
  for (SInt32 i = 1; i <= fSelections.GetCount(); ++i)
    if (fSelections.At(i)->IsSameAs(object)) return fSelections.At(i);
  return nullptr;
}

// The selection starts fully faded at level 0 with its fade switched on, and the added agent takes
// over raising it.
void TSituation::FadeIn(TSelection* selection) {
  selection->fFade.SetOnImmediately(true);
  selection->fFade.SetLevel(0.0);
  AddAgent(new TFadeSelectionOnAgent(this, selection));
}

// A non-null object that cannot be centred leaves the current selection as it is. Otherwise every
// current entry is announced as leaving while still in the list, and a clone of each goes to the
// fading-out set before Clear. A null object simply empties the selection, and then the
// changed-now message carries null.
void TSituation::SelectObject(const TSelection* object) {
  if (object && !object->CanBeCentred()) return;
  for (SInt32 i = 1; i <= fSelections.GetCount(); ++i)
    Broadcast(TSelectionMessage(kMsgSelectionLeaving, const_cast<TSelection*>(fSelections.At(i)),
                                nullptr));
  Broadcast(TMessage(kMsgSelectionListChanging, 0, this));
  for (SInt32 i = 1; i <= fSelections.GetCount(); ++i)
    AddFadingOutSelection(fSelections.At(i)->Clone());
  fSelections.Clear();
  // Counts every change to the selection.
  ++fUpdateCount;
  TSelection* clone = nullptr;
  if (object) {
    clone = object->Clone();
    fSelections.Add(clone);
    Broadcast(TMessage(kMsgSelectionAdded, 0, this));
    FadeIn(clone);
    AddToRecentSelections(*clone);
  }
  Broadcast(TSelectionMessage(kMsgSelectionChangedNow, clone, this));
  Broadcast(TMessage(kMsgSelectionChangeEnded, 0, this));
}

// Objects that cannot be centred, and objects already selected, change nothing. atFront inserts at
// index 1, otherwise at count+1 (the end). quiet suppresses only the added message; changed-now
// and change-ended are always sent.
void TSituation::AddToSelection(const TSelection& object, bool atFront, bool quiet) {
  if (!object.CanBeCentred() || IsSelected(object)) return;
  ++fUpdateCount;
  TSelection* clone = object.Clone();
  FadeIn(clone);
  AddToRecentSelections(*clone);
  fSelections.Insert(atFront ? 1 : fSelections.GetCount() + 1, clone);
  if (!quiet) Broadcast(TMessage(kMsgSelectionAdded, 0, this));
  Broadcast(TSelectionMessage(kMsgSelectionChangedNow, clone, this));
  Broadcast(TMessage(kMsgSelectionChangeEnded, 0, this));
}

// The loop stops at the first match; index 0 means nothing matched, because list indexes start at
// 1.
void TSituation::Deselect(const TSelection& object, bool quiet) {
  SInt32 index = 0;
  for (SInt32 i = 1; i <= fSelections.GetCount() && !index; ++i)
    if (fSelections.At(i)->IsSameAs(object)) index = i;
  if (!index) return;
  ++fUpdateCount;
  const TSelection* found = fSelections.At(index);
  // The clone is taken before the entry itself is deleted, so the fade-out has its own copy.
  AddFadingOutSelection(found->Clone());
  // quiet suppresses the leaving and list-changing messages, but change-ended is still sent.
  if (!quiet) {
    Broadcast(TSelectionMessage(kMsgSelectionLeaving, const_cast<TSelection*>(found), nullptr));
    Broadcast(TMessage(kMsgSelectionListChanging, 0, this));
  }
  delete fSelections.TakeAt(index);
  Broadcast(TMessage(kMsgSelectionChangeEnded, 0, this));
}

// Takes ownership of the list: its entries are moved one at a time from the front, and the emptied
// container is deleted when `taken` goes out of scope. A null list gives an empty selection.
// List-changing goes out both before and after the swap, and changed-now carries null.
void TSituation::ReplaceSelectionList(TSelectionList* list) {
  std::unique_ptr<TSelectionList> taken(list ? list : new TSelectionList);
  Broadcast(TMessage(kMsgSelectionListChanging, 0, this));
  for (SInt32 i = 1; i <= fSelections.GetCount(); ++i)
    AddFadingOutSelection(fSelections.At(i)->Clone());
  fSelections.Clear();
  while (taken->GetCount() > 0) fSelections.Add(taken->TakeAt(1));
  for (SInt32 i = 1; i <= fSelections.GetCount(); ++i) {
    auto* selection = const_cast<TSelection*>(fSelections.At(i));
    FadeIn(selection);
    AddToRecentSelections(*selection);
  }
  ++fUpdateCount;
  Broadcast(TMessage(kMsgSelectionListChanging, 0, this));
  Broadcast(TSelectionMessage(kMsgSelectionChangedNow, nullptr, this));
}

// Swaps in the list's entries with no messages, fades or update count, and the old entries are not
// faded out. This takes ownership of `list` and deletes it. Null changes nothing.
void TSituation::SetSelectionList(TSelectionList* list) {
  if (!list) return;
  fSelections.Clear();
  while (list->GetCount() > 0) fSelections.Add(list->TakeAt(1));
  delete list;
}

// The caller owns the returned list.
TSelectionList* TSituation::CloneSelectionList() const {
  return new TSelectionList(fSelections);
}

// Builds a value list describing the change and applies it as an undoable step. With a null
// object, no count or object is written and the clear texts are used. Otherwise the first "@1" in
// each text becomes the object's name: for example, an undo text "Add @1" with the name "Cube"
// gives "Add Cube".
void TSituation::PostSelectionChange(const TSelection* object, bool remove, bool clearFirst) {
  auto* list = new TValueList(1, 2);
  list->SetBoolAt(kKeys, kClearKey, clearFirst, false);
  list->SetBoolAt(kKeys, kDeselectKey, remove, false);
  LStr255 undoText(kUndoTexts, kClearUndoIndex);
  LStr255 redoText(kUndoTexts + 1, kClearUndoIndex);
  if (object) {
    // One object, written as item 1.
    list->SetLongAt(kKeys, kSelectionCountKey, 1, false);
    object->WriteToValueList(*list, 1);
    const SInt16 index = remove ? kRemoveUndoIndex : kAddUndoIndex;
    undoText = LStr255(kUndoTexts, index);
    redoText = LStr255(kUndoTexts + 1, index);
    LStr255 name;
    const_cast<TSelection*>(object)->GetName(name, this);
    for (LStr255* text : {&undoText, &redoText})
      if (const SInt32 at = text->FindString(LStr255("@1"))) text->ReplaceWithString(at, 2, name);
  }
  ApplyUndoableValueList(list, undoText, redoText, false, true, nullptr);
}

// Records nothing unless this situation's scene has a window that is shown. An object already in
// the list by IsSameAs is not added again.
void TSituation::AddToRecentSelections(const TSelection& object) {
  TScene* scene = FindScene();
  if (!scene || !scene->GetWindow() || !scene->GetWindow()->IsShown()) return;
  if (!gRecentSelections) gRecentSelections = new TSelectionList;
  for (SInt32 i = 1; i <= gRecentSelections->GetCount(); ++i)
    if (gRecentSelections->At(i)->IsSameAs(object)) return;
  gRecentSelections->Insert(1, object.Clone());
}

// Iterates over a copy of the global situation list, so the loop is unaffected if that list
// changes while messages go out.
void DeselectEverywhere(const TSelection& object) {
  if (!gSituationList) return;
  const std::vector<TSituation*> situations = *gSituationList;
  for (TSituation* situation : situations) {
    situation->Deselect(object, false);
    // Scenes track no object yet to let go of.
  }
}

// Only situations with fClearWithOthers set are emptied; each goes through SelectObject(nullptr)
// and so sends the full set of messages.
void ClearSelectionsEverywhere() {
  if (!gSituationList) return;
  const std::vector<TSituation*> situations = *gSituationList;
  for (TSituation* situation : situations)
    if (situation->fClearWithOthers) situation->SelectObject(nullptr);
}
