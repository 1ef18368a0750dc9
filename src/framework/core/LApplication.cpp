/*
 * Runs the program's main loop and keeps the menus and toolbar in step with the active command
 * target. RunEventLoop starts up once, then repeats PumpOneEvent until fRunState leaves kRunning
 * through RequestQuit or SetRunState. Each pass rebuilds fCurrentEvent and routes any message it
 * took through dialog navigation, accelerators or normal dispatch. It then ticks the idle scene
 * and the periodicals. Menu refreshes are asked for through a file-level flag that each pass
 * clears at its start, and RefreshMenus ends by refreshing the toolbar buttons.
 */
#include "framework/core/LApplication.h"

#include <cstring>

#include "framework/core/LPeriodical.h"
#include "framework/core/UApplicationHooks.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UModifierKeys.h"
#include "framework/win32/UWindowList.h"
#include "platform/quicktime/QTAlerts.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinDialogs.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinSystem.h"

LApplication* LApplication::sApplication = nullptr;

namespace {

// Set during a pass by anyone who changed command state; read at the end of PumpOneEvent.
bool sMenusNeedUpdate = false;
// Flips every pass unless the frame rate is fixed, so a scene is ticked only on every other pass.
bool sTickToggle = false;
// Serves CurrentEventRecord before an application exists or after it is gone.
SEventRecord sEventWithoutApplication;

// The colour-drawing bit of the drawing features; the screens here always draw in colour.
constexpr UInt32 kColourDrawingFeature = 0x1;

// String list that holds the title of the disabled Undo item.
constexpr SInt32 kUndoItemList = 151;

// Resets every output first, so a target that leaves them untouched reports disabled, unmarked and
// with no text.
void QueryState(LCommander* target, SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                Str255 text) {
  enabled = false;
  usesMark = false;
  mark = 0;
  text[0] = 0;
  target->QueryCommandState(command, enabled, usesMark, mark, text);
}

}  // namespace

