/*
 * Implements a drawer's frame, its numbered state presets and its 2-D primitives, plus free
 * helpers that read the class-wide capability flags. A frame runs StartDrawing, which makes the
 * context current and sets a pixel projection with the origin at the top left. Then come the
 * primitives, each checking fDrawing, and finally SwapBuffers and StopDrawing, which hands the
 * drawing facade back to GDI. Presets go through SwitchState, which returns to the default preset
 * before adding a preset's own changes and records it in fCurrentState so a repeated request costs
 * nothing. TOpenGLTurnOffForThisCall restarts a frame on its drawer when it goes out of scope.
 */
#include "graphics/TOpenGLDrawer.h"

#include <algorithm>

#include "framework/win32/LView.h"
#include "graphics/GLEntryPoints.h"
#include "graphics/TStarSprites.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UDrawingHooks.h"
#include "platform/wgl/WinGL.h"
#include "platform/win32/WinWindowDC.h"

bool TOpenGLDrawer::sHasBlendColour = false;
bool TOpenGLDrawer::sHasTextureRectangle = false;
bool TOpenGLDrawer::sHasSeparateSpecular = false;
bool TOpenGLDrawer::sUsingMultisample = false;
GLenum TOpenGLDrawer::fSGISMipMappingExtension = 0;
bool TOpenGLDrawer::sHasCompiledVertexArrays = false;
bool TOpenGLDrawer::sHasTextureCompression = false;
bool TOpenGLDrawer::sHasS3TC = false;
bool TOpenGLDrawer::sHasPointSprites = false;
bool TOpenGLDrawer::sHasMirroredRepeat = false;
bool TOpenGLDrawer::sHasStencil8 = false;
bool TOpenGLDrawer::sHasPixelBufferObject = false;
SInt32 TOpenGLDrawer::sAlphaBits = 0;
SInt32 TOpenGLDrawer::sMaxTextureSize = 0;
SInt32 TOpenGLDrawer::sMaxViewportDims[2] = {0, 0};
bool TOpenGLDrawer::sOpenGLInitialised = false;
TArray<HGLRC__*> TOpenGLDrawer::sContexts;
HGLRC__* TOpenGLDrawer::sMasterContext = nullptr;
std::string TOpenGLDrawer::sTraceFilePath;
SInt32 TOpenGLDrawer::sTextureSizeLimit = 512;

namespace {

// Acts only when the smoothing hook is on. The presets that call it rely on the default preset
// having turned polygon smoothing off.
void SmoothingOn() {
  if (DrawingHooks().smoothPolygons()) glEnable(GL_POLYGON_SMOOTH);
}

// Without the entry point the call is skipped and the current equation stays, so presets asking
// for GL_MAX or reverse subtract then blend as before.
void BlendEquation(GLenum mode) {
  if (GLEntry::glBlendEquationEXT) GLEntry::glBlendEquationEXT(mode);
}

void Material(GLenum name, float a, float b, float c, float d) {
  const GLfloat v[4] = {a, b, c, d};
  glMaterialfv(GL_FRONT_AND_BACK, name, v);
}

void Light(GLenum light, GLenum name, float a, float b, float c, float d) {
  const GLfloat v[4] = {a, b, c, d};
  glLightfv(light, name, v);
}

// Limits a pane side to the range from low to 10000; for example, 12000 becomes 10000.
float ClampSide(float side, float low) {
  return std::clamp(side, low, 10000.0f);
}

}  // namespace

TOpenGLDrawer::TOpenGLDrawer() = default;

// ---- Drawing frame

bool TOpenGLDrawer::StartDrawing(TScene*) {
  if (!fPane || !fOpenGLAvailable) return false;
  ResetDrawingFocus(fPane);
  // Set before the size check and cleared there again, so an empty pane leaves the drawer not
  // drawing.
  fDrawing = true;
  fPane->PrepareDrawing(fPane);
  SDimension16 size = fPane->GetPaneSize();
  if (size.width <= 0 || size.height <= 0) {
    fDrawing = false;  // no frame is drawn into an empty pane
    return false;
  }
  HWND window = fPane->GetWindowHandle();
  HDC dc = GetDC(window);
  wglMakeCurrent(dc, fContext);
  ReleaseDC(window, dc);
  float width = size.width, height = size.height;
  glViewport(0, 0, GLsizei(ClampSide(width, 0)), GLsizei(ClampSide(height, 0)));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Top = 0 and bottom = height flip the y axis, so v grows downward from the top-left corner in
  // whole pixels; depth runs from -500 to 500. The lower bound of 1 keeps the ortho box from
  // collapsing.
  glOrtho(0, ClampSide(width, 1), ClampSide(height, 1), 0, -500, 500);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  return true;
}

