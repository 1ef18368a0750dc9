#include <gtest/gtest.h>

#include <cstring>

#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinGDI.h"

namespace {

// An offscreen world made current for the test, with its pixels readable as 0xRRGGBB.
class World {
 public:
  explicit World(OSType format = k32BGRAPixelFormat, Rect bounds = Rect{10, 20, 18, 28}) {
    EXPECT_EQ(QTNewGWorld(&fWorld, format, &bounds, nullptr, nullptr, 0), noErr);
    GetGWorld(&fSavedPort, &fSavedDevice);
    SetGWorld(fWorld, nullptr);
  }
  ~World() {
    SetGWorld(fSavedPort, fSavedDevice);
    DisposeGWorld(fWorld);
  }
  GWorldPtr world() const { return fWorld; }
  // The pixel at local (h, v).
  COLORREF At(int h, int v) const {
    Rect b;
    GetPortBounds(fWorld, &b);
    return GetPixel(GetPortHDC(fWorld), h - b.left, v - b.top);
  }
  std::string Row(int v, int h0, int h1) const {
    std::string s;
    for (int h = h0; h < h1; ++h) {
      const COLORREF c = At(h, v);
      s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
    }
    return s;
  }

 private:
  GWorldPtr fWorld = nullptr;
  CGrafPtr fSavedPort = nullptr;
  GDHandle fSavedDevice = nullptr;
};

TEST(QuickDrawWorlds, FormatsAndRowBytes) {
  struct Case {
    OSType format;
    SInt16 pixelSize;
    SInt32 rowBytes;  // for 8 pixels
  } cases[] = {{k32BGRAPixelFormat, 32, 32},
               {k16LE555PixelFormat, 16, 16},
               {k16LE565PixelFormat, 16, 16},
               {k8IndexedPixelFormat, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelSize);
    World w(c.format);
    PixMapHandle pm = GetGWorldPixMap(w.world());
    ASSERT_TRUE(pm);
    EXPECT_EQ((*pm)->pixelSize, c.pixelSize);
    EXPECT_EQ(GetPixRowBytes(pm), c.rowBytes);
    EXPECT_TRUE((*pm)->rowBytes & 0x8000);
    EXPECT_EQ(w.At(20, 10), RGB(255, 255, 255));  // new worlds are white
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    const Rect r{10, 20, 12, 22};
    PaintRect(&r);
    EXPECT_EQ(w.At(21, 11), RGB(255, 0, 0)) << c.pixelSize;
  }
  GWorldPtr none = nullptr;
  const Rect empty{0, 0, 0, 5};
  EXPECT_EQ(QTNewGWorld(&none, k32BGRAPixelFormat, &empty, nullptr, nullptr, 0), paramErr);
  EXPECT_EQ(QTNewGWorld(&none, 'junk', &empty, nullptr, nullptr, 0), paramErr);
}

TEST(QuickDrawPen, PatternsModesAndVisibility) {
  World w;
  const Pattern stripes = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
  PenPat(&stripes);
  const Rect r{10, 20, 12, 28};
  PaintRect(&r);
  // Pattern bits are aligned to the pixels: the leftmost bit is the world's column 0.
  EXPECT_EQ(w.Row(10, 20, 28), "#.#.#.#.");
  EXPECT_EQ(w.Row(11, 20, 28), ".#.#.#.#");
  PenNormal();
  PenMode(patXor);
  PaintRect(&r);
  EXPECT_EQ(w.Row(10, 20, 28), ".#.#.#.#");
  PaintRect(&r);
  EXPECT_EQ(w.Row(10, 20, 28), "#.#.#.#.");
  PenNormal();
  HidePen();
  const Rect all{10, 20, 18, 28};
  PaintRect(&all);
  EXPECT_EQ(w.Row(12, 20, 28), "........");
  ShowPen();
  // Lines include their end point and hang the pen below and to the right.
  PenSize(1, 2);
  MoveTo(21, 13);
  LineTo(24, 13);
  EXPECT_EQ(w.Row(13, 20, 28), ".####...");
  EXPECT_EQ(w.Row(14, 20, 28), ".####...");
  Point loc;
  GetPen(&loc);
  EXPECT_EQ(loc.h, 24);
}

TEST(QuickDrawPen, ArithmeticModes) {
  World w;
  const RGBColor grey{0x8080, 0x8080, 0x8080}, dark{0x4040, 0x4040, 0x4040};
  const Rect r{10, 20, 11, 21};
  struct Case {
    SInt16 mode;
    COLORREF expected;  // grey over a dark destination
  } cases[] = {{addMax, RGB(128, 128, 128)},
               {adMin, RGB(64, 64, 64)},
               {subPin, RGB(0, 0, 0)},
               {addPin, RGB(192, 192, 192)},
               {patOr, RGB(128, 128, 128)}};
  for (const Case& c : cases) {
    PenNormal();
    RGBForeColor(&dark);
    PaintRect(&r);
    RGBForeColor(&grey);
    PenMode(c.mode);
    PaintRect(&r);
    EXPECT_EQ(w.At(20, 10), c.expected) << c.mode;
  }
  PenNormal();
}

TEST(QuickDrawPolygons, RecordedMovesPaintWithThePen) {
  World w;
  PolyHandle poly = OpenPoly();
  MoveTo(21, 11);
  LineTo(25, 11);
  LineTo(25, 15);
  LineTo(21, 15);
  LineTo(21, 11);
  ClosePoly();
  ASSERT_TRUE(poly && *poly);
  EXPECT_EQ(w.Row(11, 20, 28), "........");  // nothing drawn while recording
  EXPECT_EQ((*poly)->polyBBox.right, 25);
  PaintPoly(poly);
  EXPECT_EQ(w.Row(11, 20, 28), ".####...");
  EXPECT_EQ(w.Row(14, 20, 28), ".####...");
  EXPECT_EQ(w.Row(15, 20, 28), "........");
  KillPoly(poly);
}

TEST(QuickDrawCopyBits, ScalesClipsAndCopies) {
  World src;
  const Rect dot{10, 20, 11, 21};
  PaintRect(&dot);
  World dst;  // now current
  const Rect sr{10, 20, 12, 22}, dr{10, 20, 14, 24};
  CopyBits(GetPortBitMapForCopyBits(src.world()), GetPortBitMapForCopyBits(dst.world()), &sr, &dr,
           srcCopy, nullptr);
  EXPECT_EQ(dst.Row(10, 20, 26), "##....");
  EXPECT_EQ(dst.Row(11, 20, 26), "##....");
  EXPECT_EQ(dst.Row(12, 20, 26), "......");
  RgnHandle mask = NewRgn();
  SetRectRgn(mask, 25, 10, 26, 12);  // leaves out column 24, where the dot would land
  const Rect far{10, 24, 12, 26};
  CopyBits(GetPortBitMapForCopyBits(src.world()), GetPortBitMapForCopyBits(dst.world()), &sr, &far,
           srcCopy, mask);
  EXPECT_EQ(dst.Row(10, 24, 26), "..");
  DisposeRgn(mask);
}

TEST(QuickDrawTicks, SixtiethsAndTheAlertSound) {
  const UInt32 a = TickCount();
  EXPECT_GE(TickCount(), a);
  const UInt32 beeps = PlatformAlertSoundCount();
  SysBeep(1);
  EXPECT_EQ(PlatformAlertSoundCount(), beeps + 1);
}

}  // namespace
