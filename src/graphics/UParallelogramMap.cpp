/*
 * Maps a 32-bit picture onto a parallelogram by inverse mapping. For each pixel of the
 * parallelogram's bounding box, the pixel centre is solved back into source coordinates and the
 * nearest source pixel is written with SetPixelV. Below 100 percent opacity it is blended with the
 * pixel read by GetPixel.
 */
#include "graphics/UParallelogramMap.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/WinGDI.h"

void MapPixMapToParallelogram(GrafPtr port, PixMapHandle, const FPoint corners[3],
                              PixMapHandle source, Ptr* rowAddresses, SInt32 opacity) {
  if (!port || !corners || !source || !*source || !rowAddresses || opacity <= 0) return;
  const PixMap& pm = **source;
  if (pm.pixelSize != 32) return;
  const int sw = pm.bounds.right - pm.bounds.left, sh = pm.bounds.bottom - pm.bounds.top;
  HDC dc = GetPortHDC(port);
  if (sw <= 0 || sh <= 0 || !dc) return;
  // Edges of the picture's unit steps: a column to the right and a row down.
  const double ax = (corners[1].h - corners[0].h) / sw, ay = (corners[1].v - corners[0].v) / sw;
  const double bx = (corners[2].h - corners[0].h) / sh, by = (corners[2].v - corners[0].v) / sh;
  const double det = ax * by - ay * bx;
  // Collinear corners give a zero determinant, and nothing is drawn.
  if (std::fabs(det) < 1e-12) return;
  // The fourth corner is corner 1 plus corner 2 minus corner 0.
  const double xs[4] = {corners[0].h, corners[1].h, corners[2].h,
                        corners[1].h + corners[2].h - corners[0].h};
  const double ys[4] = {corners[0].v, corners[1].v, corners[2].v,
                        corners[1].v + corners[2].v - corners[0].v};
  const int x0 = int(std::floor(*std::min_element(xs, xs + 4)));
  const int x1 = int(std::ceil(*std::max_element(xs, xs + 4)));
  const int y0 = int(std::floor(*std::min_element(ys, ys + 4)));
  const int y1 = int(std::ceil(*std::max_element(ys, ys + 4)));
  Rect portRect;
  GetPortBounds(port, &portRect);
  const int alpha = std::min<SInt32>(opacity, 100);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const double dx = x + 0.5 - corners[0].h, dy = y + 0.5 - corners[0].v;
      // Solves dx = u·ax + v·bx and dy = u·ay + v·by. With corners (0,0), (10,0), (0,10) and a 10
      // by 10 source, pixel (3,4) gives u 3.5 and v 4.5, which is column 3 of row 4.
      const double u = (dx * by - dy * bx) / det, v = (ax * dy - ay * dx) / det;
      if (u < 0 || v < 0 || u >= sw || v >= sh) continue;
      const auto* row = reinterpret_cast<const uint8_t*>(rowAddresses[int(v)]);
      const uint8_t* p = row + 4 * int(u);
      // Pixel bytes are stored as blue, green, red.
      int r = p[2], g = p[1], b = p[0];
      const int dcx = x - portRect.left, dcy = y - portRect.top;
      if (alpha < 100) {
        const COLORREF under = GetPixel(dc, dcx, dcy);
        // Pixels outside the context's clip read as CLR_INVALID and are skipped.
        if (under == CLR_INVALID) continue;
        // E.g. alpha 50, source red 200 and underlying red 100 give 150.
        r = (r * alpha + GetRValue(under) * (100 - alpha)) / 100;
        g = (g * alpha + GetGValue(under) * (100 - alpha)) / 100;
        b = (b * alpha + GetBValue(under) * (100 - alpha)) / 100;
      }
      SetPixelV(dc, dcx, dcy, RGB(BYTE(r), BYTE(g), BYTE(b)));
    }
}
