// A top-level window whose back buffer the facade draws into, through the window's context and
// a port made for it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"

LRESULT FacadeTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class FacadeWindow {
 public:
  // The port's rectangle starts at the origin given (its top-left is the client's (0, 0)).
  explicit FacadeWindow(int width = 40, int height = 40, SInt16 originH = 0, SInt16 originV = 0);
  ~FacadeWindow();
  HWND window() const { return fWindow; }
  HDC dc() const { return fDC; }
  GrafPtr port() const { return fPort; }
  QImage& Buffer() const { return *PlatformBackBuffer(fWindow); }
  // The back-buffer pixel as 0xRRGGBB.
  uint32_t At(int x, int y) const { return Buffer().pixel(x, y) & 0xFFFFFF; }
  // '#' black, '.' white, '?' other, one character a pixel of row y.
  std::string Row(int y, int x0, int x1) const;
  void Clear(uint32_t rgb = 0xFFFFFF) const { Buffer().fill(QColor(QRgb(0xFF000000u | rgb))); }

 private:
  HWND fWindow = nullptr;
  HDC fDC = nullptr;
  GrafPtr fPort = nullptr;
};

const QDColour kBlack = [] {
  QDColour c;
  c.Set(0, 0, 0);
  return c;
}();
const QDColour kWhite = kWhiteQDColour;
