// Painting: update regions, WM_PAINT, BeginPaint/EndPaint. Every window has a back buffer
// (see WinQtBridge.h) that the screen shows; drawing into it is presented by EndPaint.
#pragma once

#include "platform/win32/WinTypes.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// A null rectangle means the whole client area. A null window means every window of the
// thread (as Windows does for InvalidateRect).
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ValidateRgn(HWND window, HRGN region);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the window has a non-empty update region.
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
// Sends WM_ERASEBKGND when asked for, validates the update region and answers the DC.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Presents the painted rectangle of the back buffer.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Hooks through which the drawing layer supplies device contexts and regions. Until it
// installs them, BeginPaint answers a null DC and region calls treat regions as empty.
struct PlatformPaintHooks {
  HDC (*acquireWindowDC)(HWND window);           // a DC drawing into the back buffer
  void (*releaseWindowDC)(HWND window, HDC dc);  // after EndPaint
  BOOL (*regionBox)(HRGN region, RECT* box);     // bounding box; FALSE when empty
  BOOL (*regionRects)(HRGN region, RECT* rects, int capacity, int* count);
  HRGN (*makeRegion)(const RECT* rects, int count);               // for GetUpdateRgn callers
  BOOL (*fillWithBrush)(HDC dc, const RECT* rect, HBRUSH brush);  // class background brushes
};
void PlatformSetPaintHooks(const PlatformPaintHooks& hooks);
const PlatformPaintHooks& PlatformGetPaintHooks();
