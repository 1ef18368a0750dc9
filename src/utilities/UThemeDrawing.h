// The theme interface of panes and controls: metrics, colours and brushes, the focus frame,
// interface fonts and text boxes, and elements drawn from the interface images. Colours and
// fonts go to the drawing facade.
#pragma once

#include "graphics/QDColour.h"
#include "utilities/QDGeometry.h"

class LString;
class TUITexture;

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

SInt16 SetUIFont(SInt16 kind);
// The size is (width, height) in and out; with wrap the width is the wrapping width given.
void GetUITextSize(const LString& text, SInt16 fontKind, bool wrap, QDPoint& size,
                   SInt16& baseline);
// (text width, ascent + descent + leading).
QDPoint GetUITextExtent(const LString& text, SInt16 fontKind, SInt16& baseline);
void DrawUITextBox(const LString& text, const QDRect& box, SInt16 fontKind, SInt16 justification,
                   bool oneLine);

// Interface images: each is loaded by name when not yet loaded and drawn with opacity 1.
void DrawUIButtonTexture(TUITexture& image, const LString& name, const QDRect& rect, SInt16 state,
                         SInt16 active, SInt16 frameWidth);
void DrawUIFrameTexture(TUITexture& image, const LString& name, const QDRect& rect, SInt16 state,
                        SInt16 active, bool horizontal, bool startVariant, bool endVariant,
                        SInt16 partSize);
void DrawUITextureSlice(TUITexture& image, const LString& name, const QDRect& rect, SInt16 index,
                        SInt16 size, bool setWidth);
void DrawThreePartTexture(TUITexture& image, const LString& name, const QDRect& rect, SInt16 size,
                          bool horizontal);
void DrawThreeImages(TUITexture& start, const LString& startName, TUITexture& middle,
                     const LString& middleName, TUITexture& end, const LString& endName,
                     const QDRect& rect, bool horizontal);
void DrawUICheckMark(const QDRect& rect, SInt16 state);
// The small downward menu arrow at the rectangle's top-left (10 x 6 pixels), dimmed unless the
// style is 1, in the drawing foreground colour.
void DrawPopupArrow(const QDRect& rect, SInt16 style);

struct SUIElementState {
  SInt16 value = 0;
  SInt16 active = 0;
  UInt32 flags = 0;
};
void DrawUIElement(const QDRect& rect, SInt16 kind, const SUIElementState& state);

// The frame of the button strip, and the frame set of the frame strip, for a state.
SInt16 ButtonFrameIndex(SInt16 state, SInt16 active);
SInt16 FrameStripIndex(SInt16 state, SInt16 active);
