#include "application/TXApplication.h"

namespace {
TXApplication* sApplication = nullptr;
}

TXApplication::TXApplication() {
  sApplication = this;
}

TXApplication::~TXApplication() {
  if (sApplication == this) sApplication = nullptr;
}

TXApplication* TXApplication::GetApplication() {
  return sApplication;
}

bool IsOpenGLSettingOn() {
  return sApplication && sApplication->fUseOpenGL;
}

bool IsPlatformNTFamily() {
  return true;
}
bool IsVistaOrLater() {
  return true;
}
