// The screen environment: the choice of buffer formats, the buffer's life and the copy to the
// window.
#include "FacadeFixture.h"
#include "graphics/TScreenEnvironment.h"

namespace {

// From the cases: both 16-bit formats stay, other 16-bit requests map to 555, requests for 1 and
// 36 map to 8-bit indexed, and 24-bit requests and 0 map to 32-bit BGRA.
TEST(OffscreenFormats, SupportedFormatsStayOthersMapToTheNearest) {
  const struct {
    OSType requested, chosen;
  } cases[] = {
      {k16LE565PixelFormat, k16LE565PixelFormat},
      {k16LE555PixelFormat, k16LE555PixelFormat},
      {'B565', k16LE555PixelFormat},
      {16, k16LE555PixelFormat},
      {k8IndexedPixelFormat, k8IndexedPixelFormat},
      {1, k8IndexedPixelFormat},
      {36, k8IndexedPixelFormat},  // a grey depth
      {24, k32BGRAPixelFormat},
      {k24BGRPixelFormat, k32BGRAPixelFormat},
      {k32BGRAPixelFormat, k32BGRAPixelFormat},
      {0, k32BGRAPixelFormat},  // the screen's
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseOffscreenFormat(c.requested), c.chosen) << c.requested;
}

TEST(ScreenEnvironment, TheBufferLivesFromSetUpToModeZero) {
  FacadeWindow w(40, 40);
  gGDI.SetDC(w.window(), w.dc());
  gGDI.SetPort(w.port());
  {
    TScreenEnvironment environment;
    EXPECT_FALSE(environment.IsOffscreen());
    EXPECT_EQ(environment.GetBitsPerPixel(), 32u);
    // An empty buffer cannot be made.
    EXPECT_FALSE(environment.SetupOffscreen(kScreenModeOffscreen, QDRect(5, 5, 5, 9)));
    EXPECT_FALSE(environment.IsOffscreen());
    EXPECT_EQ(environment.GetWorld(), nullptr);

    // A buffer 40 pixels wide and 20 tall, at left 10 and top 20.
    ASSERT_TRUE(environment.SetupOffscreen(kScreenModeOffscreen, QDRect(10, 20, 50, 40)));
    EXPECT_TRUE(environment.IsOffscreen());
    Rect bounds;
    GetPortBounds(environment.GetWorld(), &bounds);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(bounds.right, 50);
    EXPECT_EQ(environment.GetPixelFormat(), k32BGRAPixelFormat);
    // Setting up leaves the drawing target as it was.
    EXPECT_EQ(gGDI.GetHDC(), w.dc());
    EXPECT_EQ(gGDI.GetPort(), w.port());

    environment.BeginOffscreenDrawing();
    EXPECT_TRUE(environment.IsDrawing());
    // While drawing, the facade targets the buffer's DC and port with no window.
    EXPECT_EQ(gGDI.GetHDC(), environment.GetWorldDC());
    EXPECT_EQ(gGDI.GetHWND(), nullptr);
    EXPECT_EQ(gGDI.GetPort(), environment.GetWorld());
    EXPECT_NE(environment.GetPixelBase(), nullptr);
    environment.EndOffscreenDrawing();
    EXPECT_FALSE(environment.IsDrawing());

    // Mode 0 releases the buffer and the facade's hold on it.
    environment.BeginOffscreenDrawing();
    // Switching to direct mode while drawing also ends the drawing: the facade loses the DC but
    // keeps a port.
    EXPECT_TRUE(environment.SetupOffscreen(kScreenModeDirect, QDRect()));
    EXPECT_FALSE(environment.IsOffscreen());
    EXPECT_EQ(environment.GetWorld(), nullptr);
    EXPECT_EQ(gGDI.GetHDC(), nullptr);
    EXPECT_NE(gGDI.GetPort(), nullptr);
  }
  // The facade is cleared so later tests do not start with this window's DC.
  gGDI.SetDC(nullptr, nullptr);
  gGDI.SetPort(nullptr);
}

TEST(ScreenEnvironment, TheCopyLandsAtTheBoundsLessTheOffset) {
  FacadeWindow w(80, 60);
  TScreenEnvironment environment;
  // A 10 x 6 buffer at left 30, top 30, cleared to black.
  ASSERT_TRUE(environment.SetupOffscreen(kScreenModeOffscreen, QDRect(30, 30, 40, 36)));
  environment.ClearToBlack();
  const struct {
    bool withOffset;
    int left, top;
  } cases[] = {{false, 30, 30}, {true, 10, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.withOffset);
    w.Clear();
    gGDI.SetDC(w.window(), w.dc());
    gGDI.SetPort(w.port());
    gGDI.SetForeColour(QDColour(0x1000, 0x2000, 0x3000));
    const QDPoint offset(20, 10);  // 10 pixels up, 20 to the left
    environment.CopyOffscreenToWindow(c.withOffset ? &offset : nullptr);
    // The first two checks are the buffer's corners, black; the next three are one pixel past the
    // right edge, one below the bottom and one up and to the left, all white.
    EXPECT_EQ(w.At(c.left, c.top), 0u);
    EXPECT_EQ(w.At(c.left + 9, c.top + 5), 0u);
    EXPECT_EQ(w.At(c.left + 10, c.top), 0xFFFFFFu);
    EXPECT_EQ(w.At(c.left, c.top + 6), 0xFFFFFFu);
    EXPECT_EQ(w.At(c.left - 1, c.top - 1), 0xFFFFFFu);
    QDColour fore;
    gGDI.GetForeColour(fore);
    // The copy leaves the facade's foreground colour as it was set.
    EXPECT_EQ(fore.red, 0x1000);
  }
  gGDI.SetDC(nullptr, nullptr);
  gGDI.SetPort(nullptr);
}

}  // namespace
