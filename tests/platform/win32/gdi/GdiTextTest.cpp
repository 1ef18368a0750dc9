/*
 * Tests the text side of the GDI layer by reading the pixels of a GdiCanvas: looking up faces,
 * enumerating styles, where TextOutA puts its cell and baseline, how escapement turns text, how
 * DrawTextA measures, aligns and clips, and how the Symbol face encodes characters. A global gtest
 * environment makes sure an application object exists before any test runs. Most tests select a
 * font, draw, find the drawn area with InkBox and compare its edges with GetTextMetricsA or
 * GetTextExtentPoint32A. Each test selects the stock SYSTEM_FONT again before deleting its own
 * font, so a deleted font is never left selected.
 */
#include <QGuiApplication>
#include <cstring>
#include <set>
#include <string>

#include "GdiFixture.h"

namespace {

// Text needs the toolkit's font database.
class QtApp : public ::testing::Environment {
 public:
  void SetUp() override {
    // An application is created only when none exists. Otherwise fApp stays null, TearDown's
    // delete does nothing, and an application owned elsewhere survives.
    if (!QCoreApplication::instance()) fApp = new QGuiApplication(fArgc, fArgv);
  }
  void TearDown() override { delete fApp; }

 private:
  // Qt requires argc and argv to stay valid for the application's lifetime, so they are members
  // rather than locals in SetUp; fName is a writable array because argv holds char pointers.
  int fArgc = 1;
  char fName[8] = "test";
  char* fArgv[2] = {fName, nullptr};
  QGuiApplication* fApp = nullptr;
};
::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new QtApp);

