// The QuickDraw port emulation of the media layer: graphics ports with their pen, colours and
// text state, offscreen graphics worlds, polygons, CopyBits, the tick counter and the alert
// sound. A port draws into a GDI device context: an offscreen world's own memory context with a
// DIB section of its pixels, or a context the port was made for.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTRegions.h"
#include "platform/win32/WinTypes.h"

struct Pattern {
  UInt8 pat[8];  // one byte a row, leftmost pixel in the high bit; a set bit is foreground
};

struct RGBColor {
  UInt16 red, green, blue;
};

struct PenState {
  Point pnLoc;
  Point pnSize;  // v is the height, h the width
  SInt16 pnMode;
  Pattern pnPat;
};

typedef SInt16 Style;
enum : Style { normal = 0, bold = 1, italic = 2, underline = 4, outline = 8, shadow = 16 };

// Transfer modes.
enum : SInt16 {
  srcCopy = 0,
  srcOr = 1,
  srcXor = 2,
  srcBic = 3,
  notSrcCopy = 4,
  notSrcOr = 5,
  notSrcXor = 6,
  notSrcBic = 7,
  patCopy = 8,
  patOr = 9,
  patXor = 10,
  patBic = 11,
  notPatCopy = 12,
  notPatOr = 13,
  notPatXor = 14,
  notPatBic = 15,
  blend = 32,
  addPin = 33,
  addOver = 34,
  subPin = 35,
  transparent = 36,
  addMax = 37,
  subOver = 38,
  adMin = 39,
  ditherCopy = 64,
  hilite = 50,
};

// Pixel formats of offscreen worlds.
enum : OSType {
  k8IndexedPixelFormat = 0x00000008,
  k16LE555PixelFormat = 'L555',
  k16LE565PixelFormat = 'L565',
  k24BGRPixelFormat = '24BG',
  k32BGRAPixelFormat = 'BGRA',
};

struct BitMap {
  Ptr baseAddr;
  SInt16 rowBytes;  // top bit set: the record is a PixMap
  Rect bounds;
};

struct PixMap {
  Ptr baseAddr;
  SInt16 rowBytes;  // bytes a row in the low 14 bits; 0x8000 marks a pixel map
  Rect bounds;
  SInt16 pmVersion;
  SInt16 packType;
  SInt32 packSize;
  SInt32 hRes;
  SInt32 vRes;
  SInt16 pixelType;
  SInt16 pixelSize;
  SInt16 cmpCount;
  SInt16 cmpSize;
  OSType pixelFormat;
  void* pmTable;
  void* pmExt;
};
typedef PixMap* PixMapPtr;
typedef PixMapPtr* PixMapHandle;

struct MacPolygon {
  SInt16 polySize;
  Rect polyBBox;
  Point polyPoints[1];
};
typedef MacPolygon* PolyPtr;
typedef PolyPtr* PolyHandle;

struct GrafPort;
typedef GrafPort* GrafPtr;
typedef GrafPort* CGrafPtr;
typedef CGrafPtr GWorldPtr;
typedef struct OpaqueGDevice* GDHandle;
typedef void* CTabHandle;
typedef UInt32 GWorldFlags;
typedef OSErr QDErr;

// Ports.
void GetPort(GrafPtr* port);
void SetPort(GrafPtr port);
void GetGWorld(CGrafPtr* port, GDHandle* device);
void SetGWorld(CGrafPtr port, GDHandle device);
Rect* GetPortBounds(CGrafPtr port, Rect* rect);
void PortChanged(GrafPtr port);
// Moves the current port's rectangle so that its top-left is (h, v); the clip keeps its local
// coordinates.
void SetOrigin(SInt16 h, SInt16 v);
// The current port's clip, in local coordinates; a port starts wide open.
void ClipRect(const Rect* rect);
void GetClip(RgnHandle region);
void SetClip(RgnHandle region);
// The context the port draws into (an offscreen world's own memory context).
HDC GetPortHDC(GrafPtr port);
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);
// A port that draws into a device context (not owned) with the given port rectangle; its
// pixels (0, 0) are the rectangle's top-left.
GrafPtr PlatformCreatePortForDC(HDC dc, const Rect& portRect);
void PlatformDisposePort(GrafPtr port);

