// The object through which every OpenGL drawing goes. Each GL view owns one: the drawer owns the
// view's rendering context, switches the pipeline between numbered state presets, makes its context
// current for a frame and offers the small 2-D primitives the drawing facade forwards to it. The
// class-wide flags record what the implementation offers, found when OpenGL was set up.
//
// Coordinates are window pixels with the origin at the top left; GL receives x = h and y = v.
#pragma once

#include <GL/gl.h>

#include <string>

#include "framework/core/TArray.h"
#include "graphics/FColour.h"
#include "platform/win32/WinTypes.h"
#include "utilities/FGeometry.h"

class LString;
class LView;
class TScene;
class TPolygon;

// The state presets. Each is the default preset plus its own changes.
enum : SInt32 {
  kDefault = 1,
  kStarSprites = 2,
  kAdditiveAlphaTested = 3,
  kAlphaBlend = 4,
  kOpaque = 5,
  kOpaqueWhite = 6,
  kLitSurface = 7,
  kAlphaBlendSmooth = 8,
  kAlphaTested = 9,
  kLitMaxBlend = 10,
  kMaxBlend = 11,
  kDimmedBackground = 12,
  kSaturateBlend = 13,
  kLitSaturate = 14,
  kPremultiplied = 15,
  kStarSpritesPrint = 16,
  kReverseSubtract = 17,
  kLitModels = 18,
  kPointSprites = 19,
  kAdditive = 20,
};

// fCurrentState after InvalidateState: no preset is known to be in force.
inline constexpr SInt32 kInvalidState = 999999;

class TOpenGLDrawer {
 public:
  TOpenGLDrawer();
  // Releases the context (see the set-up).
  virtual ~TOpenGLDrawer();

  // Set-up for one view: child window, pixel format, context shared with the master context,
  // texture budget and capability probe, traced to "OpenGLInit.log". Runs once per drawer, not at
  // all while the use-OpenGL setting is off. A failure tells the user and ends the program.
  TOpenGLDrawer& Initialize(LView* view);

  // Makes the context current on the pane's window and sets a pixel projection of the pane; false
  // without a pane, without OpenGL or for an empty pane. The scene is not used.
  bool StartDrawing(TScene* scene);
  // Ends drawing and routes the drawing facade back to GDI.
  void StopDrawing();
  bool IsDrawing() const { return fDrawing; }
  void SwapBuffers();
  bool IsOpenGLAvailable() const { return fOpenGLAvailable; }

  // Applies preset n (1 to 20; other numbers do nothing) and records it.
  void StateOn(SInt32 n);
  // Nothing when n is in force; otherwise the default preset, then n.
  void SwitchState(SInt32 n);
  // The next SwitchState applies its preset again (after code changed GL state directly).
  void InvalidateState() { fCurrentState = kInvalidState; }
  SInt32 GetCurrentState() const { return fCurrentState; }

