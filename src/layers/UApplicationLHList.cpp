/*
 * Keeps the application's layer-handler registry in a file-local pointer that is never deleted
 * here.
 */
#include "layers/UApplicationLHList.h"

namespace {
TLHList* gApplicationLHList = nullptr;
}

TLHList* GetApplicationLHList() {
  return gApplicationLHList;
}

void SetApplicationLHList(TLHList* list) {
  gApplicationLHList = list;
}
