// Device contexts of windows: GetDC draws into the window's back buffer at any time and shows what
// it changed; a null window gives the screen context.
#pragma once

#include "platform/win32/WinTypes.h"

HDC GetDC(HWND window);
// Deletes a context from GetDC; the screen context stays.
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);
