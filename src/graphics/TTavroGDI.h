// The 2-D drawing facade: QuickDraw-style drawing (a pen with location, size, mode and pattern,
// foreground and background colours, text state) carried out through an OpenGL drawer when one
// is set, else on the current Win32 device context. The pen and colour state always lives in the
// current QuickDraw port. Coordinates are local (port) coordinates, vertical first; only the
// device-context path subtracts the port origin.
#pragma once

#include "framework/core/LString.h"
#include "graphics/FColour.h"
#include "graphics/QDColour.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinTypes.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"

class TOpenGLDrawer;
class TOpenGLTexture;
class TPolygon;
class TScene;
struct RECT;
struct TCartesian;

// Texture coordinates of a quad (s = h, t = v). Corners C0, C1, C2, C3 in ring order take
// [0], [2], [3] and [1].
struct QuadTexCoords {
  FPoint coords[4];
};

struct FontInfo {
  SInt16 ascent;
  SInt16 descent;
  SInt16 widMax;
  SInt16 leading;
};

// Pen mode to binary raster operation; modes without a counterpart give no operation.
int PenModeToROP2(SInt16 mode);
// A device-context coordinate limited to -28768..28767.
SInt32 ClampDCCoordinate(SInt32 value);

class TTavroGDI {
 public:
  TTavroGDI();
  virtual ~TTavroGDI();

  // Binding.
  void SetDC(HWND window, HDC dc);
  // Binds the pane's hosting window and drawing context.
  template <class Pane>
  void FocusPane(Pane* pane) {
    if (pane) SetDC(pane->GetWindowHandle(), pane->GetDrawingContext());
  }
  void ForgetDC(HDC dc);
  HDC GetHDC() const { return fDC; }
  HWND GetHWND() const { return fWindow; }
  SInt32 SaveDC();
  void RestoreDC(SInt32 saved);
  void SetOpenGLDrawer(TOpenGLDrawer* drawer);
  TOpenGLDrawer* GetOpenGLDrawer() const { return fDrawer; }
  // None: the default 32 x 32 offscreen port.
  void SetPort(GrafPtr port);
  GrafPtr GetPort();
  void SetGWorld(CGrafPtr world, GDHandle device);
  void GetGWorld(CGrafPtr* world, GDHandle* device);
  void SetPrinting(bool printing) { fPrinting = printing; }
  bool IsPrinting() const { return fPrinting; }
  TPolygon* GetRecordingPolygon() const { return fRecordingPolygon; }
  void SetRecordingPolygon(TPolygon* polygon) { fRecordingPolygon = polygon; }

  // Colours.
  void SetForeColour(const QDColour* colour);
  void SetForeColour(const QDColour& colour) { SetForeColour(&colour); }
  void GetForeColour(QDColour& colour);
  void SetBackColour(const QDColour& colour);
  // The context's background colour; black without a context.
  void GetBackColour(QDColour& colour);

  // Pen.
  void ResetPen();
  void SetPenSize(const FPoint& size);
  void SetPenSize(float width, float height) { SetPenSize(FPoint(width, height)); }
  void SetPenMode(SInt16 mode);
  void SetPenPattern(const Pattern& pattern);
  void HidePen();
  void ShowPen();
  void GetPenState(PenState& state);
  void SetPenState(const PenState* state);
  // A pair the callers keep balanced; nothing else happens on this platform.
  void EnterPenState() {}
  void LeavePenState() {}
  SInt16 PushStateUnsupported(SInt32) { return -30580; }
  SInt16 PopStateUnsupported(SInt32) { return -30580; }

  // Pen moves.
  void MoveToPoint(const FPoint& point);
  void MoveTo(SInt32 h, SInt32 v) { MoveToPoint(FPoint(float(h), float(v))); }
  void LineToPoint(const FPoint& point);
  void LineTo(SInt32 h, SInt32 v) { LineToPoint(FPoint(float(h), float(v))); }
  void LocalToDC(FPoint& point);
  // The top-left of the current port's rectangle.
  QDPoint GetPortOrigin();
  void ToDCRect(const QDRect& rect, RECT& out);

  // Other port operations.
  void CopyBits(const BitMap* source, const BitMap* destination, const Rect* sourceRect,
                const Rect* destinationRect, SInt16 mode, RgnHandle mask);
  void ScrollRect(void* view, const QDRect& rect, SInt16 dh, SInt16 dv);
  void FlushWindow(HWND, bool) {}
  void SetPrintOpacity(float) {}
  void OnSpecialWindowActivated() {}
  void OnWindowActivated() {}
  bool WantsDeactivateHook() const { return false; }

  // Device-context objects, rebuilt from the port's state.
  void RealizePen();
  void RealizeBrush();
  void RealizeTextColour();
  void RealizeFont();

  // Text state and metrics.
  void SetTextSize(SInt16 size);
  void SetTextFace(SInt16 face);
  void SetTextMode(SInt16 mode);
  void SetFontName(const LString& name);
  void GetFontName(LStr255& name) const { name = fFontName; }
  void GetFontMetrics(FontInfo& info);

