#include "framework/core/LApplication.h"

LApplication* LApplication::sApplication = nullptr;

namespace {
bool sMenusNeedUpdate = false;
}

LApplication::LApplication() : LCommander(GetNewCommanderParent()) {
  sApplication = this;
}

LApplication::~LApplication() {
  if (sApplication == this) sApplication = nullptr;
}

void SetMenusNeedUpdate(bool needed) {
  sMenusNeedUpdate = needed;
}
bool MenusNeedUpdate() {
  return sMenusNeedUpdate;
}
