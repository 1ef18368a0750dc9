#include "application/RunApplication.h"

#include "application/TXApplication.h"
#include "framework/core/LString.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UControlClasses.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UPaneClasses.h"
#include "framework/win32/UWindowList.h"
#include "layers/TSituationOptions.h"
#include "layers/UStandardFolders.h"
#include "selection/USelectionStorage.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"
#include "time/TStationaryLocation.h"
#include "time/TViewWithLocation.h"
#include "utilities/TValueList.h"
#include "widgets/UBrowserClasses.h"
#include "widgets/USidePaneClasses.h"
#include "widgets/UWidgetClasses.h"

SInt32 RunApplication() {
  // The data folder and the user's folder come first: everything after reads them.
  if (!InitDataFolder()) {
    ShowAlert(10030, LStr255(10030, 2), LStr255(), 25, kHideButton, kHideButton);
    return 0;
  }
  // Every new view starts from the home location; no preferences are read yet, so it is the
  // default one.
  ReadHomeLocation(TValueList());
  // The view-wide options every situation starts from.
  CreateSituationOptionsPair();
  // Window animations are on for the systems of the family this program is written for.
  gWindowAnimationsOn = IsVistaOrLater() ? 1 : 0;
  auto* application = new TXApplication;
  application->RunEventLoop();
  delete application;
  DisposeHomeLocation();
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
  RegisterSidePaneClasses();
  RegisterWidgetClasses();
  RegisterBrowserClasses();
  // Locations and selections that documents rebuild by class id.
  RegisterPlanetLocationClass();
  RegisterStationaryLocationClass();
  RegisterViewWithLocationClass();
  RegisterPointSelectionClasses();
  // The other class creators and the font names come with the application shell.
}
