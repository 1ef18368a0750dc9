// Colour icons drawn into an offscreen world: scaled, masked and dimmed.
#include <gtest/gtest.h>

#include "platform/quicktime/QTColorIcons.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinGDI.h"

namespace {

CIconHandle MakeIcon() {
  SColourIcon icon;
  icon.width = 2;
  icon.height = 1;
  icon.colours = {RGBColor{0xFFFF, 0, 0}, RGBColor{0, 0, 0}};
  icon.pixels = {0, 1};
  icon.mask = {1, 0};  // the right half is transparent
  const std::vector<UInt8> record = BuildColourIcon(icon);
  Handle h = nullptr;
  PtrToHand(record.data(), &h, SInt32(record.size()));
  return reinterpret_cast<CIconHandle>(h);
}

TEST(ColourIcons, DrawScaledMaskedAndDimmed) {
  GWorldPtr world = nullptr;
  const Rect bounds{10, 20, 14, 28};
  ASSERT_EQ(QTNewGWorld(&world, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0), noErr);
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetGWorld(world, nullptr);
  CIconHandle icon = MakeIcon();

  const Rect all{10, 20, 12, 28};  // 8 x 2: each icon pixel becomes 4 x 2
  PlotCIcon(&all, icon);
  const Rect lower{12, 20, 14, 28};
  PlotCIconHandle(&lower, 0, kTransformDisabled, icon);
  auto at = [&](int h, int v) { return GetPixel(GetPortHDC(world), h - 20, v - 10); };
  EXPECT_EQ(at(20, 10), RGB(255, 0, 0));
  EXPECT_EQ(at(23, 11), RGB(255, 0, 0));
  EXPECT_EQ(at(24, 10), RGB(255, 255, 255));  // masked out: the world's white shows
  EXPECT_EQ(at(21, 12), RGB(255, 127, 127));  // lightened halfway to white
  EXPECT_EQ(at(27, 13), RGB(255, 255, 255));

  DisposeCIcon(icon);
  SetGWorld(saved, device);
  DisposeGWorld(world);
}

// A rectangle far beyond the world (32000 x 30000 pixels) scales only the part that shows.
TEST(ColourIcons, HugeRectanglesDrawOnlyWhatShows) {
  GWorldPtr world = nullptr;
  const Rect bounds{10, 20, 14, 28};
  ASSERT_EQ(QTNewGWorld(&world, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0), noErr);
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetGWorld(world, nullptr);
  CIconHandle icon = MakeIcon();
  const Rect huge{10, 20, 30010, 32020};
  PlotCIcon(&huge, icon);
  for (int v = 0; v < 4; ++v)
    for (int h = 0; h < 8; ++h) EXPECT_EQ(GetPixel(GetPortHDC(world), h, v), RGB(255, 0, 0));
  // Wholly outside, nothing is drawn.
  const Rect away{-20000, -20000, -10000, -10000};
  PlotCIconHandle(&away, 0, kTransformDisabled, icon);
  EXPECT_EQ(GetPixel(GetPortHDC(world), 0, 0), RGB(255, 0, 0));
  DisposeCIcon(icon);
  SetGWorld(saved, device);
  DisposeGWorld(world);
}

}  // namespace
