/*
 * Finds the screen's pixel format once by probing a small offscreen world, and picks the formats
 * of offscreen worlds from it. TScreenEnvironment draws either directly or into an offscreen world
 * it owns: SetupOffscreen creates the world with its context and DIB section,
 * BeginOffscreenDrawing locks the pixels and points the facade at the world, EndOffscreenDrawing
 * unlocks them, and CopyOffscreenToWindow blits the world to the facade's current context.
 * ReleaseOffscreen undoes all of it, both before each new setup and on destruction. ReadPixelsRGB
 * and MakeBitmap24 move pixels out as RGB bytes and back into a top-down 24-bit bitmap.
 */
#include "graphics/TScreenEnvironment.h"

#include <algorithm>

#include "framework/core/LException.h"
#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinGDI.h"

namespace {

// 0 means not yet probed; GetScreenPixelFormat fills this and the depth together.
OSType sScreenFormat = 0;
SInt32 sScreenDepth = 32;
// When non-zero, replaces the probed depth.
SInt32 sProbeDepth = 0;  // set by tests

}  // namespace

// The four formats an offscreen world is made in as asked; any other is mapped by
// PixelFormatForDepth.
bool IsSupportedPixelFormat(OSType format) {
  return format == k8IndexedPixelFormat || format == k32BGRAPixelFormat ||
         format == k16LE555PixelFormat || format == k16LE565PixelFormat;
}

// Takes a depth or a format code: the listed small values go to 8-bit indexed, 16 and the listed
// 16-bit codes to 555, everything else to 32-bit BGRA.
OSType PixelFormatForDepth(OSType format) {
  switch (format) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 33:
    case 34:
    case 36:
    case 40:
      return k8IndexedPixelFormat;
    case 16:
    case 'B565':
    case k16LE555PixelFormat:
    case k16LE565PixelFormat:
      return k16LE555PixelFormat;
    default:
      return k32BGRAPixelFormat;
  }
}

OSType ChooseOffscreenFormat(OSType requested) {
  // A zero request means the screen's own format.
  const OSType format = requested ? requested : GetScreenPixelFormat();
  return IsSupportedPixelFormat(format) ? format : PixelFormatForDepth(format);
}

OSType GetScreenPixelFormat() {
  if (sScreenFormat) return sScreenFormat;
  GWorldPtr probe = nullptr;
  const Rect bounds{0, 0, 20, 20};
  // These defaults hold when the probe world cannot be made or has no pixmap.
  sScreenFormat = k32BGRAPixelFormat;
  sScreenDepth = 32;
  if (NewGWorld(&probe, 0, &bounds, nullptr, nullptr, 0) == noErr && probe) {
    if (PixMapHandle pm = GetGWorldPixMap(probe); pm && *pm) {
      // A pixmap without a format code reports its depth as the code, which PixelFormatForDepth
      // accepts.
      sScreenFormat = (*pm)->pixelFormat ? (*pm)->pixelFormat : OSType((*pm)->pixelSize);
      sScreenDepth = (*pm)->pixelSize;
    }
    DisposeGWorld(probe);
  }
  if (sProbeDepth) sScreenDepth = sProbeDepth;
  return sScreenFormat;
}

void ForgetScreenPixelFormat() {
  sScreenFormat = 0;
}

SInt32 GetScreenPixelDepth() {
  // Probes first when nothing is cached.
  GetScreenPixelFormat();
  return sScreenDepth;
}

void SetScreenProbeDepth(SInt32 depth) {
  sProbeDepth = depth;
  // Forgetting the format makes the next query probe again and apply the new depth.
  ForgetScreenPixelFormat();
}

// Construction -------------------------------------------------------------------------------

TScreenEnvironment::TScreenEnvironment() = default;

TScreenEnvironment::~TScreenEnvironment() {
  ReleaseOffscreen();
}