// Offscreen worlds: 'BGRA', '24BG', 'L555', 'L565' or 8-bit indexed pixels, cleared to white.
// Each keeps its pixels in a Win32 DIB section (GetGWorldDIBSection).
QDErr QTNewGWorld(GWorldPtr* world, OSType pixelFormat, const Rect* bounds, CTabHandle table,
                  GDHandle device, GWorldFlags flags);
// Depth 32 gives 'BGRA', 16 'L555', 8 indexed.
QDErr NewGWorld(GWorldPtr* world, SInt16 depth, const Rect* bounds, CTabHandle table,
                GDHandle device, GWorldFlags flags);
void DisposeGWorld(GWorldPtr world);
// The DIB section holding a world's pixels; null for other ports.
HBITMAP GetGWorldDIBSection(GWorldPtr world);
PixMapHandle GetGWorldPixMap(GWorldPtr world);
PixMapHandle GetPortPixMap(CGrafPtr port);
Boolean LockPixels(PixMapHandle pixels);
void UnlockPixels(PixMapHandle pixels);
Ptr GetPixBaseAddr(PixMapHandle pixels);
SInt32 GetPixRowBytes(PixMapHandle pixels);

// Pen.
void PenNormal();
void PenSize(SInt16 width, SInt16 height);
void PenMode(SInt16 mode);
void PenPat(const Pattern* pattern);
void HidePen();
void ShowPen();
void GetPen(Point* location);
void GetPenState(PenState* state);
void SetPenState(const PenState* state);
// Pen visibility level: drawn while 0 or more.
SInt16 GetPortPenVisibility(CGrafPtr port);
void MoveTo(SInt16 h, SInt16 v);
void Move(SInt16 dh, SInt16 dv);
// Draws with the pen (a pen-sized rectangle below and right of the path), end point included.
void LineTo(SInt16 h, SInt16 v);
void Line(SInt16 dh, SInt16 dv);

// Colours.
void RGBForeColor(const RGBColor* colour);
void RGBBackColor(const RGBColor* colour);
void GetForeColor(RGBColor* colour);
void GetBackColor(RGBColor* colour);

// Text state.
void TextFont(SInt16 font);
void TextFace(Style face);
void TextMode(SInt16 mode);
void TextSize(SInt16 size);
Style GetPortTextFace(CGrafPtr port);
SInt16 GetPortTextMode(CGrafPtr port);
SInt16 GetPortTextSize(CGrafPtr port);
SInt16 GetPortTextFont(CGrafPtr port);

// Shapes in the pen pattern and mode.
void PaintRect(const Rect* rect);
void EraseRect(const Rect* rect);
void FrameRect(const Rect* rect);
void InvertRect(const Rect* rect);

// Polygons: moves and lines on the current port between OpenPoly and ClosePoly are recorded.
PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void FramePoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, SInt16 dh, SInt16 dv);

// Copies pixels between pixel maps (ports' maps from GetPortBitMapForCopyBits), scaling to the
// destination rectangle and clipping to the mask region when given. While the current port
// records a picture (OpenPicture) and the destination is its pixel map, the copied pixels also
// become part of the picture.
void CopyBits(const BitMap* source, const BitMap* destination, const Rect* sourceRect,
              const Rect* destinationRect, SInt16 mode, RgnHandle mask);

// Sixtieths of a second since the program started.
UInt32 TickCount();
// Tests hold the tick counter at a value (PlatformReleaseTickCount lets it run again).
void PlatformSetTickCount(UInt32 ticks);
void PlatformReleaseTickCount();
// The double-click interval in ticks.
UInt32 GetDblTime();
// The alert sound.
void SysBeep(SInt16 duration);
// How many alert sounds the program made (for tests).
UInt32 PlatformAlertSoundCount();
