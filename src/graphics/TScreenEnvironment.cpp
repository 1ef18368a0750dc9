#include "graphics/TScreenEnvironment.h"

#include "framework/core/LException.h"
#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinGDI.h"

namespace {

OSType sScreenFormat = 0;
SInt32 sScreenDepth = 32;
SInt32 sProbeDepth = 0;  // set by tests

}  // namespace

bool IsSupportedPixelFormat(OSType format) {
  return format == k8IndexedPixelFormat || format == k32BGRAPixelFormat ||
         format == k16LE555PixelFormat || format == k16LE565PixelFormat;
}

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
  const OSType format = requested ? requested : GetScreenPixelFormat();
  return IsSupportedPixelFormat(format) ? format : PixelFormatForDepth(format);
}

OSType GetScreenPixelFormat() {
  if (sScreenFormat) return sScreenFormat;
  GWorldPtr probe = nullptr;
  const Rect bounds{0, 0, 20, 20};
  sScreenFormat = k32BGRAPixelFormat;
  sScreenDepth = 32;
  if (NewGWorld(&probe, 0, &bounds, nullptr, nullptr, 0) == noErr && probe) {
    if (PixMapHandle pm = GetGWorldPixMap(probe); pm && *pm) {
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
  GetScreenPixelFormat();
  return sScreenDepth;
}

void SetScreenProbeDepth(SInt32 depth) {
  sProbeDepth = depth;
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
  if (mode != kScreenModeOffscreen) {
    fMode = kScreenModeDirect;
    return true;
  }
  StDrawingTargetSaver saver;
  try {
    const OSType requested = like && *like ? (*like)->pixelFormat : 0;
    const CTabHandle table = like && *like ? (*like)->pmTable : nullptr;
    const Rect r{bounds.top, bounds.left, bounds.bottom, bounds.right};
    GWorldPtr world = nullptr;
    QDErr err = QTNewGWorld(&world, ChooseOffscreenFormat(requested), &r, table, nullptr, 0);
    if (err == noErr && world) {
      fWorld = world;
      fDC = GetPortHDC(world);
      fBitmap = GetGWorldDIBSection(world);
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
    SetOrigin(SInt16(bounds.left - dh), SInt16(bounds.top - dv));
    fMode = kScreenModeOffscreen;
    return true;
  } catch (const LException&) {
    ReleaseOffscreen();
    fMode = kScreenModeDirect;
    return false;
  }
}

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
  if (fMode != kScreenModeOffscreen || !fPixelBase) return;
  UnlockPixels(fPixMap);
  fPixelBase = nullptr;
}

Ptr TScreenEnvironment::GetPixelBase() {
  if (!fPixMap) return nullptr;
  if (!fPixelBase) {
    LockPixels(fPixMap);
    fPixelBase = GetPixBaseAddr(fPixMap);
  }
  return fPixelBase;
}

void TScreenEnvironment::CopyOffscreenToWindow(const QDPoint* offset) {
  if (fMode != kScreenModeOffscreen || !fWorld) return;
  HDC destination = gGDI.GetHDC();
  if (!destination) return;
  QDColour foreground, background;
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
  gGDI.ToDCRect(QDRect(SInt16(bounds.left + origin.h), SInt16(bounds.top + origin.v),
                       SInt16(bounds.left + origin.h), SInt16(bounds.top + origin.v)),
                d);
  const PixMap& pm = **fPixMap;
  BitBlt(destination, d.left, d.top, pm.bounds.right - pm.bounds.left,
         pm.bounds.bottom - pm.bounds.top, fDC, 0, 0, SRCCOPY);
  gGDI.SetForeColour(foreground);
  gGDI.SetBackColour(background);
}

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
