/*
 * Binds a layout's panes to the sky window, keeps the window background unerased, toggles the
 * button bar and moves the panes beneath it, and suspends or resumes every application window as
 * windows are minimised or restored. OnCreationComplete must run before the button bar commands,
 * since until then every pane pointer is null and they do nothing. Each toggle writes the bar's
 * visibility to the preferences.
 */
#include "application/TSkyWindow.h"

#include "application/TControllerWindow.h"
#include "application/TPreferences.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LButtonBar.h"
#include "framework/win32/UWindowList.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindows.h"
#include "scene/TScene.h"

TSkyWindow::TSkyWindow(LStream* stream) : TBaseWindow(stream) {}

void TSkyWindow::OnCreationComplete() {
  TBaseWindow::OnCreationComplete();
  fSceneScroller = FindPaneWithIdInside(kSceneScrollerPane);
  fScene = dynamic_cast<TScene*>(FindPaneWithIdInside(kScenePane));
  fToolbar = FindPaneWithIdInside(kToolbarPane);
  fContentView = dynamic_cast<LView*>(FindPaneWithIdInside(kContentViewPane));
  fButtonBar = dynamic_cast<LButtonBar*>(FindPaneWithIdInside(kButtonBarPane));
}

LRESULT TSkyWindow::CallDefaultWindowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  // Answering 1 tells Windows the background is already erased, so the default procedure paints
  // nothing before the scene draws.
  if (message == WM_ERASEBKGND) return 1;
  return TBaseWindow::CallDefaultWindowProc(window, message, wParam, lParam);
}

void TSkyWindow::OnMinimize() {
  TArray<LWindow*>& windows = GetWindowList();
  // Any other window that is neither floating nor minimised ends the search and nothing is
  // suspended; only when this is the last such window are all windows, floating ones included,
  // told the application is suspended.
  for (SInt32 i = 1; i <= windows.GetCount(); ++i) {
    LWindow* other = windows.ItemAt(i);
    if (other == this || other->IsFloating() || other->IsMinimized()) continue;
    return;
  }
  for (SInt32 i = 1; i <= windows.GetCount(); ++i) windows.ItemAt(i)->OnAppSuspended();
}

void TSkyWindow::ResumeApplicationWindows() {
  TArray<LWindow*>& windows = GetWindowList();
  for (SInt32 i = 1; i <= windows.GetCount(); ++i) windows.ItemAt(i)->OnAppResumed();
  LWindow* active = FindWindowByHWND(GetActiveWindow());
  // A floating palette is not given activation; the topmost regular window is activated instead.
  if (active && active->IsFloating()) active = FindTopRegularWindow();
  if (active) active->ActivatePane();
}

void TSkyWindow::OnRestore() {
  ResumeApplicationWindows();
}

void TSkyWindow::OnMaximize() {
  ResumeApplicationWindows();
}

bool TSkyWindow::HandleCommand(SInt32 command, void* param) {
  if (command != kCmdToggleButtonBar) return TBaseWindow::HandleCommand(command, param);
  if (fButtonBar) {
    if (fButtonBar->IsShown())
      HideButtonBar();
    else
      ShowButtonBar();
  }
  // The command is consumed even without a button bar.
  return true;
}

void TSkyWindow::MoveBarPanes(SInt32 distance) {
  if (fContentView) {
    // Shifting by distance and shrinking by the same amount keeps the content view's bottom edge
    // fixed: hiding a 20-pixel bar moves its top up 20 and grows it by 20.
    fContentView->OffsetBy(0, distance, true);
    fContentView->ResizeBy(0, -distance, true);
  }
  if (fToolbar) fToolbar->OffsetBy(0, distance, true);
  if (IsShown()) RedrawWindowNow();
}

void TSkyWindow::HideButtonBar() {
  if (!fButtonBar) return;
  const SInt16 height = fButtonBar->GetPaneSize().height;
  fButtonBar->HidePane();
  fButtonBar->OffsetBy(0, -height, false);
  MoveBarPanes(-height);
  CurrentPreferences().fShowDocumentToolbar = false;
}

void TSkyWindow::ShowButtonBar() {
  if (!fButtonBar) return;
  const SInt16 height = fButtonBar->GetPaneSize().height;
  fButtonBar->OffsetBy(0, height, false);
  fButtonBar->ShowPane();
  MoveBarPanes(height);
  CurrentPreferences().fShowDocumentToolbar = true;
}

void RegisterSkyWindowClasses() {
  RegisterClass<TSkyWindow>(kSkyWindowClassId);
  RegisterClass<TControllerWindow>(kControllerWindowClassId);
}