// A negative height asks for that character height in pixels. Escapement is in tenths of a degree,
// and a weight of 0 leaves the weight to the default. strncpy copies at most LF_FACESIZE - 1
// bytes, so the last byte stays zero from the empty initialiser and a long face name is cut but
// still terminated.
HFONT MakeFont(const char* face, int height, int escapement = 0, int weight = 0) {
  LOGFONTA lf = {};
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfWeight = weight;
  lf.lfQuality = ANTIALIASED_QUALITY;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

// The rows and columns that hold a non-white pixel.
RECT InkBox(const GdiCanvas& c, int w, int h) {
  // The box starts inverted so the first ink pixel sets all four edges; right and bottom are one
  // past the ink, so a lone pixel at (5,3) gives {5,3,6,4}. On a blank canvas right stays -1,
  // which the Symbol test checks for.
  RECT r{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (c.At(x, y) != RGB(255, 255, 255)) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

// Each face is selected and its name read back, expecting the exact same name. At a 12-pixel em
// the ascent must exceed 6, and the height must equal ascent plus descent.
TEST(GdiText, WindowsFacesAreInstalledFacesOfTheSameName) {
  GdiCanvas canvas(4, 4);
  for (const char* face : {"Arial", "Times New Roman", "Verdana", "MS Sans Serif", "Symbol"}) {
    HFONT f = MakeFont(face, -12);
    HGDIOBJ old = SelectObject(canvas.dc(), f);
    char name[64] = {};
    // sizeof name passes the whole 64-byte buffer, terminator included.
    GetTextFaceA(canvas.dc(), sizeof name, name);
    EXPECT_STREQ(name, face);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    EXPECT_GT(tm.tmAscent, 6) << face;
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SelectObject(canvas.dc(), old);
    DeleteObject(f);
  }
}

// The LOGFONTA pointer is read as ENUMLOGFONTEXA to reach elfFullName. The set collapses any style
// reported more than once, and returning 1 lets the enumeration go on.
int CollectFullName(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto* names = reinterpret_cast<std::set<std::string>*>(data);
  names->insert(
      reinterpret_cast<const char*>(reinterpret_cast<const ENUMLOGFONTEXA*>(lf)->elfFullName));
  return 1;
}

TEST(GdiText, EnumerationListsStylesUnderTheirFullNames) {
  LOGFONTA lf = {};
  lf.lfCharSet = ANSI_CHARSET;
  std::strcpy(lf.lfFaceName, "Arial");
  std::set<std::string> names;
  EnumFontFamiliesExA(PlatformScreenDC(), &lf, CollectFullName, reinterpret_cast<LPARAM>(&names),
                      0);
  EXPECT_TRUE(names.count("Arial"));
  EXPECT_TRUE(names.count("Arial Bold"));
  // The Symbol face is not of the ANSI set.
  std::strcpy(lf.lfFaceName, "Symbol");
  names.clear();
  EnumFontFamiliesExA(PlatformScreenDC(), &lf, CollectFullName, reinterpret_cast<LPARAM>(&names),
                      0);
  // The ANSI charset in lf filters the enumeration, so a face outside that set must yield nothing.
  EXPECT_TRUE(names.empty());
}

TEST(GdiText, TextOutPlacesTheCellAtTheReferencePoint) {
  GdiCanvas canvas(80, 40);
  HFONT f = MakeFont("Arial", -20);
  SelectObject(canvas.dc(), f);
  TEXTMETRICA tm;
  GetTextMetricsA(canvas.dc(), &tm);
  SIZE size;
  GetTextExtentPoint32A(canvas.dc(), "HH", 2, &size);
  EXPECT_EQ(size.cy, tm.tmHeight);
  EXPECT_GT(size.cx, 20);
  // An opaque background fills exactly the cell.
  SetBkColor(canvas.dc(), RGB(0, 0, 0));
  TextOutA(canvas.dc(), 5, 3, "HH", 2);
  const RECT cell = InkBox(canvas, 80, 40);
  EXPECT_EQ(cell.left, 5);
  EXPECT_EQ(cell.top, 3);
  EXPECT_EQ(cell.right, 5 + size.cx);
  EXPECT_EQ(cell.bottom, 3 + tm.tmHeight);
  // With baseline alignment the capital's foot sits on the reference line.
  canvas.Clear(RGB(255, 255, 255));
  // Transparent mode leaves only glyph pixels. With baseline alignment, ink.bottom == 30 means the
  // lowest ink row is 29, just above the line through y = 30.
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextAlign(canvas.dc(), TA_BASELINE);
  TextOutA(canvas.dc(), 5, 30, "H", 1);
  const RECT ink = InkBox(canvas, 80, 40);
  EXPECT_EQ(ink.bottom, 30);
  EXPECT_NEAR(ink.top, 30 - 14, 2);  // cap height of a 20-pixel em
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, EscapementTurnsTextAnticlockwise) {
  GdiCanvas canvas(60, 60);
  // An escapement of 900 means 90 degrees, so the run of text points up the screen from (20, 50).
  HFONT f = MakeFont("Arial", -16, 900);
  SelectObject(canvas.dc(), f);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutA(canvas.dc(), 20, 50, "HHHH", 4);
  const RECT ink = InkBox(canvas, 60, 60);
  // Turned up the screen: taller than wide, above and right of the reference point.
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
  EXPECT_LE(ink.bottom, 51);
  EXPECT_GE(ink.left, 19);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, DrawTextAlignsMeasuresAndClips) {
  GdiCanvas canvas(100, 40);
  HFONT f = MakeFont("Arial", -12);
  SelectObject(canvas.dc(), f);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SIZE size;
  GetTextExtentPoint32A(canvas.dc(), "Wide", 4, &size);
  RECT calc{0, 0, 100, 0};
  // A length of -1 means a terminated string. DT_CALCRECT only measures: it sets calc.right and
  // calc.bottom and returns the line height. Without DT_NOPREFIX, '&' marks the next letter
  // instead of being drawn.
  const int h = DrawTextA(canvas.dc(), "&Wide", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(calc.right, size.cx);  // the prefix mark is not drawn
  EXPECT_EQ(calc.bottom, h);
  // At size.cx + 2 pixels one "Wide" fits on a line but two do not, so word breaking gives three
  // lines of height h.
  RECT wrap{0, 0, size.cx + 2, 0};
  DrawTextA(canvas.dc(), "Wide Wide Wide", -1, &wrap, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(wrap.bottom, 3 * h);
  RECT box{10, 0, 90, 40};
  // DT_VCENTER takes effect only together with DT_SINGLELINE. The ink must end by column 90, start
  // no more than one pixel before 90 - size.cx, and sit below row 10 in the 40-row box.
  DrawTextA(canvas.dc(), "Wide", -1, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  const RECT ink = InkBox(canvas, 100, 40);
  EXPECT_LE(ink.right, 90);
  EXPECT_GE(ink.left, 90 - size.cx - 1);
  EXPECT_GT(ink.top, 10);
  canvas.Clear(RGB(255, 255, 255));
  // Without DT_NOCLIP the output is cut at the rectangle, so no ink may pass column 8.
  RECT narrow{0, 0, 8, 40};
  DrawTextA(canvas.dc(), "Wide", -1, &narrow, DT_LEFT | DT_SINGLELINE);
  EXPECT_LE(InkBox(canvas, 100, 40).right, 8);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, SymbolTextUsesTheSymbolEncoding) {
  GdiCanvas a(40, 30), b(40, 30);
  HFONT symbol = MakeFont("Symbol", -20), arial = MakeFont("Arial", -20);
  SelectObject(a.dc(), symbol);
  SelectObject(b.dc(), arial);
  SetBkMode(a.dc(), TRANSPARENT);
  SetBkMode(b.dc(), TRANSPARENT);
  TextOutA(a.dc(), 2, 2, "a", 1);  // alpha
  TextOutA(b.dc(), 2, 2, "a", 1);
  bool differs = false;
  // The outer loop stops after the first row that holds a difference.
  for (int y = 0; y < 30 && !differs; ++y)
    for (int x = 0; x < 40; ++x)
      if (a.At(x, y) != b.At(x, y)) differs = true;
  EXPECT_TRUE(differs);
  // A right edge other than -1 shows the Symbol canvas holds ink, so the difference is not just an
  // empty drawing.
  EXPECT_NE(InkBox(a, 40, 30).right, -1);
  SelectObject(a.dc(), GetStockObject(SYSTEM_FONT));
  SelectObject(b.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(symbol);
  DeleteObject(arial);
}

}  // namespace
