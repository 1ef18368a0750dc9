// Text of the OpenGL drawer: labels drawn as text textures.
#include "framework/core/LString.h"
#include "graphics/TGLTextTextures.h"
#include "graphics/TOpenGLDrawer.h"

// Packs the arguments into a text texture request. Ascent, descent and width are taken from the
// caller, not measured here.
void TOpenGLDrawer::DrawTextAtAngle(const LString& text, const LString& fontName, SInt32 size,
                                    SInt32 style, SInt32 ascent, SInt32 descent, SInt32 width,
                                    const FPoint& point, const FColour& colour, double angle) {
  TTextTextureRequest request;
  request.fontName = fontName;
  request.size = size;
  request.ascent = ascent;
  request.descent = descent;
  request.style = style;
  request.text = text;
  request.textWidth = width;
  request.position = point;
  request.colour = colour;
  request.angle = angle;
  DrawTextTexture(request);
}
