#include "application/RunApplication.h"

#include "application/TXApplication.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UControlClasses.h"
#include "framework/win32/UPaneClasses.h"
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
  // The framework's alerts are built from a layout of these classes.
  RegisterDialogClasses();
  RegisterPaneClasses();
  RegisterControlClasses();
  // The other class creators and the font names come with the application shell.
}