  // Shapes.
  void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                UInt32 flags);
  void OutlineRect(const FRect& rect);
  void FrameRoundRect(const FRect& rect, SInt16, SInt16) { OutlineRect(rect); }
  void FillRect(const FRect& rect);
  void FillRoundRect(const FRect& rect, SInt16, SInt16) { FillRect(rect); }
  void ClearRect(const FRect& rect);
  void FillRectWithPattern(const FRect& rect, const UInt8 pattern[8]);
  void InvertRect(const FRect& rect);
  void FrameOval(const FRect& rect);
  void FillOval(const FRect& rect);
  void DrawCircle(const FPoint& centre, float radius, const FColour& colour, float width,
                  bool outlineForFill, bool dashed);
  void DrawArc(const FPoint& centre, double startDegrees, double endDegrees, float radius,
               bool outlineForFill);
  void DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, SInt32 drawerState,
                    const FColour& colour, bool asOutline, float width);
  void FillQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                SInt32 drawerState, const FColour& colour);
  void FillAnnulus(const FPoint& centre, float innerRadius, float outerRadius,
                   const FColour& colour);
  // The ring between two radii about the centre, in 64 segments (the outer radius kept within
  // inner + 1 and 100000), on either drawing path.
  void FillRing(const FPoint& centre, float innerRadius, float outerRadius,
                const FColour& colour) {
    FillAnnulus(centre, innerRadius, outerRadius, colour);
  }

  // Text, pictures and icons.
  void DrawString(const LString& text);
  void DrawChar(char c);
  // Alignment 1: the text ends at the point; 2: centred on it; otherwise it starts there.
  void DrawStringAligned(const FPoint& point, const LString& text, SInt16 alignment);
  SInt32 GetTextWidth(const LString& text);
  void DrawRotatedString(const FPoint& point, const LString& text, double degrees);
  void DrawPicture(Handle picture, const FRect& rect);
  void DrawPictureResource(SInt16 id, const FRect& rect);
  void DrawIcon(SInt16 id, const FRect& rect, SInt32, SInt32);
  // The 'ICN#' family of the id (its colour icon when there is one), lightened when dimmed.
  void DrawIconFamily(SInt16 id, const FRect& rect, SInt16 alignment, bool dimmed);

  // Textures laid onto the sky; only with OpenGL (TTavroGDIProjected.cpp). A flat quad of window
  // points; a quad of sky directions subdivided on the sphere from the depth (3: one piece) down;
  // the same with the depth chosen from how much the projection bends the quad; a grid of rows
  // and columns stepped along great circles between the corners of five window points.
  void DrawTexturedQuad(TOpenGLTexture* texture, SInt32 state, float brightness, const FPoint& c0,
                        const FPoint& c1, const FPoint& c2, const FPoint& c3,
                        const QuadTexCoords& coords, const FColour* tint, float alpha);
  void DrawProjectedTexturedQuad(SInt32 depth, TOpenGLTexture* texture, SInt32 state,
                                 float brightness, const TCartesian& c0, const TCartesian& c1,
                                 const TCartesian& c2, const TCartesian& c3, SInt32 frameType,
                                 const QuadTexCoords& coords, const FColour* tint, TScene* scene,
                                 float alpha);
  void DrawProjectedTexturedQuadAuto(TOpenGLTexture* texture, SInt32 state, float brightness,
                                     const TCartesian& c0, const TCartesian& c1,
                                     const TCartesian& c2, const TCartesian& c3, SInt32 frameType,
                                     const QuadTexCoords& coords, const FColour* tint,
                                     TScene* scene, float alpha);
  // The starting depth DrawProjectedTexturedQuadAuto takes.
  SInt32 ProjectedQuadDepth(const TCartesian& c0, const TCartesian& c1, const TCartesian& c2,
                            SInt32 frameType, TScene* scene);
  void DrawTexturedSkyPatch(TScene* scene, TOpenGLTexture* texture, const FRect& textureRect,
                            SInt32 state, float brightness, float alpha, const FPoint& size,
                            const FPoint points[5]);

 private:
  void ReleaseSelectedObjects();
  // Binds a context for a measurement when none is bound; answers whether it did.
  bool BindMeasuringDC();
  void UnbindMeasuringDC();

  TOpenGLDrawer* fDrawer = nullptr;
  HDC fDC = nullptr;
  HWND fWindow = nullptr;
  HBRUSH fSolidBrush = nullptr;
  bool fPrinting = false;
  bool fFontDirty = true;
  bool fTextColourDirty = true;
  bool fBrushDirty = true;
  bool fPenDirty = true;
  TPolygon* fRecordingPolygon = nullptr;
  GrafPtr fPort = nullptr;
  LStr255 fFontName;
};

extern TTavroGDI gGDI;

// Flat textured quads the facade has drawn in this process (each piece of a subdivided quad).
SInt32 TexturedQuadsDrawn();
