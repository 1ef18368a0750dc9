// A small 32-bit DIB section in a memory context, and helpers to read its pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"

class GdiCanvas {
 public:
  explicit GdiCanvas(int width = 16, int height = 16, int bits = 32, bool topDown = true)
      : fWidth(width), fHeight(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    fDC = CreateCompatibleDC(nullptr);
    fBitmap = CreateDIBSection(fDC, &info, DIB_RGB_COLORS, &fBits, nullptr, 0);
    fOld = SelectObject(fDC, fBitmap);
    Clear(RGB(255, 255, 255));
  }
  ~GdiCanvas() {
    SelectObject(fDC, fOld);
    DeleteObject(fBitmap);
    DeleteDC(fDC);
  }
  HDC dc() const { return fDC; }
  void* bits() const { return fBits; }
  void Clear(COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    RECT r{0, 0, fWidth, fHeight};
    FillRect(fDC, &r, b);
    DeleteObject(b);
  }
  // The device pixel, whatever the origin and clip of the context.
  COLORREF At(int x, int y) const {
    const int saved = SaveDC(fDC);
    SetViewportOrgEx(fDC, 0, 0, nullptr);
    SelectClipRgn(fDC, nullptr);
    const COLORREF c = GetPixel(fDC, x, y);
    RestoreDC(fDC, saved);
    return c;
  }
  // One character a pixel: '#' for black, '.' for white, '?' for anything else.
  std::string Row(int y, int x0 = 0, int x1 = -1) const {
    if (x1 < 0) x1 = fWidth;
    std::string s;
    for (int x = x0; x < x1; ++x) {
      const COLORREF c = At(x, y);
      s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
    }
    return s;
  }
  std::string Picture(int x0, int y0, int x1, int y1) const {
    std::string s;
    for (int y = y0; y < y1; ++y) s += Row(y, x0, x1) + "\n";
    return s;
  }

 private:
  int fWidth, fHeight;
  HDC fDC = nullptr;
  HBITMAP fBitmap = nullptr;
  HGDIOBJ fOld = nullptr;
  void* fBits = nullptr;
};