LApplication::LApplication() : LCommander(GetNewCommanderParent()) {
  // The destructor clears the pointer only while it still names this object.
  sApplication = this;
  gDrawingFeatures |= kColourDrawingFeature;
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

SEventRecord& CurrentEventRecord() {
  LApplication* app = LApplication::GetApplication();
  return app ? app->CurrentEvent() : sEventWithoutApplication;
}

void BuildEventFromMessage(const MSG& message, SEventRecord& event) {
  event.what = kNullEvent;
  event.message = 0;
  event.when = TickCount();
  event.where.v = SInt16(message.pt.y);
  event.where.h = SInt16(message.pt.x);
  event.modifiers = ReadModifierKeys();
}

// The loop -------------------------------------------------------------------------------------

void LApplication::RunEventLoop() {
  try {
    PrepareToRun();
    Initialize();
    RefreshMenus();
    fRunState = kRunning;
  } catch (...) {
    // A failed start-up ends the program normally.
  }
  // If start-up threw, fRunState is still kNotRunning and the loop never runs.
  while (fRunState == kRunning) {
    try {
      PumpOneEvent();
    } catch (...) {
      // A failing pass never ends the loop.
    }
  }
}

void LApplication::PumpOneEvent() {
  SetMenusNeedUpdate(false);
  MSG msg{};
  // Does not block: with no message waiting, fLastMessage keeps the previous one and the event is
  // rebuilt from it with a fresh time and modifier state.
  const bool taken = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
  if (taken) fLastMessage = msg;
  BuildEventFromMessage(fLastMessage, fCurrentEvent);
  if (taken) {
    LWindow* modal = GetActiveModalWindow();
    LWindow* front = FindTopRegularWindow();
    // Sky windows take no dialog navigation.
    if (front && ApplicationHooks().isSkyWindow(front)) front = nullptr;
    bool handled = false;
    if ((modal || front) && !ApplicationHooks().handlesOwnDialogKeys(GetActiveTarget())) {
      // Right, Down and Tab key-downs skip IsDialogMessageA and go on to the accelerators and
      // normal dispatch.
      const bool excluded =
          msg.message == WM_KEYDOWN &&
          (msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN || msg.wParam == VK_TAB);
      if (!excluded)
        handled = IsDialogMessageA((modal ? modal : front)->GetWindowHandle(), &msg) != FALSE;
    }
    if (!handled && LMenuBar::GetAcceleratorTable())
      handled = TranslateAcceleratorA(msg.hwnd, LMenuBar::GetAcceleratorTable(), &msg) != 0;
    if (!handled) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  const SApplicationHooks& hooks = ApplicationHooks();
  // With a fixed frame rate the toggle stays true and the scene ticks every pass.
  sTickToggle = hooks.usesFixedFrameRate() ? true : !sTickToggle;
  TScene* scene = sTickToggle ? hooks.idleScene() : nullptr;
  if (scene) {
    // The sleep is fIdleSleepUnit × 16 ms; with the default of 6 that is 96 ms.
    if (!hooks.rendersWithoutSleep() && !SkipIdleSleep(scene)) Sleep(DWORD(fIdleSleepUnit * 16));
    hooks.tickScene(scene);
  }
  TickIdlePeriodicals(fCurrentEvent);
  TickRepeatPeriodicals(fCurrentEvent);
  // Only requests made during this pass count, because the flag was cleared at its start.
  if (IsTargetChainMember() && MenusNeedUpdate()) RefreshMenus();
}

bool LApplication::SkipIdleSleep(TScene*) {
  return false;
}

// Menus and toolbar ----------------------------------------------------------------------------

void LApplication::RefreshMenus() {
  LMenuBar* bar = LMenuBar::GetAppMenuBar();
  if (!bar) return;
  LCommander* target = GetActiveTarget();
  bool enabled, usesMark;
  UInt16 mark;
  Str255 text;
  // Gives the target a chance to fill its dynamic menu before the items are walked.
  if (target) QueryState(target, kCmdFillDynamicMenu, enabled, usesMark, mark, text);

  LMenu* menu = nullptr;
  while (bar->NextMenu(menu)) menu->SetHasEnabledItems(false);

  SInt16 index = 0;
  SInt32 command = 0;
  menu = nullptr;
  while (bar->NextItem(index, menu, command)) {
    // Positive commands and -1 are queried; -1 items get the menu's synthetic command for their
    // index. Command 0 is always disabled. Other negative items keep their state and only count
    // towards the menu having enabled items.
    if (command > 0 || command == -1) {
      if (command == -1) command = menu->SyntheticCommand(index);
      enabled = false;
      usesMark = false;
      mark = 0;
      text[0] = 0;
      if (target) target->QueryCommandState(command, enabled, usesMark, mark, text);
      if (enabled) {
        menu->EnableItem(index);
        menu->SetHasEnabledItems(true);
      } else {
        menu->DisableItem(index);
      }
      if (usesMark) menu->SetItemChecked(index, mark != 0);
      if (text[0] != 0) {
        LStr255 title;
        title.AssignPString(text);
        menu->SetItemText(index, title);
      }
    } else if (command == 0) {
      menu->DisableItem(index);
    } else if (menu->IsItemEnabled(index)) {
      menu->SetHasEnabledItems(true);
    }
  }

  if (target) {
    menu = nullptr;
    while (bar->NextMenu(menu)) {
      // Each menu's title is queried through its synthetic command for item 0, and a menu with no
      // enabled items has its title disabled.
      QueryState(target, menu->SyntheticCommand(0), enabled, usesMark, mark, text);
      if (enabled) menu->SetHasEnabledItems(true);
      if (!menu->HasEnabledItems()) menu->DisableItem(0);
    }
  }
  RefreshToolbarButtons();
}

void LApplication::RefreshToolbarButtons() {
  LCommander* target = GetActiveTarget();
  LWindow* front = FindTopRegularWindow();
  if (!target || !front || !front->GetToolbarPane()) return;
  const HWND bar = front->GetToolbarPane()->GetWindowHandle();
  if (!bar) return;
  const LRESULT count = SendMessageA(bar, TB_BUTTONCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    TBBUTTON button{};
    SendMessageA(bar, TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&button));
    // Buttons with command 0 are skipped.
    if (button.idCommand == 0) continue;
    bool enabled, usesMark;
    UInt16 mark;
    Str255 text;
    QueryState(target, button.idCommand, enabled, usesMark, mark, text);
    SendMessageA(bar, TB_ENABLEBUTTON, WPARAM(button.idCommand), enabled ? 1 : 0);
    // The button is checked when the mark is nonzero, whether or not the target set usesMark.
    SendMessageA(bar, TB_CHECKBUTTON, WPARAM(button.idCommand), mark != 0 ? 1 : 0);
  }
}

// Commands -------------------------------------------------------------------------------------

bool LApplication::HandleCommand(SInt32 command, void* param) {
  // Negative commands bypass the About and Exit cases.
  if (command < 0) return LCommander::HandleCommand(command, param);
  switch (command) {
    case kCmdAbout:
      ShowAbout();
      return true;
    case kCmdExit:
      RequestQuit('ask ');
      return true;
    default:
      return LCommander::HandleCommand(command, param);
  }
}

void LApplication::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                   unsigned char* text) {
  switch (command) {
    case kCmdAbout:
    case kCmdExit:
      enabled = true;
      return;
    case kCmdUndo: {
      enabled = false;
      LStr255 title(SInt16(kUndoItemList), SInt16(1));
      // Copies GetLength() + 1 bytes from CharAt(0); a 4-character title writes 5 bytes.
      if (text) memcpy(text, title.CharAt(0), size_t(title.GetLength()) + 1);
      return;
    }
    default:
      LCommander::GetCommandState(command, enabled, usesMark, mark, text);
  }
}

void LApplication::ShowAbout() {
  // Windows are disabled before the alert and re-enabled after it, so the About box runs modal
  // over them.
  DisableWindowsForModal(nullptr);
  Alert(128, nullptr);
  ReenableWindowsAfterModal();
}

void LApplication::RequestQuit(SInt32 saveOption) {
  if (QueryQuit(saveOption)) {
    // The loop ends once this pass returns; the menu request is cleared so the quitting pass does
    // not refresh the menus.
    fRunState = kQuitting;
    SetMenusNeedUpdate(false);
  }
}