// Neither swaps buffers nor releases the context; SwapBuffers is a separate call.
void TOpenGLDrawer::StopDrawing() {
  fDrawing = false;
  gGDI.SetOpenGLDrawer(nullptr);
}

void TOpenGLDrawer::SwapBuffers() {
  if (!fPane) return;
  // The call below is qualified with :: because the member of the same name would otherwise hide
  // the Win32 function.
  HWND window = fPane->GetWindowHandle();
  HDC dc = GetDC(window);
  ::SwapBuffers(dc);
  ReleaseDC(window, dc);
}

// ---- State presets

void TOpenGLDrawer::StateOn(SInt32 n) {
  // Numbers outside 1 to 20, and point sprites without the extension, leave fCurrentState
  // unchanged.
  if (n < 1 || n > 20) return;
  if (n == kPointSprites && !sHasPointSprites) return;
  ApplyPreset(n);
  fCurrentState = n;
}

void TOpenGLDrawer::SwitchState(SInt32 n) {
  // fCurrentState starts at 0, so the first call always applies its preset, and InvalidateState
  // forces the same.
  if (n == fCurrentState) return;
  // Each preset only adds changes on top of the default, so the default runs first to undo the
  // previous preset. For example, going from kLitSurface to kAdditive turns lighting off before
  // the additive blend is set.
  StateOn(kDefault);
  if (n != kDefault) StateOn(n);
}

void TOpenGLDrawer::ApplyDefaultPreset() {
  glDrawBuffer(GL_BACK);
  glEnable(GL_BLEND);
  BlendEquation(GL_FUNC_ADD);
  if (GLEntry::glBlendColorEXT) GLEntry::glBlendColorEXT(0, 0, 0, 0);
  // The default blend is additive: the source is scaled by its alpha and the destination is kept.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_FILL);
  glDisable(GL_POLYGON_SMOOTH);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_DONT_CARE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHT1);
  glShadeModel(GL_FLAT);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glDisable(GL_DEPTH_TEST);
  // Depth tests and depth writes stay off here; only kLitModels turns them on.
  glDepthMask(GL_FALSE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDisable(GL_MULTISAMPLE);
  // Without the extension the enum is invalid and would leave an error behind.
  if (sHasPointSprites) glDisable(GL_POINT_SPRITE);
  glPointSize(1);
  fScaleLineWidths = false;
}

void TOpenGLDrawer::ApplyStarSpritesPreset() {
  if (TStarVertexArray::sStarTexturesLoaded && DrawingHooks().smoothPolygons()) {
    glEnable(GL_POLYGON_SMOOTH);
    if (DrawingHooks().nicestSmoothing()) glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  }
}

void TOpenGLDrawer::ApplyLitSurfacePreset() {
  glShadeModel(GL_SMOOTH);
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  bool specular = DrawingHooks().specularHighlights();
  // Specular reflectance is 0.2 when the hook is on and 0 otherwise, and the separate specular
  // colour is used only when the implementation has it.
  float s = specular ? 0.2f : 0.0f;
  Material(GL_SPECULAR, s, s, s, s);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 17);
  Material(GL_DIFFUSE, 1, 1, 1, 1);
  Material(GL_AMBIENT, 0.1f, 0.1f, 0.1f, 1.0f);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                sHasSeparateSpecular && specular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
  Light(GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 1);
  Light(GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 1);
}

void TOpenGLDrawer::ApplyLitModelsPreset() {
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
  const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  Material(GL_EMISSION, 0, 0, 0, 1);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  Light(GL_LIGHT0, GL_AMBIENT, 0, 0, 0, 1);
  Light(GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 1);
  Light(GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 1);
  Light(GL_LIGHT1, GL_AMBIENT, 0, 0, 0, 1);
  Light(GL_LIGHT1, GL_SPECULAR, 0, 0, 0, 1);
  // glClear affects the depth buffer only while depth writes are on, and the default preset turned
  // them off, so the mask is set first. As a result, the depth buffer is cleared every time this
  // preset is entered.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glColor4f(1, 1, 1, 1);
  glDisable(GL_BLEND);
  if (DrawingHooks().multisample() && sUsingMultisample) {
    glEnable(GL_MULTISAMPLE);
    glHint(0x8534 /* GL_MULTISAMPLE_FILTER_HINT_NV */, GL_NICEST);
  }
}

