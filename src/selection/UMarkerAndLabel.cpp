/*
 * Draws a selection's label text at a point, either plainly or rotated.
 */
#include "selection/UMarkerAndLabel.h"

#include <cmath>

#include "graphics/TFontFace.h"
#include "graphics/TTavroGDI.h"

void DrawMarkerAndLabel(const FPoint& point, const LString& label, SInt32, const TFontFace& face,
                        const QDColour& colour, double scale, double angle) {
  face.Apply(scale);
  gGDI.SetForeColour(colour);
  if (angle == 0) {
    gGDI.MoveToPoint(point);
    gGDI.DrawString(label);
  } else {
    // The angle arrives in radians and is passed on in degrees, so π/2 becomes 90.
    gGDI.DrawRotatedString(point, label, angle * 180.0 / M_PI);
  }
}
