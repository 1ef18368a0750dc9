// The marker-and-label drawing of the selection layer, as far as the drawing utilities use it.
#pragma once

#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "utilities/FGeometry.h"

class TFontFace;

// Draws the label beside the point along the angle (radians) in the face at its size times the
// scale. Marker kind 0 draws no marker.
void DrawMarkerAndLabel(const FPoint& point, const LString& label, SInt32 markerKind,
                        const TFontFace& face, const QDColour& colour, double scale, double angle);