void TOpenGLDrawer::ApplyPreset(SInt32 n) {
  switch (n) {
    case kDefault:
      ApplyDefaultPreset();
      break;
    case kStarSprites:
      ApplyStarSpritesPreset();
      break;
    case kAdditiveAlphaTested:
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0);
      glShadeModel(GL_SMOOTH);
      SmoothingOn();
      break;
    case kAlphaBlend:
    case kAlphaBlendSmooth:
      glShadeModel(GL_SMOOTH);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case kOpaque:
      glDisable(GL_BLEND);
      break;
    case kOpaqueWhite:
      glShadeModel(GL_SMOOTH);
      glColor3f(1, 1, 1);
      glDisable(GL_BLEND);
      break;
    case kLitSurface:
      ApplyLitSurfacePreset();
      break;
    case kAlphaTested:
      glDisable(GL_BLEND);
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0);
      break;
    case kLitMaxBlend:
      glShadeModel(GL_SMOOTH);
      glEnable(GL_BLEND);
      BlendEquation(GL_MAX);
      glColor3f(1, 1, 1);
      glEnable(GL_LIGHTING);
      glEnable(GL_LIGHT0);
      Material(GL_SPECULAR, 1, 1, 1, 1);
      glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20);
      glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
      Light(GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 1);
      Light(GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 1);
      break;
    case kMaxBlend:
      glShadeModel(GL_SMOOTH);
      BlendEquation(GL_MAX);
      break;
    case kDimmedBackground:
      glShadeModel(GL_SMOOTH);
      // Gives dest = src + 0.35 × dest, dimming what is already drawn. Without blend-colour
      // support the default additive blend stays.
      if (sHasBlendColour) {
        glBlendFunc(GL_ONE, GL_CONSTANT_COLOR);
        if (GLEntry::glBlendColorEXT) GLEntry::glBlendColorEXT(0.35f, 0.35f, 0.35f, 1.0f);
      }
      break;
    case kSaturateBlend:
      glShadeModel(GL_SMOOTH);
      // GL_SRC_ALPHA_SATURATE needs destination alpha, which means at least 8 alpha bits;
      // otherwise plain alpha blending is used.
      if (HasDestinationAlpha())
        glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
      else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      SmoothingOn();
      break;
    case kLitSaturate:
      ApplyLitSurfacePreset();
      // Without destination alpha this is the lit-surface preset alone, with blending off.
      if (HasDestinationAlpha()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
        SmoothingOn();
      }
      break;
    case kPremultiplied:
      // Meant for sources whose colour is already multiplied by alpha, as the label textures are.
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case kStarSpritesPrint:
      ApplyStarSpritesPreset();
      // Gives dest = dest × (1 - source colour), so bright sprites darken the background; a white
      // sprite on white gives black.
      if (TStarVertexArray::sStarTexturesLoaded) glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
      break;
    case kReverseSubtract:
      // Gives dest - src: the drawn colour is subtracted from what is already there.
      BlendEquation(GL_FUNC_REVERSE_SUBTRACT);
      glBlendFunc(GL_ONE, GL_ONE);
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0);
      glShadeModel(GL_SMOOTH);
      SmoothingOn();
      break;
    case kLitModels:
      ApplyLitModelsPreset();
      break;
    case kPointSprites:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      // Coordinate replacement spreads texture coordinates across each point so one texture covers
      // the whole sprite; the default preset turns sprites off again.
      glTexEnvf(GL_POINT_SPRITE, GL_COORD_REPLACE, 1.0f);
      glEnable(GL_POINT_SPRITE);
      break;
    case kAdditive:
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glShadeModel(GL_SMOOTH);
      SmoothingOn();
      break;
  }
}

// Code 0 (the null character, not '0') gives kOpaque, and any unlisted code falls back to
// kAlphaBlend.
SInt32 PresetForBlendCode(char code) {
  switch (code) {
    case 0:
      return kOpaque;
    case '$':
      return kAlphaTested;
    case '%':
      return kAdditiveAlphaTested;
    default:
      return kAlphaBlend;
  }
}

// ---- Primitives

void TOpenGLDrawer::FillRect(const FRect& r, const FColour& colour) {
  // Unlike DrawLine, this leaves texturing as it is, so an enabled texture affects the fill.
  if (!fDrawing) return;
  colour.SetGLColour();
  glBegin(GL_QUADS);
  glVertex2f(r.left, r.top);
  glVertex2f(r.left, r.bottom);
  glVertex2f(r.right, r.bottom);
  glVertex2f(r.right, r.top);
  glEnd();
}

