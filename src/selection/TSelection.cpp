#include "selection/TSelection.h"

TSelectionList::TSelectionList(const TSelectionList& other) {
  for (const TSelection* s : other.fItems) fItems.push_back(s->Clone());
}

TSelectionList& TSelectionList::operator=(const TSelectionList& other) {
  if (this == &other) return *this;
  Clear();
  for (const TSelection* s : other.fItems) fItems.push_back(s->Clone());
  return *this;
}

TSelectionList::~TSelectionList() {
  Clear();
}

const TSelection* TSelectionList::At(SInt32 index) const {
  return index >= 1 && index <= GetCount() ? fItems[size_t(index - 1)] : nullptr;
}

void TSelectionList::Clear() {
  for (TSelection* s : fItems) delete s;
  fItems.clear();
}