bool TScreenEnvironment::SetupOffscreen(UInt32 mode, const QDRect& bounds, const QDPoint* offset,
                                        PixMapHandle like) {
  // An existing world goes first, so that the target saved below is never the released world.
  ReleaseOffscreen();
  // Any mode but offscreen is direct and succeeds at once.
  if (mode != kScreenModeOffscreen) {
    fMode = kScreenModeDirect;
    return true;
  }
  StDrawingTargetSaver saver;
  try {
    // The format and colour table come from the given pixmap when there is one.
    const OSType requested = like && *like ? (*like)->pixelFormat : 0;
    const CTabHandle table = like && *like ? (*like)->pmTable : nullptr;
    // QuickDraw Rect order is top, left, bottom, right.
    const Rect r{bounds.top, bounds.left, bounds.bottom, bounds.right};
    GWorldPtr world = nullptr;
    QDErr err = QTNewGWorld(&world, ChooseOffscreenFormat(requested), &r, table, nullptr, 0);
    if (err == noErr && world) {
      fWorld = world;
      fDC = GetPortHDC(world);
      fBitmap = GetGWorldDIBSection(world);
      // A world without a context or DIB section counts as out of memory; the world itself,
      // already stored, is disposed by ReleaseOffscreen in the catch.
      if (!fDC || !fBitmap) {
        fDC = nullptr;
        fBitmap = nullptr;
        err = memFullErr;
      }
    }
    if (err != noErr) throw LException(err);
    if (!fWorld) throw LException('nilP');
    fPixMap = GetGWorldPixMap(fWorld);
    fRowBytes = GetPixRowBytes(fPixMap);
    UpdatePixelShift();
    gGDI.SetGWorld(fWorld, nullptr);
    const SInt16 dh = offset ? offset->h : 0, dv = offset ? offset->v : 0;
    // The origin makes the world's top-left the port point bounds minus offset: bounds left 100
    // with offset h 20 puts it at 80.
    SetOrigin(SInt16(bounds.left - dh), SInt16(bounds.top - dv));
    fMode = kScreenModeOffscreen;
    return true;
  } catch (const LException&) {
    // Every failure ends with no world and the direct mode.
    ReleaseOffscreen();
    fMode = kScreenModeDirect;
    return false;
  }
}

// Works with nothing set up, since each step checks. The facade forgets the context and drops the
// world as its port, and locked pixels are unlocked, before the world is disposed.
void TScreenEnvironment::ReleaseOffscreen() {
  if (fDC) gGDI.ForgetDC(fDC);
  fDC = nullptr;
  fBitmap = nullptr;
  if (fWorld) {
    if (gGDI.GetPort() == fWorld) gGDI.SetPort(nullptr);
    if (fPixelBase) UnlockPixels(fPixMap);
    DisposeGWorld(fWorld);
  }
  fWorld = nullptr;
  fPixMap = nullptr;
  fPixelBase = nullptr;
  fDrawing = false;
}

void TScreenEnvironment::UpdatePixelShift() {
  if (!fPixMap || !*fPixMap) return;
  // The shift turns a pixel count into bytes: 8, 16 and 32 bits give 0, 1 and 2; any other depth
  // keeps the previous shift.
  switch ((*fPixMap)->pixelSize) {
    case 8:
      fPixelShift = 0;
      break;
    case 16:
      fPixelShift = 1;
      break;
    case 32:
      fPixelShift = 2;
      break;
    default:
      break;
  }
}

UInt32 TScreenEnvironment::GetBitsPerPixel() const {
  // 8 << shift, so shift 2 gives 32; without a pixmap 32 is answered.
  return fPixMap ? 8u << fPixelShift : 32u;
}

OSType TScreenEnvironment::GetPixelFormat() const {
  if (!fPixMap || !*fPixMap) return k32BGRAPixelFormat;
  const PixMap& pm = **fPixMap;
  return pm.pixelFormat ? pm.pixelFormat : OSType(pm.pixelSize);
}

// Drawing ------------------------------------------------------------------------------------

void TScreenEnvironment::BeginOffscreenDrawing() {
  if (fMode != kScreenModeOffscreen || !fWorld) return;
  // Locks the pixels if not yet locked and keeps the bounds origin that ReadPixelsRGB measures
  // from, plus the buffer's byte size.
  GetPixelBase();
  const PixMap& pm = **fPixMap;
  fBoundsLeft = pm.bounds.left;
  fBoundsTop = pm.bounds.top;
  fPixelBytes = fRowBytes * (pm.bounds.bottom - pm.bounds.top);
  fDrawing = true;
  gGDI.SetGWorld(fWorld, nullptr);
  // The next view to draw sets its origin and clip on the world.
  ResetDrawingFocus(nullptr);
  gGDI.SetDC(nullptr, fDC);
}

void TScreenEnvironment::EndOffscreenDrawing() {
  fDrawing = false;
  // Unlocks only when a base address is held.
  if (fMode != kScreenModeOffscreen || !fPixelBase) return;
  UnlockPixels(fPixMap);
  fPixelBase = nullptr;
}

Ptr TScreenEnvironment::GetPixelBase() {
  if (!fPixMap) return nullptr;
  // Locked once; the base stays until EndOffscreenDrawing or ReleaseOffscreen clears it.
  if (!fPixelBase) {
    LockPixels(fPixMap);
    fPixelBase = GetPixBaseAddr(fPixMap);
  }
  return fPixelBase;
}