void TOpenGLDrawer::DrawLine(const FPoint& from, const FPoint& to, const FColour& colour,
                             float width, UInt32 stipple) {
  if (!fDrawing) return;
  // Only the low 16 bits form the pattern, with repeat factor 1, and stippling is turned off again
  // after this line.
  bool stippled = (stipple & 0xFFFF) != 0;
  if (stippled) {
    glLineStipple(1, GLushort(stipple));
    glEnable(GL_LINE_STIPPLE);
  }
  // A texture left enabled would tint the line.
  DisableGLTexturing();
  colour.SetGLColour();
  // For example, width 1 with scale 2 and hook factor 1.5 gives 3. The default preset turns
  // scaling off until SetScaleLineWidths turns it on.
  if (fScaleLineWidths) width = float(fLineWidthScale * DrawingHooks().lineWidthFactor() * width);
  SetLineWidth(width);
  glBegin(GL_LINES);
  glVertex2f(from.h, from.v);
  glVertex2f(to.h, to.v);
  glEnd();
  if (stippled) glDisable(GL_LINE_STIPPLE);
}

void TOpenGLDrawer::SetLineWidth(float width) {
  // With the default minimum, 0.05 becomes 0.11. The cached fLineWidth saves GL calls but assumes
  // nothing else changed the GL line width.
  width = std::max(width, fMinLineWidth);
  if (width == fLineWidth) return;
  fLineWidth = width;
  glLineWidth(width);
  CheckForError();
}

void TOpenGLDrawer::DrawTexturedTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3,
                                         const FPoint& t1, const FPoint& t2, const FPoint& t3) {
  if (!fDrawing) return;
  glBegin(GL_TRIANGLES);
  glTexCoord2f(t1.h, t1.v);
  glVertex2f(p1.h, p1.v);
  glTexCoord2f(t2.h, t2.v);
  glVertex2f(p2.h, p2.v);
  glTexCoord2f(t3.h, t3.v);
  glVertex2f(p3.h, p3.v);
  glEnd();
}

void TOpenGLDrawer::ClearToColour(const FColour& c) {
  if (!fDrawing) return;
  glClearColor(c.red, c.green, c.blue, c.alpha);
  glClear(GL_COLOR_BUFFER_BIT);
}

bool TOpenGLDrawer::ReadPixelColour(SInt32 x, SInt32 y, FColour& colour) {
  if (!fDrawing) return false;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glReadBuffer(GL_BACK);
  GLfloat rgba[4] = {0, 0, 0, 0};
  // GL counts rows from the bottom, so in a 600-pixel-high viewport, y 0 reads row 599.
  glReadPixels(x, viewport[3] - 1 - y, 1, 1, GL_RGBA, GL_FLOAT, rgba);
  // Any pending GL error, including one left by earlier calls, makes this return false.
  if (CheckForError() != 0) return false;
  colour.Set(rgba[0], rgba[1], rgba[2], rgba[3]);
  return true;
}

void TOpenGLDrawer::SetBlendColour(float red, float green, float blue, float alpha) {
  if (GLEntry::glBlendColorEXT) GLEntry::glBlendColorEXT(red, green, blue, alpha);
}

void TOpenGLDrawer::SetBlendEquation(GLenum mode) {
  BlendEquation(mode);
}

// ---- Free functions

bool IsOpenGLEnabled() {
  return DrawingHooks().useOpenGL() && TOpenGLDrawer::sOpenGLInitialised;
}

GLenum CheckForError() {
  return glGetError();
}

void DisableGLTexturing() {
  // The rectangle target is touched only when it exists, avoiding an invalid-enum error.
  if (TOpenGLDrawer::sHasTextureRectangle) glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glDisable(GL_TEXTURE_2D);
}

void BindGLTexture(GLuint name, bool rectangle) {
  GLenum target = rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
  // With rectangle textures, the other target is disabled so only the requested one is enabled.
  if (TOpenGLDrawer::sHasTextureRectangle) {
    glDisable(rectangle ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB);
    glEnable(target);
  } else {
    glEnable(GL_TEXTURE_2D);
  }
  glBindTexture(target, name);
}

bool HasBlendColour() {
  return TOpenGLDrawer::sHasBlendColour;
}
bool HasTextureRectangle() {
  return TOpenGLDrawer::sHasTextureRectangle;
}
bool HasSeparateSpecular() {
  return TOpenGLDrawer::sHasSeparateSpecular;
}
bool HasCompiledVertexArrays() {
  return TOpenGLDrawer::sHasCompiledVertexArrays;
}
bool HasTextureCompression() {
  return TOpenGLDrawer::sHasTextureCompression;
}
GLenum GetGenerateMipmapParameter() {
  return TOpenGLDrawer::fSGISMipMappingExtension;
}
bool HasDestinationAlpha() {
  // True when there are at least 8 alpha bits.
  return TOpenGLDrawer::sAlphaBits > 7;
}

TOpenGLTurnOffForThisCall::~TOpenGLTurnOffForThisCall() {
  if (!fDrawer) return;
  // StartDrawing makes the context current and resets the viewport and matrices; the facade is
  // routed back only after that.
  fDrawer->StartDrawing(nullptr);
  gGDI.SetOpenGLDrawer(fDrawer);
}
