/*
 * These tests check the drawing layer pixel by pixel. Each test draws on a small GdiCanvas through
 * its dc() and reads the result back with At, or as text with Row and Picture, where '#' marks a
 * black pixel and '.' an untouched one. The cases pin down which edge pixels each primitive
 * covers, how ROP2 modes and pattern brushes combine colours, how DIB rows are laid out, how saved
 * DC state and clipping behave, and what blits, alpha blending, scrolling and region combining
 * produce.
 */
#include <cstring>

#include "GdiFixture.h"

namespace {

// This struct describes one rectangle primitive, the pen choice and the picture it must produce.
struct ShapeCase {
  const char* name;
  bool nullPen;
  int shape;            // 0 Rectangle, 1 FillRect, 2 FrameRect, 3 InvertRect
  const char* picture;  // columns 0..7, rows 0..7
};

TEST(GdiRectangles, CoverExactlyTheirPixels) {
  const ShapeCase cases[] = {
      {"Rectangle with a pen outlines left..right-1", false, 0,
       "........\n"
       ".####...\n"
       ".####...\n"
       ".####...\n"
       ".####...\n"
       "........\n"
       "........\n"
       "........\n"},
      {"Rectangle with the null pen is one smaller", true, 0,
       "........\n"
       ".###....\n"
       ".###....\n"
       ".###....\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
      {"FillRect covers left..right-1", false, 1,
       "........\n"
       ".####...\n"
       ".####...\n"
       ".####...\n"
       ".####...\n"
       "........\n"
       "........\n"
       "........\n"},
      {"FrameRect draws a one-pixel border", false, 2,
       "........\n"
       ".####...\n"
       ".#..#...\n"
       ".#..#...\n"
       ".####...\n"
       "........\n"
       "........\n"
       "........\n"},
      {"InvertRect inverts left..right-1", false, 3,
       "........\n"
       ".####...\n"
       ".####...\n"
       ".####...\n"
       ".####...\n"
       "........\n"
       "........\n"
       "........\n"},
  };
  for (const ShapeCase& c : cases) {
    GdiCanvas canvas(8, 8);
    HDC dc = canvas.dc();
    // The null pen leaves only the brush, which fills one pixel short on the right and bottom.
    // That is why the second picture is 3 by 3.
    SelectObject(dc, GetStockObject(c.nullPen ? NULL_PEN : BLACK_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // r is used by FillRect, FrameRect and InvertRect. Rectangle takes the same corners directly.
    RECT r{1, 1, 5, 5};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    switch (c.shape) {
      case 0:
        Rectangle(dc, 1, 1, 5, 5);
        break;
      case 1:
        FillRect(dc, &r, black);
        break;
      case 2:
        FrameRect(dc, &r, black);
        break;
      case 3:
        InvertRect(dc, &r);
        break;
    }
    // The name is printed on failure so the failing case can be identified.
    EXPECT_EQ(canvas.Picture(0, 0, 8, 8), c.picture) << c.name;
  }
}

TEST(GdiLines, LineToLeavesOutTheLastPixel) {
  struct Case {
    POINT from, to;
    const char* picture;
  } cases[] = {
      {{1, 1}, {5, 1}, ".####...\n"},
      {{5, 1}, {1, 1}, "..####..\n"},
      {{1, 1}, {1, 1}, "........\n"},
  };
  for (const Case& c : cases) {
    GdiCanvas canvas(8, 4);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    // LineTo leaves out the end point. For example, 1 to 5 marks columns 1 to 4, and 5 to 1 marks
    // columns 5 down to 2. A zero-length line marks nothing.
    EXPECT_EQ(canvas.Row(1) + "\n", c.picture) << c.from.x << "->" << c.to.x;
    POINT p;
    GetCurrentPositionEx(canvas.dc(), &p);
    // The current position still moves to the end point.
    EXPECT_EQ(p.x, c.to.x);
  }
  GdiCanvas diagonal(6, 6);
  MoveToEx(diagonal.dc(), 0, 0, nullptr);
  // The diagonal from (0, 0) to (4, 4) marks 4 pixels; (4, 4) itself is left out.
  LineTo(diagonal.dc(), 4, 4);
  EXPECT_EQ(diagonal.Picture(0, 0, 5, 5),
            "#....\n"
            ".#...\n"
            "..#..\n"
            "...#.\n"
            ".....\n");
}

TEST(GdiLines, WidePenCoversItsWidth) {
  GdiCanvas canvas(12, 8);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc(), pen);
  MoveToEx(canvas.dc(), 2, 4, nullptr);
  LineTo(canvas.dc(), 9, 4);
  // A pen 3 wide centred on row 4 covers rows 3 to 5. Row(y, from, to) checks columns 3 to 8 here,
  // which stay clear of the rounded ends.
  EXPECT_EQ(canvas.Row(3, 3, 9), "######");
  EXPECT_EQ(canvas.Row(4, 3, 9), "######");
  EXPECT_EQ(canvas.Row(5, 3, 9), "######");
  EXPECT_EQ(canvas.Row(1, 0, 12), "............");
  SelectObject(canvas.dc(), old);
  DeleteObject(pen);
}

TEST(GdiRop2, EveryModeCombinesPenAndDestination) {
  const COLORREF dst = RGB(0x0F, 0xF0, 0x55), pen = RGB(0x33, 0x33, 0xF0);
  // Index 0 of expected is filler, so R2_BLACK through R2_WHITE, which are 1 to 16, index it
  // directly. The mask m clears the top byte that ~ sets.
  const uint32_t D = 0x0FF055, P = 0x3333F0;  // as 0xRRGGBB
  const uint32_t m = 0xFFFFFF;
  const uint32_t expected[17] = {0,
                                 0,
                                 ~(D | P) & m,
                                 D & ~P & m,
                                 ~P & m,
                                 P & ~D & m,
                                 ~D & m,
                                 D ^ P,
                                 ~(D & P) & m,
                                 D & P,
                                 ~(D ^ P) & m,
                                 D,
                                 (D | ~P) & m,
                                 P,
                                 (P | ~D) & m,
                                 D | P,
                                 m};
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    GdiCanvas canvas(4, 4);
    canvas.Clear(dst);
    HPEN p = CreatePen(PS_SOLID, 1, pen);
    SelectObject(canvas.dc(), p);
    SetROP2(canvas.dc(), rop);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 3, 1);
    const COLORREF got = canvas.At(1, 1);
    // COLORREF holds 0x00BBGGRR, so the red and blue bytes are swapped. For example, RGB(0x0F,
    // 0xF0, 0x55) is 0x55F00F, which becomes 0x0FF055.
    const uint32_t rgb = ((got & 0xFF) << 16) | (got & 0xFF00) | ((got >> 16) & 0xFF);
    EXPECT_EQ(rgb, expected[rop]) << "rop " << rop;
    // The pen is deselected before it is deleted.
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(p);
  }
}

TEST(GdiRop2, XorDrawingUndoesItself) {
  GdiCanvas canvas(10, 10);
  canvas.Clear(RGB(10, 200, 30));
  SelectObject(canvas.dc(), GetStockObject(WHITE_PEN));
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  SetROP2(canvas.dc(), R2_XORPEN);
  for (int pass = 0; pass < 2; ++pass) {
    Rectangle(canvas.dc(), 1, 1, 8, 8);
    Ellipse(canvas.dc(), 2, 2, 9, 9);
    // XOR with a white pen inverts each channel: 255 - 10 = 245, 255 - 200 = 55 and 255 - 30 =
    // 225. A second pass restores the original.
    EXPECT_EQ(canvas.At(1, 1), pass == 0 ? RGB(245, 55, 225) : RGB(10, 200, 30));
  }
  // Every pixel must be back to the original, including pixels where the rectangle and the ellipse
  // overlap.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(canvas.At(x, y), RGB(10, 200, 30)) << x << "," << y;
}

TEST(GdiBrushes, MonochromePatternPaintsZeroBitsInTheTextColour) {
  // Rows padded to 16 bits: one pattern byte and one pad byte a row.
  const uint8_t rows[16] = {0xF0, 0, 0x0F, 0, 0xAA, 0, 0x55, 0, 0xFF, 0, 0x00, 0, 0x81, 0, 0x7E, 0};
  // Each pattern row uses 2 bytes. For example, 0xF0 gives "....####": set bits take the
  // background colour (white) and clear bits take the text colour (black).
  HBITMAP bm = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(bm);
  GdiCanvas canvas(16, 8);
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  SetBkColor(canvas.dc(), RGB(255, 255, 255));
  RECT r{0, 0, 16, 8};
  // The 8-pixel pattern repeats, so the 16-wide fill shows each row twice.
  FillRect(canvas.dc(), &r, brush);
  const char* expected[8] = {"....####....####", "####....####....", ".#.#.#.#.#.#.#.#",
                             "#.#.#.#.#.#.#.#.", "................", "################",
                             ".######..######.", "#......##......#"};
  for (int y = 0; y < 8; ++y) EXPECT_EQ(canvas.Row(y), expected[y]) << "row " << y;
  DeleteObject(brush);
  DeleteObject(bm);
}

TEST(GdiBitmaps, DibSectionsLayOutTheirRows) {
  struct Case {
    int bits;
    bool topDown;
    size_t offsetOfPixel10;  // byte offset of pixel (1, 0) in the bits
  } cases[] = {{32, true, 4}, {32, false, 4 * 4 * 2 + 4}, {24, true, 3}, {24, false, 12 * 2 + 3}};
  for (const Case& c : cases) {
    GdiCanvas canvas(4, 3, c.bits, c.topDown);
    SetPixel(canvas.dc(), 1, 0, RGB(0x11, 0x22, 0x33));
    const uint8_t* p = static_cast<const uint8_t*>(canvas.bits()) + c.offsetOfPixel10;
    // The bytes are stored blue, green, red.
    EXPECT_EQ(p[0], 0x33) << c.bits << (c.topDown ? " top-down" : " bottom-up");
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);
    EXPECT_EQ(canvas.At(1, 0), RGB(0x11, 0x22, 0x33));
  }
}

