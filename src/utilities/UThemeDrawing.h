// The theme interface of panes and controls: metrics, colours and brushes, the focus frame,
// interface fonts and text boxes, and elements drawn from the interface images. Colours and
// fonts go to the drawing facade.
#pragma once

#include "graphics/QDColour.h"
#include "utilities/QDGeometry.h"

// Status of the theme operations: 0, or this for an operation or kind that is not supported.
inline constexpr SInt16 kThemeUnsupported = -30580;

// The built-in colour ramp of the interface (entries 0 to 7, dark to light).
QDColour GetRampColour(SInt16 index);

void GetUIMetric(SInt16 kind, SInt32& value);

SInt16 SetUITextColour(SInt16 kind);
void SetUIPenColour(SInt16 kind);
SInt16 ApplyUIBrush(SInt16 kind, SInt16 depth, bool colourDevice);
SInt16 DrawUIFocusRect(const QDRect& rect, SInt16 state);
// The four theme operations without a counterpart here: they do nothing.
SInt16 DrawUIPlacard(const QDRect& rect, SInt16 state);
SInt16 DrawUISeparator(const QDRect& rect, SInt16 state);
SInt16 DrawUIWindowHeader(const QDRect& rect, SInt16 state);
SInt16 DrawUIListBoxFrame(const QDRect& rect, SInt16 state);