void TScreenEnvironment::CopyOffscreenToWindow(const QDPoint* offset) {
  if (fMode != kScreenModeOffscreen || !fWorld) return;
  // Nothing is copied without a destination context.
  HDC destination = gGDI.GetHDC();
  if (!destination) return;
  QDColour foreground, background;
  // The facade's colours are saved here and restored after the blit.
  gGDI.GetForeColour(foreground);
  gGDI.GetBackColour(background);
  Rect bounds;
  GetPortBounds(fWorld, &bounds);
  if (offset) {
    bounds.left = SInt16(bounds.left - offset->h);
    bounds.top = SInt16(bounds.top - offset->v);
  }
  // The bounds are port points: through the facade's port origin to its context.
  const QDPoint origin = gGDI.GetPortOrigin();
  RECT d;
  // Only the top-left corner is used: the empty rectangle maps that point to the context, and the
  // size comes from the pixmap bounds.
  gGDI.ToDCRect(QDRect(SInt16(bounds.left + origin.h), SInt16(bounds.top + origin.v),
                       SInt16(bounds.left + origin.h), SInt16(bounds.top + origin.v)),
                d);
  const PixMap& pm = **fPixMap;
  // The whole world is copied one to one from its context's origin.
  BitBlt(destination, d.left, d.top, pm.bounds.right - pm.bounds.left,
         pm.bounds.bottom - pm.bounds.top, fDC, 0, 0, SRCCOPY);
  gGDI.SetForeColour(foreground);
  gGDI.SetBackColour(background);
}

// Paints the whole world black through the facade, pointing the facade at the world and its
// context first.
void TScreenEnvironment::ClearToBlack() {
  if (!fWorld) return;
  StDrawingTargetSaver saver;
  gGDI.SetGWorld(fWorld, nullptr);
  gGDI.SetDC(nullptr, fDC);
  gGDI.SetForeColour(QDColour(0, 0, 0));
  Rect bounds;
  GetPortBounds(fWorld, &bounds);
  PaintRect(&bounds);
}

bool TScreenEnvironment::ReadPixelsRGB(const QDRect& portRect, SInt32& width, SInt32& height,
                                       std::vector<UInt8>& rgb) {
  if (!fWorld || !fPixMap || !*fPixMap) return false;
  const PixMap& pm = **fPixMap;
  const SInt32 bufferWidth = pm.bounds.right - pm.bounds.left;
  const SInt32 bufferHeight = pm.bounds.bottom - pm.bounds.top;
  // Pixel (0, 0) of the buffer is the port point at its bounds' top-left.
  const SInt32 left = std::max<SInt32>(portRect.left - fBoundsLeft, 0);
  const SInt32 top = std::max<SInt32>(portRect.top - fBoundsTop, 0);
  const SInt32 right = std::min<SInt32>(portRect.right - fBoundsLeft, bufferWidth);
  const SInt32 bottom = std::min<SInt32>(portRect.bottom - fBoundsTop, bufferHeight);
  if (left >= right || top >= bottom) return false;
  width = right - left;
  height = bottom - top;
  rgb.assign(size_t(width) * height * 3, 0);
  // Notes whether the pixels were already locked, so that only a lock taken here is undone at the
  // end.
  const bool locked = fPixelBase != nullptr;
  const UInt8* base = reinterpret_cast<const UInt8*>(GetPixelBase());
  // 32-bit buffers are read directly, swapping the BGRA bytes to RGB; other depths go pixel by
  // pixel through GDI.
  if (pm.pixelSize == 32 && base) {
    for (SInt32 y = 0; y < height; ++y) {
      const UInt8* row = base + size_t(top + y) * fRowBytes + size_t(left) * 4;
      UInt8* out = &rgb[size_t(y) * width * 3];
      for (SInt32 x = 0; x < width; ++x, row += 4, out += 3) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
      }
    }
  } else {
    for (SInt32 y = 0; y < height; ++y)
      for (SInt32 x = 0; x < width; ++x) {
        const COLORREF c = GetPixel(fDC, left + x, top + y);
        UInt8* out = &rgb[(size_t(y) * width + x) * 3];
        out[0] = GetRValue(c);
        out[1] = GetGValue(c);
        out[2] = GetBValue(c);
      }
  }
  if (!locked && fPixelBase) {
    UnlockPixels(fPixMap);
    fPixelBase = nullptr;
  }
  return true;
}

// The caller owns the bitmap; the answer is null for an empty size, null data or a failed
// creation.
HBITMAP MakeBitmap24(SInt32 width, SInt32 height, const UInt8* rgb) {
  if (width <= 0 || height <= 0 || !rgb) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 of rgb is the top row.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  // DIB rows are padded to a multiple of 4 bytes, so each row starts at y times the padded width:
  // width 5 is 15 bytes of data in a 16-byte row.
  const DWORD rowBytes = DIBRowBytes(width, 24);
  for (SInt32 y = 0; y < height; ++y) {
    UInt8* out = static_cast<UInt8*>(bits) + size_t(y) * rowBytes;
    const UInt8* in = rgb + size_t(y) * width * 3;
    for (SInt32 x = 0; x < width; ++x, in += 3, out += 3) {
      // DIB pixels are stored blue, green, red, so each triple is reversed.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  return bitmap;
}
