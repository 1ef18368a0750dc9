/*
 * Gives windows device contexts that draw straight into their back buffer: GetDC builds an image
 * context whose callbacks find the window's buffer through the handle kept as cookie and present
 * each changed rectangle. A null window yields the shared screen context, which ReleaseDC never
 * deletes.
 */
#include "platform/win32/WinWindowDC.h"

#include "platform/win32/WinGDI.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

QImage* BackBufferOf(void* cookie) {
  return PlatformBackBuffer(static_cast<HWND>(cookie));
}

void ShowChange(void* cookie, const RECT& rect) {
  PlatformPresent(static_cast<HWND>(cookie), &rect);
}

}  // namespace

HDC GetDC(HWND window) {
  if (!window) return PlatformScreenDC();
  if (!IsWindow(window)) return nullptr;
  PlatformDCTarget target;
  target.image = &BackBufferOf;
  target.changed = &ShowChange;
  target.cookie = window;
  return PlatformCreateImageDC(target, window);
}

int ReleaseDC(HWND, HDC dc) {
  if (!dc || dc == PlatformScreenDC()) return 0;
  return DeleteDC(dc) ? 1 : 0;
}

HWND WindowFromDC(HDC dc) {
  return dc ? PlatformWindowOfDC(dc) : nullptr;
}
