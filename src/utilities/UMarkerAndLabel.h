// Markers and labels of sky objects: a small triangle pointing at the object and its name
// beside it, in six shapes, scaled by the scene's text scale factor s.
#pragma once

#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

class TFontFace;

// Marker shapes.
enum : SInt32 {
  kNoMarker = 0,
  kMarkerRight = 1,       // tip touches the object from the right
  kMarkerTurnedUp = 2,    // shape 1 turned by 30 degrees
  kMarkerBelow = 3,       // along the vertical axis
  kMarkerTurnedDown = 4,  // shape 2 mirrored vertically
  kMarkerAbove = 5,       // shape 3 mirrored vertically
  kMarkerAfterLabel = 6,  // after a label placed to the left of its object
};

// m = s below 1, else max(1, 0.6 s).
double MarkerScale(double s);
// The room the marker takes before a label: 2s truncated without the flag; with it b = 2s
// truncated and 7 m truncated + b / 2 + b.
SInt32 LabelMarkerAllowance(bool markerFlag, double s);

// The triangle of shapes 1 to 5 at the object's point, or of shape 6 at the point where the
// label ended; false for a shape without a triangle there. `labelStart` gets the start of the
// label (shapes 0 to 6) for the object's point.
bool GetMarkerTriangle(const FPoint& point, SInt32 shape, double s, FPoint& p1, FPoint& p2,
                       FPoint& p3, FPoint& labelStart);
// Triangles are filled up to s = 2 and outlined with line width s / 2 above.
bool IsMarkerOutlined(double s);

// Marker and a label in one font; nothing for an empty text.
void DrawMarkerAndLabel(const FPoint& point, const LString& text, SInt32 shape,
                        const TFontFace& font, const QDColour& colour, double s, double angle);
// Marker and a label whose first character is drawn in the "Symbol" font (a Greek letter) and
// the rest in the label font.
void DrawMarkerAndSymbolLabel(const FPoint& point, const LString& text, SInt32 shape,
                              const TFontFace& font, const QDColour& colour, double s,
                              double angle);
// Draws the marker of shapes 1 to 5 and answers where the label starts.
void DrawMarkerShape(const FPoint& point, SInt32 shape, double s, const QDColour& colour,
                     FPoint& labelPoint);
// Draws one text at the point along the angle (radians) and advances the point by its width.
void DrawLabelText(FPoint& point, const LString& text, const TFontFace& font, double s,
                   const QDColour& colour, bool symbolFont, double angle);
// The pointer of shape 6 after the label; nothing for the other shapes.
void DrawTrailingPointer(const FPoint& point, SInt32 shape, double s, const QDColour& colour);
// The OpenGL set-up for rendering texts into a texture of the size: viewport, a 2-D
// orthographic projection, identity model-view, smooth shading, transparent black clear colour.
void SetupTextTextureProjection(SInt16 height, SInt16 width);
