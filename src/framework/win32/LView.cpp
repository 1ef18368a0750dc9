#include "framework/win32/LView.h"

#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"

namespace {

LView* sFocusView = nullptr;

LRESULT ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterLViewClass() {
  WNDCLASSEXA existing;
  if (GetClassInfoExA(nullptr, kLViewClassName, &existing)) return;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &ViewWindowProc;
  windowClass.lpszClassName = kLViewClassName;
  RegisterClassA(&windowClass);
}

LPane::LPane() {
  RegisterLViewClass();
}

LPane::~LPane() {
  ReleaseHeldDC();
}

bool LPane::CalcPortFrameRect(QDRect& frame) const {
  frame = fPortFrame;
  return !frame.IsEmpty();
}

void LPane::PortToGlobalPoint(QDPoint& point) const {
  HWND window = fSuperView ? fSuperView->GetWindowHandle() : GetWindowHandle();
  POINT p = {point.h, point.v};
  if (window) ClientToScreen(window, &p);
  point.h = SInt16(p.x);
  point.v = SInt16(p.y);
}

SDimension16 LPane::GetPaneSize() const {
  return {fPortFrame.Width(), fPortFrame.Height()};
}

void LPane::ReleaseHeldDC() {
  if (fHeldDC) ReleaseDC(fHeldDCWindow, fHeldDC);
  fHeldDC = nullptr;
  fHeldDCWindow = nullptr;
}

void LPane::SetOwnHWND(HWND window) {
  if (fHeldDC && fHeldDCWindow != window) ReleaseHeldDC();
  fOwnWindow = window;
}

void LPane::DestroyOwnHWND() {
  ReleaseHeldDC();
  if (fOwnWindow) DestroyWindow(fOwnWindow);
  fOwnWindow = nullptr;
}

HWND LPane::GetWindowHandle() const {
  if (fOwnWindow) return fOwnWindow;
  return fSuperView ? fSuperView->GetWindowHandle() : nullptr;
}

HDC LPane::GetDrawingContext() {
  HWND window = GetWindowHandle();
  if (fHeldDC && fHeldDCWindow == window) return fHeldDC;
  ReleaseHeldDC();
  if (!window) return nullptr;
  fHeldDC = GetDC(window);
  fHeldDCWindow = window;
  return fHeldDC;
}

bool LPane::PrepareDrawing(bool) {
  return GetDrawingContext() != nullptr;
}

void ResetDrawingFocus(LView* view) {
  if (!view || view == sFocusView) sFocusView = nullptr;
}