TEST(GdiContexts, SaveAndRestoreBringBackTheState) {
  GdiCanvas canvas(4, 4);
  HDC dc = canvas.dc();
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  const int saved = SaveDC(dc);
  // The first save is level 1.
  EXPECT_EQ(saved, 1);
  SelectObject(dc, red);
  SetROP2(dc, R2_XORPEN);
  SetViewportOrgEx(dc, 2, 2, nullptr);
  IntersectClipRect(dc, 0, 0, 1, 1);
  SaveDC(dc);
  // -1 pops only the latest save, which was taken after red was selected.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), red);
  // Restoring to level 1 brings back the defaults: the black pen, R2_COPYPEN, origin 0 and the
  // whole 4-wide clip.
  EXPECT_TRUE(RestoreDC(dc, saved));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  POINT org;
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org.x, 0);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  // No saved states are left, so -1 fails.
  EXPECT_FALSE(RestoreDC(dc, -1));
  // A pen deleted while selected goes when it is deselected.
  SelectObject(dc, red);
  // Deleting a selected pen succeeds, but the object stays until it is deselected.
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(GetObjectType(red), static_cast<DWORD>(OBJ_PEN));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetObjectType(red), 0u);
}

TEST(GdiContexts, ClippingAndViewportOrigin) {
  GdiCanvas canvas(8, 4);
  HDC dc = canvas.dc();
  SetViewportOrgEx(dc, 1, 0, nullptr);
  IntersectClipRect(dc, 0, 0, 4, 4);  // device columns 1..4
  ExcludeClipRect(dc, 1, 0, 2, 4);    // minus device column 2
  RECT r{-1, 0, 10, 1};
  // Logical x maps to device x + 1. The fill from -1 to 10 is clipped to device columns 1, 3 and
  // 4.
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Row(0), ".#.##...");
  // A null region removes the clip, so the whole row fills.
  SelectClipRgn(dc, nullptr);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Row(0), "########");
}

