/*
 * Supplies the drawing of four attachments. Each takes the frame to draw from the trigger's
 * parameter, draws through the shared GDI object and saves and restores the pen or colours it
 * changes. The stream constructors let the base read its record and then set the trigger to the
 * draw message.
 */
#include "framework/win32/LEraseAttachment.h"

#include <cstring>

#include "framework/core/LStream.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "utilities/FGeometry.h"

namespace {

// A null parameter gives a default-constructed FRect.
FRect FrameOf(void* param) {
  return param ? FRect(*static_cast<const QDRect*>(param)) : FRect();
}

QDColour ReadColour(LStream* stream) {
  QDColour c;
  // Each channel is read as signed 16-bit and kept as unsigned, so -1 becomes 0xFFFF.
  c.red = UInt16(stream->ReadInt16());
  c.green = UInt16(stream->ReadInt16());
  c.blue = UInt16(stream->ReadInt16());
  return c;
}

PenState DefaultPen() {
  PenState pen{};
  pen.pnLoc = Point{0, 0};
  pen.pnSize = Point{1, 1};
  pen.pnMode = patCopy;
  // All pattern bytes 0xFF make a solid pattern.
  memset(pen.pnPat.pat, 0xFF, sizeof pen.pnPat.pat);
  return pen;
}

}  // namespace

Pattern StandardPattern(SInt16 index) {
  static const SInt32 kOffsets[] = {kGlobalsDarkGrey, kGlobalsLightGrey, kGlobalsGrey,
                                    kGlobalsBlack, kGlobalsWhite};
  Pattern pattern;
  memset(pattern.pat, 0xFF, sizeof pattern.pat);
  // Indices outside 0 to 4 keep the solid pattern; the others copy the pattern's bytes from the
  // drawing globals at that entry's offset.
  if (index >= 0 && index < 5)
    memcpy(pattern.pat, GetDrawingGlobals().bytes + kOffsets[index], sizeof pattern.pat);
  return pattern;
}

LEraseAttachment::LEraseAttachment(LStream* stream) : LAttachment(stream) {
  // Set after the base has read the record, so it replaces whatever trigger the record gave.
  fTrigger = kAttachDraw;
}

LEraseAttachment::LEraseAttachment(bool hostRunsToo) : LAttachment(kAttachDraw, hostRunsToo) {}

void LEraseAttachment::OnTrigger(SInt32, void* param) {
  gGDI.ClearRect(FrameOf(param));
}

LColorEraseAttachment::LColorEraseAttachment(LStream* stream) : LAttachment(stream) {
  fTrigger = kAttachDraw;
  fForeground = ReadColour(stream);
  fBackground = ReadColour(stream);
}

void LColorEraseAttachment::OnTrigger(SInt32, void* param) {
  StColourSaver saved;
  gGDI.SetForeColour(fForeground);
  gGDI.SetBackColour(fBackground);
  gGDI.ClearRect(FrameOf(param));
}

LPaintAttachment::LPaintAttachment(LStream* stream) : LAttachment(stream), fPen(DefaultPen()) {
  fTrigger = kAttachDraw;
  // The vertical size is read before the horizontal one.
  fPen.pnSize.v = stream->ReadInt16();
  fPen.pnSize.h = stream->ReadInt16();
  fPen.pnMode = stream->ReadInt16();
  fPen.pnPat = StandardPattern(stream->ReadInt16());
  fForeground = stream->ReadRGBColor();
  fBackground = stream->ReadRGBColor();
}

LPaintAttachment::LPaintAttachment(const PenState* pen, const QDColour* foreground,
                                   const QDColour* background, bool hostRunsToo)
    : LAttachment(kAttachDraw, hostRunsToo), fPen(pen ? *pen : DefaultPen()) {
  // The pen location goes back to the origin even when a pen is given.
  fPen.pnLoc = Point{0, 0};
  if (foreground) fForeground = *foreground;
  if (background) fBackground = *background;
}

void LPaintAttachment::OnTrigger(SInt32, void* param) {
  StPenAndColourSaver saved;
  gGDI.SetPenState(&fPen);
  gGDI.SetForeColour(fForeground);
  gGDI.SetBackColour(fBackground);
  FRect frame = FrameOf(param);
  // The horizontal pen size is the x of the inset and the vertical size is the y.
  frame.Inset(FPoint(float(fPen.pnSize.h), float(fPen.pnSize.v)));
  gGDI.FillRect(frame);
}

void LBorderAttachment::OnTrigger(SInt32, void* param) {
  StPenAndColourSaver saved;
  // ResetPen means fPen is not used here, so the record's pen size, mode and pattern have no
  // effect on the border.
  gGDI.ResetPen();
  gGDI.SetForeColour(fForeground);
  gGDI.SetBackColour(fBackground);
  gGDI.OutlineRect(FrameOf(param));
}
