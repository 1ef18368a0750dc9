// A view's screen environment: the offscreen buffer it draws into before copying the picture
// to the window in one step. The buffer is an offscreen world of the media layer whose pixels
// sit in a DIB section; its device context serves the drawing facade.
#pragma once

#include <vector>

#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinTypes.h"
#include "utilities/QDGeometry.h"

// Modes: no buffer, and drawing through an offscreen buffer.
enum : UInt32 { kScreenModeDirect = 0, kScreenModeOffscreen = 2 };

class TScreenEnvironment {
 public:
  TScreenEnvironment();
  virtual ~TScreenEnvironment();
  TScreenEnvironment(const TScreenEnvironment&) = delete;
  TScreenEnvironment& operator=(const TScreenEnvironment&) = delete;

  // Mode 2 (re)creates the buffer for the bounds (port points) with its origin moved by the
  // offset, in the format of the given pixel map (or the screen's); false when that fails,
  // which leaves mode 0. Mode 0 releases the buffer.
  bool SetupOffscreen(UInt32 mode, const QDRect& bounds, const QDPoint* offset = nullptr,
                      PixMapHandle like = nullptr);
  bool IsOffscreen() const { return fMode == kScreenModeOffscreen; }
  // Bracket drawing into the buffer: the facade draws into its context meanwhile.
  void BeginOffscreenDrawing();
  void EndOffscreenDrawing();
  bool IsDrawing() const { return fDrawing; }
  // The first pixel, locking the pixels on first use; null without a buffer.
  Ptr GetPixelBase();
  // Copies the whole buffer to the facade's context at the buffer's bounds, moved up and left
  // by the offset.
  void CopyOffscreenToWindow(const QDPoint* offset = nullptr);
  // Paints the buffer black.
  void ClearToBlack();
  // The buffer's pixels inside the port rectangle as rows of red, green and blue bytes, top row
  // first; false without a buffer or when the rectangle misses it.
  bool ReadPixelsRGB(const QDRect& portRect, SInt32& width, SInt32& height,
                     std::vector<UInt8>& rgb);
  // 8 << pixel shift, 32 without a buffer; the buffer's format code, 'BGRA' without one.
  UInt32 GetBitsPerPixel() const;
  OSType GetPixelFormat() const;
  void UpdatePixelShift();

  GWorldPtr GetWorld() const { return fWorld; }
  HDC GetWorldDC() const { return fDC; }
  HBITMAP GetWorldBitmap() const { return fBitmap; }

 private:
  void ReleaseOffscreen();

  GWorldPtr fWorld = nullptr;
  PixMapHandle fPixMap = nullptr;
  SInt32 fRowBytes = 0;
  SInt32 fBoundsLeft = 0;
  SInt32 fBoundsTop = 0;
  SInt32 fPixelBytes = 0;
  Ptr fPixelBase = nullptr;
  UInt32 fPixelShift = 2;
  UInt32 fMode = kScreenModeDirect;
  bool fDrawing = false;
  HBITMAP fBitmap = nullptr;
  HDC fDC = nullptr;
};

// A 24-bit DIB section of the pixels (rows of red, green and blue bytes, top row first); null
// when it cannot be made.
HBITMAP MakeBitmap24(SInt32 width, SInt32 height, const UInt8* rgb);

// The formats offscreen worlds use: 8-bit indexed, 'BGRA', 'L555' and 'L565'.
bool IsSupportedPixelFormat(OSType format);
// A supported format for a depth or format code: 1, 2, 4, 8 and the grey depths give 8; 16,
// 'B565', 'L555' and 'L565' give 'L555'; anything else 'BGRA'.
OSType PixelFormatForDepth(OSType format);
// The requested format when supported, else its nearest; the screen's for a request of 0.
OSType ChooseOffscreenFormat(OSType requested);
// The screen's pixel format, probed once on a small world of the screen's depth; forgetting
// makes the next query probe again.
OSType GetScreenPixelFormat();
void ForgetScreenPixelFormat();
// The screen's bits a pixel, from the same probe: the pixel map's size, 32 without one.
SInt32 GetScreenPixelDepth();
// Tests give the probe a depth to report (0: probe the screen again).
void SetScreenProbeDepth(SInt32 depth);
