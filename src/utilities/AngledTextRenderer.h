// Text drawn at a point along an angle, in whichever of three ways the moment allows: through
// the OpenGL drawer's text when the facade draws with OpenGL, with a rotated Windows font, or
// drawn upright into a small offscreen world whose picture is then mapped onto the rotated box.
#pragma once

#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "graphics/TFontFace.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"

class LView;
class TOpenGLDrawer;

class AngledTextRenderer {
 public:
  AngledTextRenderer() { Init(); }
  ~AngledTextRenderer() { Release(); }
  AngledTextRenderer(const AngledTextRenderer&) = delete;
  AngledTextRenderer& operator=(const AngledTextRenderer&) = delete;

  // Every field cleared (an offscreen still held is dropped by Release first).
  void Init();
  // Ready for angled drawing into the view; without the Windows font and without OpenGL an
  // offscreen of 300 x 64 pixels times the scale is made, and a failure to make it leaves the
  // renderer not ready (texts are then drawn upright).
  void Prepare(LView* view, bool useGDIFont);
  void SetFont(const LString& name, SInt32 size, const QDColour& colour, double scale,
               SInt32 style);
  // The text's width; the font metrics go to the out argument. 0 when not ready.
  SInt32 MeasureText(const LString& text, FontInfo& metrics);
  // The text with its left baseline end at the point, turned clockwise on screen by the angle
  // (radians); width and metrics as MeasureText gave them.
  void DrawText(const LString& text, const FPoint& point, double angle, SInt32 width,
                const FontInfo& metrics, LView* view, float opacity);
  void Release();

  bool IsReady() const { return ready; }
  GWorldPtr GetOffscreen() const { return offscreen; }

 private:
  bool OffscreenPath() const;
  void DrawUprightIntoOffscreen(const LString& text, SInt32 width, const FontInfo& metrics,
                                const QDColour& background);
  void MapOffscreen(const FPoint& point, double angle, SInt32 width, const FontInfo& metrics,
                    GrafPtr port);

  bool useGDIFont;
  TOpenGLDrawer* drawer;
  GWorldPtr offscreen;
  CGrafPtr savedPort;
  GDHandle savedDevice;
  GWorldPtr spare1;
  GWorldPtr spare2;
  QDRect bounds;
  bool ready;
  LView* view;
  TFontFace face;
  QDColour colour;
  double scale;
  bool useQuickTimeText;
};
