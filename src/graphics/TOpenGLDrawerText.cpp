// Text of the OpenGL drawer.
#include "framework/core/LString.h"
#include "graphics/TOpenGLDrawer.h"

// The drawer's bitmap fonts come with its text; until then angled text on OpenGL views is not
// drawn.
void TOpenGLDrawer::DrawTextAtAngle(const LString&, const LString&, SInt32, SInt32, SInt32, SInt32,
                                    SInt32, const FPoint&, const FColour&, double) {}