TEST(GdiPolygons, FillModesAndPixelCentres) {
  GdiCanvas canvas(8, 8);
  HDC dc = canvas.dc();
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const POINT square[4] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  // With no pen, the fill covers x 1 to 4 and y 1 to 3. The right and bottom edges are left out.
  Polygon(dc, square, 4);
  EXPECT_EQ(canvas.Picture(0, 0, 7, 5),
            ".......\n"
            ".####..\n"
            ".####..\n"
            ".####..\n"
            ".......\n");
  // A path that runs round twice: alternate leaves it empty inside, winding fills it.
  const POINT twice[8] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {6, 0}, {6, 6}, {0, 6}};
  canvas.Clear(RGB(255, 255, 255));
  SetPolyFillMode(dc, ALTERNATE);
  // Each interior point is crossed twice. ALTERNATE takes that even count as outside, while
  // WINDING takes the count of 2 as inside.
  Polygon(dc, twice, 8);
  EXPECT_EQ(canvas.At(3, 3), RGB(255, 255, 255));
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, twice, 8);
  EXPECT_EQ(canvas.At(3, 3), RGB(0, 0, 0));
}

TEST(GdiBlits, CopyStretchAndConvert) {
  GdiCanvas src(4, 4), dst(8, 8);
  RECT left{0, 0, 2, 4};
  FillRect(src.dc(), &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  BitBlt(dst.dc(), 1, 1, 4, 4, src.dc(), 0, 0, SRCCOPY);
  // The black source columns 0 and 1 land on destination columns 1 and 2.
  EXPECT_EQ(dst.Row(1), ".##.....");
  // Halftone averages a 2x2 block: half black, half white.
  SetStretchBltMode(dst.dc(), HALFTONE);
  // Destination pixel (0, 6) covers source columns 1 and 2 over 2 rows: one black column and one
  // white. The average is 128.
  StretchBlt(dst.dc(), 0, 6, 2, 2, src.dc(), 1, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(dst.At(0, 6), RGB(128, 128, 128));
  SetStretchBltMode(dst.dc(), COLORONCOLOR);
  // Each source pixel is doubled to 2 destination pixels, so black columns 0 and 1 become columns
  // 0 to 3.
  StretchBlt(dst.dc(), 0, 0, 8, 1, src.dc(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(dst.Row(0), "####....");
  // A monochrome source paints 0 bits in the text colour, 1 bits in the background colour.
  const uint8_t rows[2] = {0x40, 0};
  // The byte 0x40 leaves bit 0 clear for pixel 0 and sets it for pixel 1. Pixel 0 therefore takes
  // the red text colour and pixel 1 the blue background.
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, rows);
  HDC monoDC = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(monoDC, mono);
  SetTextColor(dst.dc(), RGB(255, 0, 0));
  SetBkColor(dst.dc(), RGB(0, 0, 255));
  BitBlt(dst.dc(), 0, 5, 2, 1, monoDC, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 5), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(1, 5), RGB(0, 0, 255));
  SelectObject(monoDC, old);
  DeleteDC(monoDC);
  DeleteObject(mono);
}

TEST(GdiBlits, AlphaBlendUsesPremultipliedSourceAlpha) {
  GdiCanvas src(1, 1), dst(1, 1);
  uint8_t* p = static_cast<uint8_t*>(src.bits());
  p[0] = 0;
  p[1] = 0;
  p[2] = 100;
  // The bytes are in blue, green, red, alpha order.
  p[3] = 128;  // red 100 premultiplied, alpha 128
  dst.Clear(RGB(0, 0, 200));
  BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  EXPECT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, perPixel));
  // The destination keeps (255 - 128) / 255 of its value. Blue is 200 × 127 / 255 ≈ 100, and red
  // is 100 added to 0.
  EXPECT_EQ(dst.At(0, 0), RGB(100, 0, 100));
  dst.Clear(RGB(0, 0, 200));
  BLENDFUNCTION constant{AC_SRC_OVER, 0, 64, 0};
  AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, constant);
  // With a constant alpha of 64 and no per-pixel alpha, red is 100 × 64 / 255 ≈ 25 and blue is 200
  // × 191 / 255 ≈ 150.
  EXPECT_EQ(dst.At(0, 0), RGB(25, 0, 150));
  // A 2-wide source rectangle runs past the 1-by-1 source, so the blend fails.
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 2, 1, perPixel));
}

