/*
 * Checks text drawing, font selection and font lookup through the facade on a real window. Results
 * are read as ink bounds, pen positions and the font object selected into the context. UseFont
 * sets name, size and face on the global facade, which the later DrawString, GetTextWidth and
 * RealizeFont calls read. TFontFace and the font-name globals are checked against the port after
 * InitFonts. The screenshot test draws a mixed sample and saves it only on request.
 */
#include <QImage>
#include <cstdlib>
#include <cstring>

#include "FacadeFixture.h"
#include "graphics/LineClipper.h"
#include "graphics/TFontFace.h"
#include "graphics/UFonts.h"
#include "platform/win32/WinFonts.h"

namespace {

// The columns and rows holding a non-white pixel.
RECT Ink(const FacadeWindow& w, int width, int height) {
  // The box starts inverted, so the first inked pixel sets all four sides. A blank window returns
  // it unchanged, with right below left. Right and bottom end up one past the last inked column
  // and row.
  RECT r{width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (w.At(x, y) != 0xFFFFFF) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

void UseFont(const char* name, SInt16 size, SInt16 face = 0) {
  gGDI.SetFontName(LStr255(name));
  gGDI.SetTextSize(size);
  gGDI.SetTextFace(face);
}

TEST(FacadeText, StringsSitOnTheBaselineAtThePen) {
  FacadeWindow w(120, 60);
  UseFont("Arial", 20);
  gGDI.MoveTo(10, 50);
  gGDI.DrawString(LStr255("H"));
  const RECT ink = Ink(w, 120, 60);
  // An ink bottom of 50 means the lowest inked row is 49, just above the pen's v, so the pen's v
  // is the baseline.
  EXPECT_EQ(ink.bottom, 50);
  EXPECT_NEAR(ink.top, 50 - 14, 2);  // the cap height of a 20-pixel Arial
  EXPECT_NEAR(ink.left, 10, 2);
  PenState pen;
  gGDI.GetPenState(pen);
  // DrawString advances the pen by the string's measured width and leaves v unchanged.
  EXPECT_EQ(pen.pnLoc.h, 10 + gGDI.GetTextWidth(LStr255("H")));
  EXPECT_EQ(pen.pnLoc.v, 50);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  TEXTMETRICA tm;
  GetTextMetricsA(w.dc(), &tm);
  // GetFontMetrics reports the ascent and descent of the font in the context.
  EXPECT_EQ(info.ascent, tm.tmAscent);
  EXPECT_EQ(info.descent, tm.tmDescent);
}

TEST(FacadeText, AlignedStringsAndMeasuringWithoutAContext) {
  FacadeWindow w(200, 40);
  UseFont("Arial", 16);
  const LStr255 text("Centred");
  const SInt32 width = gGDI.GetTextWidth(text);
  EXPECT_GT(width, 30);
  // Mode 2 centres the string on h 100, so its ink runs about width/2 to either side.
  gGDI.DrawStringAligned(FPoint(100, 30), text, 2);
  const RECT ink = Ink(w, 200, 40);
  EXPECT_NEAR(ink.left, 100 - width / 2, 2);
  EXPECT_NEAR(ink.right, 100 + width / 2, 2);
  // With a window but no context, GetTextWidth still gives the same width, while GetHDC reports no
  // context.
  gGDI.SetDC(w.window(), nullptr);
  EXPECT_EQ(gGDI.GetTextWidth(text), width);
  EXPECT_EQ(gGDI.GetHDC(), nullptr);
  EXPECT_EQ(gGDI.GetHWND(), w.window());
}

TEST(FacadeText, FontDescriptionFromTheTextState) {
  FacadeWindow w(20, 20);
  UseFont("Arial", 0, bold | underline);
  gGDI.RealizeFont();
  LOGFONTA lf = {};
  GetObjectA(GetCurrentObject(w.dc(), OBJ_FONT), sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -12);  // size 0 builds a 12-point font
  // The bold flag gives weight 700, and the underline flag sets lfUnderline; italic stays off
  // because it is not in the face.
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfQuality, ANTIALIASED_QUALITY);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  // One font per description.
  HGDIOBJ first = GetCurrentObject(w.dc(), OBJ_FONT);
  // Realizing the same description again selects the same font object rather than a new one.
  gGDI.SetTextSize(0);
  gGDI.RealizeFont();
  EXPECT_EQ(GetCurrentObject(w.dc(), OBJ_FONT), first);
}

TEST(FacadeText, RotatedStringsTurnClockwise) {
  FacadeWindow w(80, 120);
  UseFont("Arial", 16);
  gGDI.DrawRotatedString(FPoint(30, 10), LStr255("Sideways"), 90);
  const RECT ink = Ink(w, 80, 120);
  // Turned 90 degrees, the ink is more than twice as tall as it is wide, and it starts no higher
  // than row 9.
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
  EXPECT_GE(ink.top, 9);
  EXPECT_LE(ink.right, 30 + 12 + 1);
  // The context's own font is back.
  LOGFONTA lf = {};
  GetObjectA(GetCurrentObject(w.dc(), OBJ_FONT), sizeof lf, &lf);
  EXPECT_EQ(lf.lfEscapement, 0);
}

TEST(FontFaces, DefaultsKindsAndApply) {
  FacadeWindow w(8, 8);
  InitFonts();
  EXPECT_EQ(gDefaultFontName, LStr255("Arial"));
  EXPECT_EQ(gSystemFontName, gDefaultFontName);
  EXPECT_EQ(gSymbolFontName, LStr255("Symbol"));
  TFontFace face;
  // A new TFontFace starts with the default name, size 9, kind 1 and no style.
  EXPECT_EQ(face.GetName(), LStr255("Arial"));
  EXPECT_EQ(face.GetSize(), 9);
  EXPECT_EQ(face.GetKind(), 1);
  EXPECT_EQ(face.GetStyle(), 0);
  // An empty name keeps kind 1, a non-default name gives kind 2, and SetSystemFont gives kind 0,
  // which CopyFrom carries over.
  face.SetName(LStr255(""));
  EXPECT_EQ(face.GetKind(), 1);
  face.SetName(LStr255("Verdana"));
  EXPECT_EQ(face.GetKind(), 2);
  face.SetSystemFont();
  EXPECT_EQ(face.GetKind(), 0);
  TFontFace copy;
  copy.CopyFrom(&face);
  EXPECT_EQ(copy.GetKind(), 0);
  face.SetStyle(0x102);  // only the low byte reaches the port
  face.SetName(LStr255("Times New Roman"));
  // Apply scales the size: 9 × 1.5 = 13.5 reaches the port as 13.
  face.Apply(1.5);
  EXPECT_EQ(GetPortTextSize(w.port()), 13);
  EXPECT_EQ(GetPortTextFace(w.port()), 2);
  LStr255 name;
  gGDI.GetFontName(name);
  EXPECT_EQ(name, LStr255("Times New Roman"));
  // ApplySymbol switches the facade's font name to the symbol face but keeps the port's text face
  // at 2.
  face.ApplySymbol(2);
  gGDI.GetFontName(name);
  EXPECT_EQ(name, LStr255("Symbol"));
  EXPECT_EQ(GetPortTextFace(w.port()), 2);
}

TEST(FontFaces, LookupsAmongTheInstalledFonts) {
  FacadeWindow w(8, 8);
  EXPECT_TRUE(FontExists(LStr255("Arial")));
  EXPECT_FALSE(FontExists(LStr255("Arial Bold")));  // a style's full name is no face name
  EXPECT_FALSE(FontExists(LStr255("arial")));       // full names compare exactly
  EXPECT_FALSE(FontExists(LStr255("No Such Face")));
  // FindFontIndex sets 0 for an unknown name, yet it finds a name written in lowercase, which
  // FontExists would reject.
  SInt16 index = -1;
  FindFontIndex(LStr255("No Such Face"), index);
  EXPECT_EQ(index, 0);
  FindFontIndex(LStr255("times new roman"), index);
  EXPECT_GT(index, 0);
}

// Draws a sample of shapes and text; the picture goes to ORVANE_FACADE_SHOT when it is set.
TEST(FacadeScreenshot, ShapesAndTextInSeveralFonts) {
  FacadeWindow w(360, 240);
  QDColour navy, amber, green;
  navy.Set(0x1000, 0x2000, 0x7000);
  amber.Set(0xFFFF, 0xB000, 0x2000);
  green.Set(0x2000, 0x9000, 0x3000);
  gGDI.SetForeColour(navy);
  gGDI.FillRect(FRect(10, 10, 110, 60));
  gGDI.SetForeColour(amber);
  gGDI.FillOval(FRect(130, 10, 230, 60));
  gGDI.SetForeColour(kBlack);
  gGDI.SetPenSize(2, 2);
  gGDI.OutlineRect(FRect(250, 10, 350, 60));
  gGDI.SetPenSize(1, 1);
  gLineClipper.SetClipRect(FRect(0, 0, 360, 240));
  gGDI.DrawCircle(FPoint(300, 35), 20, FColour(0.8f, 0, 0), 1, false, true);
  gGDI.FillAnnulus(FPoint(60, 110), 18, 30, FColour(0.2f, 0.6f, 0.3f));
  gGDI.DrawTriangle(FPoint(130, 140), FPoint(180, 80), FPoint(230, 140), 5,
                    FColour(0.5f, 0.2f, 0.7f), false, 1);
  const Pattern stripes = {{0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}};
  gGDI.SetForeColour(green);
  gGDI.SetPenPattern(stripes);
  gGDI.FillRect(FRect(250, 80, 350, 140));
  gGDI.ResetPen();
  struct Line {
    const char* font;
    SInt16 size, face;
    const char* text;
  } lines[] = {{"Arial", 14, 0, "Arial 14: The quick brown fox"},
               {"Times New Roman", 16, italic, "Times New Roman 16 italic"},
               {"Verdana", 12, bold, "Verdana 12 bold"},
               {"MS Sans Serif", 11, 0, "MS Sans Serif 11"},
               {"Symbol", 16, 0, "abgdp Symbol"}};
  gGDI.SetForeColour(kBlack);
  // Baselines step by size plus 4: 170, 188, 208, 224, 239. The last lines therefore put ink past
  // row 230.
  SInt16 v = 170;
  for (const Line& l : lines) {
    UseFont(l.font, l.size, l.face);
    gGDI.MoveTo(10, v);
    gGDI.DrawString(LStr255(l.text));
    v = static_cast<SInt16>(v + l.size + 4);
  }
  UseFont("Arial", 12);
  gGDI.DrawRotatedString(FPoint(330, 150), LStr255("Rotated"), 90);
  // The image is saved only when the variable is set; the ink check runs either way.
  if (const char* shot = std::getenv("ORVANE_FACADE_SHOT")) w.Buffer().save(shot);
  const RECT ink = Ink(w, 360, 240);
  EXPECT_LT(ink.top, 15);
  EXPECT_GT(ink.bottom, 230);
}

}  // namespace
