#include "selection/UObjectTypes.h"

namespace {
std::set<FourCharCode>& Used() {
  static std::set<FourCharCode> used;
  return used;
}
}  // namespace

void MarkObjectTypeUsed(FourCharCode type) {
  Used().insert(type);
}

const std::set<FourCharCode>& UsedObjectTypes() {
  return Used();
}
