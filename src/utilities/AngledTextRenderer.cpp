/*
 * Draws a string turned about the left end of its baseline by one of three means. The global
 * OpenGL drawer is used when there is one, a rotated Windows GDI font when one is asked for, and
 * otherwise an offscreen world. In the offscreen case, the text is drawn upright and mapped onto a
 * turned parallelogram in the target port. Prepare must run before MeasureText and DrawText, since
 * it sets the scale and makes the offscreen. SetFont sets the face for every path, and Release
 * frees the worlds.
 */
#include "utilities/AngledTextRenderer.h"

#include <cmath>
#include <vector>

#include "framework/win32/LView.h"
#include "framework/win32/UFontByName.h"
#include "graphics/FColour.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/UParallelogramMap.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinText.h"
#include "platform/win32/WinWindowDC.h"
#include "utilities/UFormatSettings.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Points the facade at the offscreen (its port and its own device context) for its lifetime,
// then back at what it drew into before.
class StOffscreenFocus {
 public:
  // Saves the facade's window, device context, port and device before switching, so drawing goes
  // to the offscreen until the object goes out of scope.
  explicit StOffscreenFocus(GWorldPtr world)
      : fWindow(gGDI.GetHWND()), fDC(gGDI.GetHDC()) {
    gGDI.GetGWorld(&fPort, &fDevice);
    gGDI.SetGWorld(world, nullptr);
    gGDI.SetDC(nullptr, GetPortHDC(world));
  }
  ~StOffscreenFocus() {
    gGDI.SetGWorld(fPort, fDevice);
    gGDI.SetDC(fWindow, fDC);
  }
  StOffscreenFocus(const StOffscreenFocus&) = delete;
  StOffscreenFocus& operator=(const StOffscreenFocus&) = delete;

 private:
  HWND fWindow;
  HDC fDC;
  CGrafPtr fPort = nullptr;
  GDHandle fDevice = nullptr;
};

}  // namespace

// Resets every field without disposing any world, which suits a fresh object; Release is what
// frees the worlds.
void AngledTextRenderer::Init() {
  useGDIFont = false;
  drawer = nullptr;
  offscreen = nullptr;
  savedPort = nullptr;
  savedDevice = nullptr;
  spare1 = spare2 = nullptr;
  bounds = QDRect();
  ready = false;
  view = nullptr;
  face.Reset();
  colour = QDColour();
  scale = 1;
  useQuickTimeText = false;
}

bool AngledTextRenderer::OffscreenPath() const {
  // The offscreen path needs no GDI font, no global OpenGL drawer and an offscreen made by
  // Prepare.
  return !useGDIFont && !gGDI.GetOpenGLDrawer() && offscreen;
}

void AngledTextRenderer::Prepare(LView* inView, bool inUseGDIFont) {
  view = inView;
  drawer = inView ? inView->GetOpenGLDrawer() : nullptr;
  // The scene is the view with a drawing scale.
  scale = FormatSettings().drawingScale();
  useGDIFont = inUseGDIFont;
  ready = true;
  // The other two paths need no offscreen, so none is made and ready stays true.
  if (useGDIFont || gGDI.GetOpenGLDrawer()) return;
  if (offscreen) DisposeGWorld(offscreen);
  offscreen = nullptr;
  gGDI.GetGWorld(&savedPort, &savedDevice);
  // The offscreen is 300 by 64 at the drawing scale, for example 600 by 128 at scale 2.
  bounds = QDRect(0, 0, SInt16(300 * scale), SInt16(64 * scale));
  const Rect r{bounds.top, bounds.left, bounds.bottom, bounds.right};
  HDC screen = GetDC(nullptr);
  const SInt16 depth = static_cast<SInt16>(GetDeviceCaps(screen, BITSPIXEL));
  ReleaseDC(nullptr, screen);
  // When the offscreen cannot be made, ready is false and DrawText writes the string unrotated.
  if (NewGWorld(&offscreen, depth, &r, nullptr, nullptr, 0) != noErr || !offscreen) {
    offscreen = nullptr;
    ready = false;
  }
}

void AngledTextRenderer::SetFont(const LString& name, SInt32 size, const QDColour& inColour,
                                 double textScale, SInt32 style) {
  face.SetName(name);
  face.SetSize(size);
  face.SetStyle(style);
  colour = inColour;
  // The face is stored for all paths; only the offscreen path also sets its world's font, with the
  // size multiplied by textScale.
  if (!OffscreenPath()) return;
  StOffscreenFocus focus(offscreen);
  gGDI.SetFontName(name);
  gGDI.SetTextFace(static_cast<SInt16>(style));
  gGDI.SetTextSize(static_cast<SInt16>(size * textScale));
  gGDI.SetForeColour(colour);
}

SInt32 AngledTextRenderer::MeasureText(const LString& text, FontInfo& metrics) {
  metrics = FontInfo{};
  // Before Prepare, or after a failed one, the metrics are zero and the width is 0.
  if (!ready) return 0;
  if (!OffscreenPath()) {
    // Without the offscreen, the face is applied at the drawing scale to the current port before
    // measuring.
    face.Apply(scale);
    gGDI.GetFontMetrics(metrics);
    return gGDI.GetTextWidth(text);
  }
  StOffscreenFocus focus(offscreen);
  const SInt32 width = gGDI.GetTextWidth(text);
  gGDI.GetFontMetrics(metrics);
  return width;
}

