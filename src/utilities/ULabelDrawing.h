// Small drawing utilities beside the angled text: etched lines and sunken frames in fixed
// greys, a cross with a label, a picture compressed to JPEG, and pixel-map arithmetic. Drawing goes through the facade gGDI.
#pragma once

#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "platform/quicktime/QTPictures.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"

// The fixed greys.
extern const QDColour kEtchedLineGrey;       // 37000
extern const QDColour kEtchedHighlight;      // 65535
extern const QDColour kSunkenFrameFill;      // 17476
extern const QDColour kSunkenFrameOuter;     // 8738
extern const QDColour kSunkenFrameDarkInner;  // 4369
extern const QDColour kSunkenFrameLightInner;  // 21845

// From the pen position a line to (h, v) in the line grey, then the same line one pixel lower
// in the highlight.
void DrawEtchedLine(SInt32 h, SInt32 v);
// A sunken frame filling the rectangle (local coordinates), drawn on the facade's device
// context: outer left and top edges, the inner bottom and right edges dark, the inner top and
// left edges light, each one pixel wide.
void DrawSunkenFrame(const QDRect& rect);
// An 8-pixel cross, 2 pixels wide, through the point in the colour, and the label beside it,
// at the current scene's drawing scale and turned by the label angle there.
void DrawCrossWithLabel(const FPoint& point, const QDColour& colour, const LString& text);
// A new block holding the picture compressed as JPEG at the normal quality; the picture is
// disposed of and the reference cleared. Null when it cannot be compressed.
Handle PictureToJpeg(PicHandle& picture);
Ptr PixMapBaseAddress(PixMapHandle pixels);
// Row bytes (the low 14 bits) times the height of the bounds.
SInt32 PixMapByteCount(PixMapHandle pixels);
// The corners from the facade port's local coordinates to its device context's.
void ConvertRectCorners(QDRect& rect);