  // Primitives: each does nothing unless drawing, except where said.
  void FillRect(const FRect& rect, const FColour& colour);
  // A stipple whose low 16 bits are not 0 is used as the line pattern for this line.
  void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                UInt32 stipple);
  // At least the driver's minimum; skips GL when the width is unchanged. Works when not drawing.
  void SetLineWidth(float width);
  // Texture coordinates as points: h is s and v is t.
  void DrawTexturedTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& t1,
                            const FPoint& t2, const FPoint& t3);
  void ClearToColour(const FColour& colour);
  // The back-buffer pixel at window (x, y), y from the top; false unless drawing or on a GL error.
  bool ReadPixelColour(SInt32 x, SInt32 y, FColour& colour);
  // Only where the blend entry points were loaded.
  void SetBlendColour(float red, float green, float blue, float alpha);
  void SetBlendEquation(GLenum mode);
  void SetScaleLineWidths(bool on) { fScaleLineWidths = on; }
  // Text drawn rotated about the point by the angle in radians (TOpenGLDrawerText.cpp).
  void DrawTextAtAngle(const LString& text, const LString& fontName, SInt32 size, SInt32 style,
                       SInt32 ascent, SInt32 descent, SInt32 width, const FPoint& point,
                       const FColour& colour, double angle);
  void SetLineWidthScale(float scale) { fLineWidthScale = scale; }

  // Whole polygons and the extra planes (TOpenGLDrawerPolygons.cpp). Fills the list's polygons
  // as one tessellated polygon (odd winding), the direction of their outlines alternating.
  void TessellatePolygons(const TArray<TPolygon*>& polygons);
  // A triangle fan from the reference point, in the centre colour, to the outline.
  void FillPolygonFan(const TPolygon* polygon, const FColour& centreColour);
  // A quad strip between two outlines, each in its own fill colour.
  void FillBetweenPolygons(const TPolygon* first, const TPolygon* second);
  // Lays the polygon into the stencil plane and limits drawing to its inside, or to its outside;
  // destroys the polygon and empties the holder.
  void BeginStencilClip(TPolygon*& holder, bool outside);
  void EndStencilClip();
  // Destination alpha to full over the rectangle; to 0 over the viewport.
  void MarkAlphaOpaque(const FRect& rect);
  void ClearDestinationAlpha();
  // Vertex records the tessellator's combine step made that are still allocated.
  static SInt32 GetLiveCombineRecords();

  HGLRC GetContext() const { return fContext; }
  LView* GetPane() const { return fPane; }
  float GetLineWidth() const { return fLineWidth; }
  float GetMinLineWidth() const { return fMinLineWidth; }
  GLenum GetDefaultWrapMode() const { return fDefaultWrapMode; }

  // Set-up steps (TOpenGLDrawerSetup.cpp).
  void SetupWGL();
  void SetupWin32ChildWindow();
  SInt32 SelectBestPixelFormatUsingWGL(HDC dc);
  SInt32 SelectBestPixelFormat(HDC dc);
  bool DetermineVRAM(SInt32& megaBytes);
  // Sizes the texture memory budget: the override, else the adapter's memory, else a figure from
  // the largest texture size.
  void DetermineTextureMemory();
  // The full path of "OpenGLInit.log" in the edition's preferences folder; empty when it cannot be
  // located.
  static const std::string& OpenGLInitLogPath();
  // Appends one line to the trace file, opening and closing it for each line.
  static void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // Class-wide capabilities, written by every drawer's set-up.
  static bool sHasBlendColour;
  static bool sHasTextureRectangle;
  static bool sHasSeparateSpecular;
  static bool sUsingMultisample;
  static GLenum fSGISMipMappingExtension;
  static bool sHasCompiledVertexArrays;
  static bool sHasTextureCompression;
  static bool sHasS3TC;
  static bool sHasPointSprites;
  static bool sHasMirroredRepeat;
  static bool sHasStencil8;
  static bool sHasPixelBufferObject;
  static SInt32 sAlphaBits;
  static SInt32 sMaxTextureSize;
  static SInt32 sMaxViewportDims[2];
  static bool sOpenGLInitialised;
  // Every live drawer context; item 1 is the master context the others share with.
  static TArray<HGLRC__*> sContexts;
  // The first context, which every later one shares with; kept for the life of the process.
  static HGLRC__* sMasterContext;
  static std::string sTraceFilePath;
  static SInt32 sTextureSizeLimit;

 private:
  void ApplyPreset(SInt32 n);
  void ApplyDefaultPreset();
  void ApplyLitSurfacePreset();
  void ApplyLitModelsPreset();
  void ApplyStarSpritesPreset();
  void ProbeImplementation();
  void ChoosePixelFormatAndContext(HDC& dc, HWND& window);

  SInt32 fCurrentState = 0;
  float fLineWidth = 1.0f;
  bool fScaleLineWidths = false;
  float fLineWidthScale = 1.0f;
  HGLRC fContext = nullptr;
  LView* fPane = nullptr;
  bool fOpenGLAvailable = false;
  bool fDrawing = false;
  bool fInitAttempted = false;
  float fMinLineWidth = 0.11f;
  GLenum fDefaultWrapMode = 0x2900;  // GL_CLAMP
};

// The preset for the one-character blend code of a timed image overlay.
SInt32 PresetForBlendCode(char code);

// The use-OpenGL setting is on and the first drawer's set-up succeeded.
bool IsOpenGLEnabled();
// What glGetError reports: 0 when there is no error.
GLenum CheckForError();

void DisableGLTexturing();
// Binds a texture name to the rectangle or the 2-D target, enabling that target.
void BindGLTexture(GLuint name, bool rectangle);

bool HasBlendColour();
bool HasTextureRectangle();
bool HasSeparateSpecular();
bool HasCompiledVertexArrays();
bool HasTextureCompression();
GLenum GetGenerateMipmapParameter();
bool HasDestinationAlpha();

// Scope guard: when it ends holding a drawer, drawing starts again on that drawer and the drawing
// facade is routed back to it.
class TOpenGLTurnOffForThisCall {
 public:
  explicit TOpenGLTurnOffForThisCall(TOpenGLDrawer* drawer) : fDrawer(drawer) {}
  virtual ~TOpenGLTurnOffForThisCall();
  TOpenGLTurnOffForThisCall(const TOpenGLTurnOffForThisCall&) = delete;
  TOpenGLTurnOffForThisCall& operator=(const TOpenGLTurnOffForThisCall&) = delete;

 private:
  TOpenGLDrawer* fDrawer;
};
