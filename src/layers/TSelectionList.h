// A list of selected objects: an array of selection pointers that owns its items and tells its
// listeners of every insertion ('SeIn') and removal ('SeRe').
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/core/LComparator.h"
#include "framework/core/TArray.h"
#include "platform/quicktime/MacTypes.h"

class TSelection;

enum : SInt32 {
  kMsgSelectionListInserted = 'SeIn',
  kMsgSelectionListRemoved = 'SeRe',
};

class TSelectionList : public TArray<TSelection*>, public LBroadcaster {
 public:
  TSelectionList() = default;
  // Holds a clone of every item of the other list, in order; listeners are not copied.
  TSelectionList(const TSelectionList& other);
  TSelectionList& operator=(const TSelectionList& other);
  // Deletes every item in list order.
  ~TSelectionList() override;

  // Takes the selection.
  void Add(TSelection* selection) { Append(selection); }
  // Takes the selection, placed at the index (from 1; beyond the end: appended).
  void Insert(SInt32 index, TSelection* selection);
  // From 1; null outside the list.
  TSelection* At(SInt32 index) const;
  // Removes the selection at the index (from 1) and hands it to the caller; null outside.
  TSelection* TakeAt(SInt32 index);
  // Removes and deletes every item.
  void Clear();

 protected:
  void NotifyInserted(SInt32 count, SInt32 index) override;
  void NotifyRemoved(SInt32 count, SInt32 index) override;

 private:
  void AppendClonesOf(const TSelectionList& other);
};

// Orders selections by display name (byte order, shorter first on a common prefix).
class TSelectionListComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* first, const void* second, SInt32 firstSize,
                      SInt32 secondSize) const override;
};

// Orders layers by their search-order key, ascending.
class TSearchOrderComparator : public LComparator {
 public:
  SInt32 CompareItems(const void* first, const void* second, SInt32 firstSize,
                      SInt32 secondSize) const override;
};
