/*
 * Finds framework windows by window class and LString title, reads window and client rectangles in
 * screen coordinates as 16-bit QDRects, measures the screen with system metrics and places a
 * rectangle by a position code. PositionWindowRect passes the live screen size to
 * PositionWindowRectOnScreen, which does all the arithmetic and needs no window system.
 */
#include "framework/win32/UWindowUtilities.h"

#include <algorithm>

#include "framework/core/LString.h"
#include "framework/win32/LWindow.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinWindows.h"

namespace {

// Copies exactly GetLength bytes from the character pointer, so the title need not be
// null-terminated; the returned string is.
std::string TitleOf(const LString& title) {
  return std::string(reinterpret_cast<const char*>(title.GetCharsPtr()), title.GetLength());
}

// Each coordinate is narrowed to SInt16, in QDRect's left, top, right, bottom order.
QDRect ToQD(const RECT& r) {
  return QDRect(SInt16(r.left), SInt16(r.top), SInt16(r.right), SInt16(r.bottom));
}

bool IsOneOf(UInt16 code, const UInt16 (&codes)[3]) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

}  // namespace

HWND FindFrameworkWindow(const LString& title) {
  return FindWindowA(kLWindowClassName, TitleOf(title).c_str());
}

bool IsFrameworkWindowOpen(const LString& title) {
  const std::string text = TitleOf(title);
  return FindWindowA(kLWindowClassName, text.c_str()) ||
         FindWindowA(kLDialogClassName, text.c_str());
}

QDRect GetWindowScreenRect(HWND window) {
  RECT r{0, 0, 0, 0};
  GetWindowRect(window, &r);
  return ToQD(r);
}

QDRect GetClientScreenRect(HWND window) {
  RECT r{0, 0, 0, 0};
  GetClientRect(window, &r);
  // The client rectangle's coordinates are relative to the client area, so each corner is
  // converted to screen points on its own.
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  ClientToScreen(window, &topLeft);
  ClientToScreen(window, &bottomRight);
  return ToQD(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

SInt16 GetScreenHeight() {
  return SInt16(GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION));
}

SInt16 GetScreenWidth() {
  return SInt16(GetSystemMetrics(SM_CXFULLSCREEN));
}

QDRect PositionWindowRect(const QDRect& rect, UInt16 code) {
  return PositionWindowRectOnScreen(rect, code, GetScreenHeight(), GetScreenWidth());
}

QDRect PositionWindowRectOnScreen(const QDRect& rect, UInt16 code, SInt16 screenHeight,
                                  SInt16 screenWidth) {
  const bool centre = IsOneOf(code, kCentreOnMainScreen);
  const bool alert = IsOneOf(code, kAlertPositionOnMainScreen);
  if (!centre && !alert) return rect;
  const SInt16 height = rect.Height(), width = rect.Width();
  // Example: on a 1024x768 screen, a rectangle 200 wide and 100 high gets top 384 - 50 = 334 when
  // centred, 256 - 50 = 206 in the alert position, and left 512 - 100 = 412; a centred rectangle
  // 700 high gets 34, which is raised to 40.
  SInt16 top = SInt16((centre ? screenHeight / 2 : screenHeight / 3) - height / 2);
  if (top < 40) top = 40;
  const SInt16 left = SInt16(screenWidth / 2 - width / 2);
  return QDRect(left, top, SInt16(left + width), SInt16(top + height));
}
