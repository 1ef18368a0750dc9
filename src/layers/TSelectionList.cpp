// The owning list of selections and its two comparators.
#include "layers/TSelectionList.h"

#include <algorithm>

#include "framework/core/LString.h"
#include "framework/core/TMessage.h"
#include "layers/TLayer.h"
#include "selection/TSelection.h"

TSelectionList::TSelectionList(const TSelectionList& other)
    : TArray<TSelection*>(), LBroadcaster() {
  AppendClonesOf(other);
}

TSelectionList& TSelectionList::operator=(const TSelectionList& other) {
  // Without this check, Clear would delete the items that are about to be cloned.
  if (this == &other) return *this;
  Clear();
  AppendClonesOf(other);
  return *this;
}

TSelectionList::~TSelectionList() {
  for (SInt32 i = 1; i <= GetCount(); ++i) delete ItemAt(i);
}

void TSelectionList::AppendClonesOf(const TSelectionList& other) {
  for (SInt32 i = 1; i <= other.GetCount(); ++i) Append(other.ItemAt(i)->Clone());
}

void TSelectionList::Insert(SInt32 index, TSelection* selection) {
  // Out-of-range indexes are clamped: with 3 items, index 0 inserts first and index 9 appends at
  // position 4.
  InsertItemsAt(1, std::clamp<SInt32>(index, 1, GetCount() + 1), selection);
}

TSelection* TSelectionList::At(SInt32 index) const {
  return index >= 1 && index <= GetCount() ? ItemAt(index) : nullptr;
}

TSelection* TSelectionList::TakeAt(SInt32 index) {
  TSelection* taken = At(index);
  if (taken) RemoveAt(1, index);
  return taken;
}

void TSelectionList::Clear() {
  // Pops from the end and deletes each item until the array is empty.
  TSelection* item = nullptr;
  while (PopLast(item)) delete item;
}

void TSelectionList::NotifyInserted(SInt32 count, SInt32 index) {
  TArray<TSelection*>::NotifyInserted(count, index);
  Broadcast(TMessage(kMsgSelectionListInserted));
}

void TSelectionList::NotifyRemoved(SInt32 count, SInt32 index) {
  TArray<TSelection*>::NotifyRemoved(count, index);
  Broadcast(TMessage(kMsgSelectionListRemoved));
}

SInt32 TSelectionListComparator::CompareItems(const void* first, const void* second, SInt32,
                                              SInt32) const {
  LStr255 a, b;
  (*static_cast<TSelection* const*>(first))->GetDisplayName(a, nullptr, true);
  (*static_cast<TSelection* const*>(second))->GetDisplayName(b, nullptr, true);
  return a.CompareTo(b);
}

SInt32 TSearchOrderComparator::CompareItems(const void* first, const void* second, SInt32,
                                            SInt32) const {
  // The difference of the keys gives the order: 3 against 5 yields -2, so the first layer sorts
  // earlier.
  return (*static_cast<TLayer* const*>(first))->GetSearchOrder() -
         (*static_cast<TLayer* const*>(second))->GetSearchOrder();
}
