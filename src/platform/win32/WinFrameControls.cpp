// Frame controls drawn with the system colours.
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMetrics.h"

// Anything other than the scroll kind with the size-grip bit, or a null context or rectangle,
// answers FALSE and draws nothing.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
  if (!dc || !rect || type != DFC_SCROLL || !(state & DFCS_SCROLLSIZEGRIP)) return FALSE;
  const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, rect, face);
  DeleteObject(face);
  // Three pairs of diagonal ridges toward the bottom-right corner.
  const HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  const HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  // The context's own pen is kept so it can be put back before both pens are deleted.
  const HGDIOBJ saved = SelectObject(dc, dark);
  const int right = rect->right, bottom = rect->bottom;
  // d is 3, 7 and 11; for d=3 the dark lines start 3 and 4 pixels left of the corner and the light
  // line starts 5 pixels left.
  for (int d = 3; d <= 11; d += 4) {
    for (int i = 0; i < 2; ++i) {
      SelectObject(dc, dark);
      // Lines run from row bottom up to column right, both just outside the rectangle's covered
      // area.
      MoveToEx(dc, right - d - i, bottom, nullptr);
      LineTo(dc, right, bottom - d - i - 1);
    }
    SelectObject(dc, light);
    MoveToEx(dc, right - d - 2, bottom, nullptr);
    LineTo(dc, right, bottom - d - 3);
  }
  SelectObject(dc, saved);
  DeleteObject(light);
  DeleteObject(dark);
  return TRUE;
}