TEST(GdiBlits, ScrollDCMovesPixelsAndReportsWhatItUncovered) {
  GdiCanvas canvas(8, 2);
  SetPixel(canvas.dc(), 2, 0, RGB(0, 0, 0));
  RECT r{0, 0, 6, 2};
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  RECT box;
  // The pixel at x 2 moves right by 3 to x 5. Columns 0 to 2 are uncovered, so the box spans 0 to
  // 3 and the update region ends before x 3.
  ScrollDC(canvas.dc(), 3, 0, &r, &r, update, &box);
  EXPECT_EQ(canvas.Row(0), "..#..#..");  // the uncovered part is not erased
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 3);
  EXPECT_TRUE(PtInRegion(update, 2, 1));
  EXPECT_FALSE(PtInRegion(update, 3, 1));
  DeleteObject(update);
}

TEST(GdiRegions, CombineModes) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode, kind;
    POINT in, out;
  } cases[] = {{RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
               {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
               {RGN_DIFF, COMPLEXREGION, {2, 2}, {7, 7}},
               {RGN_XOR, COMPLEXREGION, {12, 12}, {7, 7}},
               {RGN_COPY, SIMPLEREGION, {2, 2}, {12, 12}}};
  for (const Case& c : cases) {
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
    EXPECT_TRUE(PtInRegion(out, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(out, c.out.x, c.out.y)) << c.mode;
  }
  // a minus itself is empty, which is NULLREGION.
  CombineRgn(out, a, a, RGN_DIFF);
  RECT box;
  EXPECT_EQ(GetRgnBox(out, &box), NULLREGION);
  HRGN again = CreateRectRgn(0, 0, 10, 10);
  // (a − b) ∪ b must equal a ∪ b, even when the output region is also an input.
  CombineRgn(out, a, b, RGN_DIFF);
  CombineRgn(out, out, b, RGN_OR);
  CombineRgn(again, again, b, RGN_OR);
  EXPECT_TRUE(EqualRgn(out, again));
  for (HRGN r : {a, b, out, again}) DeleteObject(r);
}

}  // namespace
