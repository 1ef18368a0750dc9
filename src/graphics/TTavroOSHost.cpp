/*
 * Answers the facade's questions from the window system and the application: the mouse through the
 * pane or else the screen cursor, the button-swap setting, and quitting.
 */
#include "graphics/TTavroOSHost.h"

#include "framework/core/LApplication.h"
#include "framework/win32/LView.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinWindows.h"

namespace OSHost {

QDPoint MouseInPane(LPane* pane) {
  if (pane) {
    QDPoint local;
    pane->GetMouseLocation(local);
    return local;
  }
  POINT p{0, 0};
  GetCursorPos(&p);
  return QDPoint(static_cast<SInt16>(p.x), static_cast<SInt16>(p.y));
}

bool ButtonsSwapped() {
  return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

void QuitApplication() {
  if (LApplication* app = LApplication::GetApplication()) app->SetRunState(2);
  SetMenusNeedUpdate(false);
}

}  // namespace OSHost