void AngledTextRenderer::DrawText(const LString& text, const FPoint& point, double angle,
                                  SInt32 width, const FontInfo& metrics, LView* inView,
                                  float opacity) {
  if (!ready) {
    gGDI.MoveToPoint(point);
    gGDI.DrawString(text);
    return;
  }
  if (TOpenGLDrawer* gl = gGDI.GetOpenGLDrawer()) {
    FColour c(colour);
    c.ScaleRGB(opacity);
    gl->DrawTextAtAngle(text, face.GetName(), face.GetSize(), face.GetStyle(), metrics.ascent,
                        metrics.descent, width, point, c, angle);
    return;
  }
  if (useGDIFont) {
    HDC dc = gGDI.GetHDC();
    if (!dc) return;
    HFONT font = CreateFontByName(face.GetName(), SInt32(face.GetSize() * scale), nullptr,
                                  SInt32(-angle * kDegreesPerRadian * 10));
    const COLORREF oldColour = SetTextColor(dc, colour.ToCOLORREF());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // The baseline's left end at the point, as on the other two paths.
    const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    FPoint at = point;
    gGDI.LocalToDC(at);
    TextOutA(dc, int(std::lround(at.h)), int(std::lround(at.v)),
             reinterpret_cast<const char*>(text.GetCharsPtr()), text.GetLength());
    // The alignment, font, background mode and colour of the device context are restored in
    // reverse order. The font is deleted only after it has been deselected.
    SetTextAlign(dc, oldAlign);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
    return;
  }
  if (!offscreen) return;
  // The box is filled with the background of the port being drawn into.
  RGBColor back;
  GetBackColor(&back);
  QDColour background;
  background.Set(back.red, back.green, back.blue);
  GrafPtr port = gGDI.GetPort();
  // The view's port, when it has one, receives the text instead of the facade's port.
  if (inView && inView->GetPort()) port = inView->GetPort();
  DrawUprightIntoOffscreen(text, width, metrics, background);
  MapOffscreen(point, angle, width, metrics, port);
}

void AngledTextRenderer::DrawUprightIntoOffscreen(const LString& text, SInt32 width,
                                                  const FontInfo& metrics,
                                                  const QDColour& background) {
  StOffscreenFocus focus(offscreen);
  gGDI.SetBackColour(background);
  // The box leaves one pixel around the text. For example, ascent 10, descent 3 and width 50 give
  // a 51 by 15 box with the baseline at 11.
  gGDI.ClearRect(FRect(0, 0, float(width + 1), float(metrics.ascent + metrics.descent + 2)));
  gGDI.SetForeColour(colour);
  gGDI.MoveTo(0, metrics.ascent + 1);
  gGDI.DrawString(text);
}

void AngledTextRenderer::MapOffscreen(const FPoint& point, double angle, SInt32 width,
                                      const FontInfo& metrics, GrafPtr port) {
  // The corners are rotated as x' = x·cos − y·sin, y' = x·sin + y·cos. At angle 0 the top-left
  // lands at (h, v − ascent − 1), which puts the baseline's left end at the point.
  const double c = std::cos(angle), s = std::sin(angle);
  // Top-left, top-right and bottom-left of the box relative to the point, turned by -angle
  // in the frame-rotation form (clockwise on screen for a positive angle).
  const double rel[3][2] = {{0.0, double(-metrics.ascent - 1)},
                            {double(width + 1), double(-metrics.ascent - 1)},
                            {0.0, double(metrics.descent + 1)}};
  FPoint corners[3];
  for (int i = 0; i < 3; ++i)
    corners[i] = FPoint(float(point.h + rel[i][0] * c - rel[i][1] * s),
                        float(point.v + rel[i][0] * s + rel[i][1] * c));
  PixMapHandle pixels = GetGWorldPixMap(offscreen);
  // Nothing is drawn when the pixels cannot be locked.
  if (!LockPixels(pixels)) return;
  // The box is cut to the offscreen's size, so text larger than the offscreen is clipped.
  const SInt32 boxHeight = std::min<SInt32>(metrics.ascent + metrics.descent + 2, bounds.Height());
  const SInt32 boxWidth = std::min<SInt32>(width + 1, bounds.Width());
  Ptr base = GetPixBaseAddr(pixels);
  const SInt32 rowBytes = GetPixRowBytes(pixels);
  // Holds one row pointer per box row plus one, each rowBytes apart from the base address.
  std::vector<Ptr> rows(size_t(boxHeight) + 1);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = base + i * size_t(rowBytes);
  // The upright box alone is the source picture.
  PixMap box = **pixels;
  box.bounds = Rect{0, 0, SInt16(boxHeight), SInt16(boxWidth)};
  PixMapPtr boxPtr = &box;
  // An empty box maps nothing, but the pixels are still unlocked.
  if (boxHeight > 0 && boxWidth > 0)
    MapPixMapToParallelogram(port, GetPortPixMap(port), corners, &boxPtr, rows.data(), 100);
  UnlockPixels(pixels);
}

void AngledTextRenderer::Release() {
  if (offscreen) DisposeGWorld(offscreen);
  if (spare1) DisposeGWorld(spare1);
  if (spare2) DisposeGWorld(spare2);
  // With ready false, later DrawText calls write the string unrotated until Prepare runs again.
  offscreen = spare1 = spare2 = nullptr;
  ready = false;
}
