// A reference to one sky object, and the list of the objects a view has selected, as far as
// undo uses them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/quicktime/MacTypes.h"

class TSelection {
 public:
  explicit TSelection(SInt32 objectID) : fObjectID(objectID) {}
  virtual ~TSelection() = default;

  // A new selection referring to the same object, owned by the caller.
  virtual TSelection* Clone() const { return new TSelection(fObjectID); }
  virtual bool IsSameAs(const TSelection& other) const { return other.fObjectID == fObjectID; }
  SInt32 GetObjectID() const { return fObjectID; }

 protected:
  TSelection(const TSelection&) = default;

 private:
  SInt32 fObjectID;
};

// Owns its selections; a copy clones them.
class TSelectionList {
 public:
  TSelectionList() = default;
  TSelectionList(const TSelectionList& other);
  TSelectionList& operator=(const TSelectionList& other);
  ~TSelectionList();

  // Takes the selection.
  void Add(TSelection* selection) { fItems.push_back(selection); }
  SInt32 GetCount() const { return SInt32(fItems.size()); }
  // From 1; null outside the list.
  const TSelection* At(SInt32 index) const;
  void Clear();

 private:
  std::vector<TSelection*> fItems;
};
