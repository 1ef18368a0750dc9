// Lightness changes of interface colours, through their hue, saturation and lightness.
#pragma once

#include "graphics/QDColour.h"
#include "platform/quicktime/MacTypes.h"

void InvertLightness(QDColour& colour);
// Lightness down by amount, not below 0.
void LowerLightness(QDColour& colour, UInt16 amount);
// Lightness up by amount, not above 65535.
void RaiseLightness(QDColour& colour, UInt16 amount);
