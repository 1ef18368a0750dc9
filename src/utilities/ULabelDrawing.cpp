/*
 * Draws through gGDI: etched lines with its pen, sunken frames straight onto its device context
 * after converting the corners, and a labelled cross through its line and marker drawing. Also
 * packs a picture into a JPEG handle and measures a pixel map's memory.
 */
#include "utilities/ULabelDrawing.h"

#include <cmath>

#include "graphics/TFontFace.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTCompression.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinGDI.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UMarkerAndLabel.h"

namespace {
constexpr QDColour Grey(UInt16 level) {
  QDColour c;
  c.red = c.green = c.blue = level;
  return c;
}

void FillDCRect(HDC dc, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom,
                const QDColour& colour) {
  // Empty or inverted rectangles are skipped, which also covers inner edges of frames too small to
  // hold them.
  if (right <= left || bottom <= top) return;
  HBRUSH brush = CreateSolidBrush(colour.ToCOLORREF());
  const RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
  // The brush is deleted right after the fill, so each fill creates and frees one GDI object.
  DeleteObject(brush);
}
}  // namespace

const QDColour kEtchedLineGrey = Grey(37000);
const QDColour kEtchedHighlight = Grey(65535);
const QDColour kSunkenFrameFill = Grey(17476);
const QDColour kSunkenFrameOuter = Grey(8738);
const QDColour kSunkenFrameDarkInner = Grey(4369);
const QDColour kSunkenFrameLightInner = Grey(21845);

void DrawEtchedLine(SInt32 h, SInt32 v) {
  PenState pen;
  gGDI.GetPenState(pen);
  const Point start = pen.pnLoc;
  gGDI.SetForeColour(kEtchedLineGrey);
  gGDI.LineTo(h, v);
  // The pen sits at (h, v) after the first LineTo, so the second line is started from the saved
  // start, one pixel lower.
  gGDI.MoveTo(start.h, start.v + 1);
  gGDI.SetForeColour(kEtchedHighlight);
  gGDI.LineTo(h, v + 1);
}

void DrawSunkenFrame(const QDRect& rect) {
  HDC dc = gGDI.GetHDC();
  if (!dc) return;
  QDRect r = rect;
  // FillRect works in device coordinates, so the local rectangle is converted first.
  ConvertRectCorners(r);
  const SInt32 l = r.left, t = r.top, rt = r.right, b = r.bottom;
  FillDCRect(dc, l, t, rt, b, kSunkenFrameFill);
  FillDCRect(dc, l, t, l + 1, b, kSunkenFrameOuter);
  FillDCRect(dc, l, t, rt, t + 1, kSunkenFrameOuter);
  // The dark bottom and right edges sit one pixel in from the far sides: for a rectangle from 0 to
  // 10 the dark right edge fills column 8.
  FillDCRect(dc, l + 1, b - 2, rt - 1, b - 1, kSunkenFrameDarkInner);
  FillDCRect(dc, rt - 2, t + 1, rt - 1, b - 1, kSunkenFrameDarkInner);
  FillDCRect(dc, l + 1, t + 1, rt - 1, t + 2, kSunkenFrameLightInner);
  FillDCRect(dc, l + 1, t + 1, l + 2, b - 1, kSunkenFrameLightInner);
}

void DrawCrossWithLabel(const FPoint& point, const QDColour& colour, const LString& text) {
  // Resets the OpenGL drawer's state before the lines when one is in use.
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->SwitchState(kDefault);
  const FColour c(colour);
  gGDI.DrawLine(FPoint(point.h - 4, point.v), FPoint(point.h + 4, point.v), c, 2, 0);
  gGDI.DrawLine(FPoint(point.h, point.v - 4), FPoint(point.h, point.v + 4), c, 2, 0);
  TFontFace face;
  face.SetSize(18);
  const double scale = FormatSettings().drawingScale();
  const double angle = FormatSettings().labelAngle(point);
  // The label starts 4 pixels from the centre along the label angle: angle 0 puts it at (h + 4,
  // v).
  const FPoint at(float(point.h + 4 * std::cos(angle)), float(point.v + 4 * std::sin(angle)));
  DrawMarkerAndLabel(at, text, 0, face, colour, scale, angle);
  // Leaves the pen one pixel wide for later drawing.
  gGDI.SetPenSize(1, 1);
}

Handle PictureToJpeg(PicHandle& picture) {
  // The empty handle is the destination CompressPicture fills; on failure it is freed and null is
  // answered, and the picture is killed either way.
  Handle block = picture ? NewHandle(0) : nullptr;
  if (block && CompressPicture(picture, reinterpret_cast<PicHandle>(block), codecNormalQuality,
                               kJPEGCodecType) != noErr) {
    DisposeHandle(block);
    block = nullptr;
  }
  KillPicture(picture);
  picture = nullptr;
  return block;
}

Ptr PixMapBaseAddress(PixMapHandle pixels) {
  return GetPixBaseAddr(pixels);
}

SInt32 PixMapByteCount(PixMapHandle pixels) {
  if (!pixels || !*pixels) return 0;
  const PixMap& pm = **pixels;
  // The top two bits of a PixMap's rowBytes are flags, so only the low 14 bits count: rowBytes
  // 0x8000 | 640 with a height of 480 gives 307200.
  return SInt32(pm.rowBytes & 0x3FFF) * (pm.bounds.bottom - pm.bounds.top);
}

void ConvertRectCorners(QDRect& rect) {
  FPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
  gGDI.LocalToDC(topLeft);
  gGDI.LocalToDC(bottomRight);
  // The converted corners are truncated to 16-bit coordinates.
  rect = QDRect(SInt16(topLeft.h), SInt16(topLeft.v), SInt16(bottomRight.h), SInt16(bottomRight.v));
}
