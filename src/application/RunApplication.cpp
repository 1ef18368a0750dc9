#include "application/RunApplication.h"

#include "application/TXApplication.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"

SInt32 RunApplication() {
  // Window animations are on for the systems of the family this program is written for.
  gWindowAnimationsOn = IsVistaOrLater() ? 1 : 0;
  auto* application = new TXApplication;
  application->RunEventLoop();
  delete application;
  return 0;
}

void InitializeFrameworkOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterWindowClasses();
  // The other class creators and the font names come with the application shell.
}
