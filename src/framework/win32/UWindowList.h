// The window list (every live framework window, in creation order) and the three layers kept
// in the system's one z-order: modal windows above floating windows above regular windows.
#pragma once

#include "framework/core/TArray.h"
#include "framework/win32/UModalWindows.h"
#include "platform/win32/WinTypes.h"
#include "utilities/QDGeometry.h"

class LView;
class LWindow;

TArray<LWindow*>& GetWindowList();

// Lookups; z-order walks go from the top and see only framework windows unless said otherwise.
LWindow* FindWindowByHWND(HWND window);
LWindow* FindWindowByTitle(const char* title);
bool IsModalWindowInFront();
LWindow* FindLowestModalWindow();
// The first modal framework window other than `except`; while none is found, the last enabled
// visible window of this process that is no framework window (a system dialog). Null for none.
HWND FindTopBlockingWindow(LWindow* except);
LWindow* GetActiveModalWindow();
LWindow* FindLowestFloatingWindow();
LWindow* FindTopFloatingWindow();
LWindow* FindTopRegularWindow();
bool IsFrontInLayer(LWindow* window);
// The framework window under a screen point (the mouse tracker's window finder), or null.
LView* FindWindowAt(QDPoint screenPoint);
// Every visible framework window, top first; the caller deletes the array.
TArray<LWindow*>* CollectVisibleWindows();

// Actions.
void RefreshFrameState(LWindow* window, bool active);
void ActivateFrontWindows();
void ShowWindowInLayer(LWindow* window);
void HideWindowInLayer(LWindow* window);
void SelectWindowInLayer(LWindow* window);
void ActivateWindowOnClick(LWindow* window);
void SuspendAllWindows();
void ResumeAllWindows();
void RestoreWindowsOnActivate();

// The enumeration callbacks (EnumThreadWindows procedures that always go on).
BOOL DeactivateOtherRegularProc(HWND window, LPARAM except);
BOOL EnableAndRefloatProc(HWND window, LPARAM);
BOOL ResumeWindowProc(HWND window, LPARAM);
BOOL SuspendWindowProc(HWND window, LPARAM);

// Set at start-up when the system animates windows; show animations play only while it is set.
extern UInt8 gWindowAnimationsOn;
