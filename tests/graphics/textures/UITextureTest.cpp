// Interface textures: decoding into the DIB section at the natural size and row order, the
// three ways of drawing, the clipboard copy, texture panes and textures of file icons.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <memory>

#include "TextureTestFiles.h"
#include "framework/core/LFile.h"
#include "framework/core/LHandleStream.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTexturePane.h"
#include "graphics/TUITexture.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMemory.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"
#include "support/TestPaths.h"
#include "support/TestRootView.h"

namespace {

using TexTest::WriteTemp;

// Red above, blue below, green in the right-hand column: shows orientation and mirroring.
uint32_t Quarters(int x, int y, int width, int height) {
  // For 300 x 200, column 299 is green, rows 0-99 are red and rows 100-199 are blue.
  if (x == width - 1) return 0xFF00FF00u;
  return y < height / 2 ? 0xFFFF0000u : 0xFF0000FFu;
}

std::string OtherFormatBytes(int width, int height) {
  // Saves the same pattern as BMP through Qt, so a format other than PNG or JPEG gets loaded.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, Quarters(x, y, width, height));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return std::string(bytes.constData(), size_t(bytes.size()));
}

class UITextures : public ::testing::Test {
 protected:
  // Each test gets a 400 x 300 popup window whose DC and port become gGDI's current ones. The back
  // buffer is cleared to white so pixel checks start from a known colour.
  void SetUp() override {
    PlatformInitialize(0, nullptr);
    WNDCLASSA c = {};
    c.lpfnWndProc = &DefWindowProcA;
    c.lpszClassName = "UITextureTest";
    RegisterClassA(&c);
    fWindow = CreateWindowExA(0, "UITextureTest", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    fDC = GetDC(fWindow);
    fPort = PlatformCreatePortForDC(fDC, Rect{0, 0, 300, 400});
    gGDI.SetPort(fPort);
    gGDI.SetDC(fWindow, fDC);
    Buffer().fill(Qt::white);
  }
  // Undoes SetUp in reverse, detaching gGDI from the port and DC before they are disposed and
  // released.
  void TearDown() override {
    gGDI.SetDC(nullptr, nullptr);
    gGDI.SetPort(nullptr);
    PlatformDisposePort(fPort);
    ReleaseDC(fWindow, fDC);
    DestroyWindow(fWindow);
  }
  QImage& Buffer() { return *PlatformBackBuffer(fWindow); }
  // Drops alpha so results compare as 0xRRGGBB.
  uint32_t At(int x, int y) { return Buffer().pixel(x, y) & 0xFFFFFF; }
  // Every load goes through a real file written to a temp folder.
  bool Load(TUITexture& t, const std::string& name, const std::string& bytes) {
    return t.LoadFromFile(LFile(WriteTemp(name, bytes)), false);
  }

  HWND fWindow = nullptr;
  HDC fDC = nullptr;
  GrafPtr fPort = nullptr;
};

TEST_F(UITextures, EachKindOfImageDrawsTheWayItsChannelsAsk) {
  // Half-transparent white over white stays white; over black at constant alpha 127 it gives
  // about a quarter of white.
  TUITexture png;
  ASSERT_TRUE(
      Load(png, "alpha.png", TexTest::PNGBytes(4, 4, 6, 8, [](int, int) { return 0x80FFFFFFu; })));
  // White at alpha 0x80, premultiplied, gives 255 * 0x80 / 255 = 0x80 in the red byte.
  EXPECT_EQ(png.GetPixelBuffer()[2], 0x80);  // premultiplied at load
  Buffer().fill(Qt::black);
  // Opacity 0.5 becomes constant alpha 127. The blend over black gives 0x80 * 127 / 255, about 63,
  // so the check allows 2 either way.
  png.DrawAt(VRect(10, 10, 14, 14), 0.5f);
  ASSERT_EQ(png.GetDraws().size(), 1u);
  EXPECT_EQ(png.GetDraws()[0].kind, TUITexture::kAlphaBlendDraw);
  EXPECT_EQ(png.GetDraws()[0].constantAlpha, 127);
  const int level = int(At(11, 11) & 0xFF);
  EXPECT_NEAR(level, 0x80 * 127 / 255, 2);

  // A JPEG has no alpha: BitBlt at its own size, StretchBlt at any other; opacity ignored.
  TUITexture jpeg;
  ASSERT_TRUE(
      Load(jpeg, "flat.jpg", TexTest::JPEGBytes(8, 8, [](int, int) { return 0xFF00FF00u; })));
  // The 8 x 8 target matches the image and uses BitBlt; 16 x 8 and 4 x 8 both stretch. At 0.2
  // opacity the green is still expected at full strength.
  const struct {
    VRect to;
    float opacity;
    TUITexture::EDrawKind kind;
  } draws[] = {{VRect(0, 0, 8, 8), 0.2f, TUITexture::kBitBltDraw},
               {VRect(20, 0, 36, 8), 0.2f, TUITexture::kStretchBltDraw},
               {VRect(40, 0, 44, 8), 1.0f, TUITexture::kStretchBltDraw}};
  for (const auto& d : draws) {
    // Forgetting the draws each round leaves only this round's draw to check.
    jpeg.ForgetDraws();
    Buffer().fill(Qt::white);
    jpeg.DrawAt(d.to, d.opacity);
    ASSERT_EQ(jpeg.GetDraws().size(), 1u);
    EXPECT_EQ(jpeg.GetDraws()[0].kind, d.kind) << d.to.left;
    EXPECT_NEAR(int((At(d.to.left + 1, 2) >> 8) & 0xFF), 255, 8) << d.to.left;  // opaque green
    EXPECT_LT(int(At(d.to.left + 1, 2) >> 16), 16) << d.to.left;
  }
}

TEST_F(UITextures, OddSizesLoadAtTheirNaturalSizeAndDrawUpright) {
  // 300 x 200 is not a power of two, and the BMP is neither PNG nor JPEG. Both must keep their
  // natural size at four bytes per pixel.
  const struct {
    const char* name;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"odd.jpg",
       TexTest::JPEGBytes(300, 200, [](int x, int y) { return Quarters(x, y, 300, 200); }), 300,
       200},
      {"picture.bmp", OtherFormatBytes(100, 50), 100, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TUITexture t;
    ASSERT_TRUE(Load(t, c.name, c.bytes));
    EXPECT_EQ(t.GetWidth(), c.width);
    EXPECT_EQ(t.GetHeight(), c.height);
    EXPECT_EQ(t.GetBufferLength(), c.width * c.height * 4);
    Buffer().fill(Qt::white);
    t.DrawAt(VRect(0, 0, c.width, c.height), 1.0f);
    // Sampled a quarter of the way across. y = 5 lies in the red half and height - 5 in the blue
    // half, so a flipped image fails both checks.
    const uint32_t top = At(c.width / 4, 5), bottom = At(c.width / 4, c.height - 5);
    EXPECT_GT(top >> 16, 0xC0u) << std::hex << top;         // red at the top
    EXPECT_GT(bottom & 0xFF, 0xC0u) << std::hex << bottom;  // blue at the bottom
    EXPECT_GT((At(c.width - 1, 5) >> 8) & 0xFF, 0xA0u);     // green on the right
  }
  // A file that is not an image leaves the texture unloaded and draws nothing.
  TUITexture broken;
  EXPECT_FALSE(Load(broken, "broken.jpg", "not a picture"));
  EXPECT_FALSE(broken.IsLoaded());
  broken.DrawAt(VRect(0, 0, 10, 10), 1.0f);
  EXPECT_TRUE(broken.GetDraws().empty());
}

TEST_F(UITextures, TheClipboardCopyIsAHeaderAndThePixelsAndABusyClipboardBeeps) {
  TUITexture t;
  // Two pixels in one row: 0xFF112233 and 0xFF445566.
  t.SetPixels(2, 1, {0xFF112233u, 0xFF445566u});
  t.CopyToClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE block = GetClipboardData(CF_DIB);
  ASSERT_NE(block, nullptr);
  // A 40-byte header plus 2 pixels of 4 bytes makes the 48-byte CF_DIB block.
  ASSERT_EQ(GlobalSize(block), 48u);
  const auto* bytes = static_cast<const UInt8*>(GlobalLock(block));
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
  EXPECT_EQ(header->biSize, 40u);
  EXPECT_EQ(header->biWidth, 2);
  EXPECT_EQ(header->biHeight, 1);
  EXPECT_EQ(header->biBitCount, 32);
  EXPECT_EQ(header->biSizeImage, 8u);
  EXPECT_EQ(bytes[40], 0x33);  // blue, green, red of the first pixel
  // The second pixel starts at byte 44, and its byte 2 holds red, 0x44.
  EXPECT_EQ(bytes[44 + 2], 0x44);
  GlobalUnlock(block);
  // The clipboard is held: the copy only beeps.
  const UInt32 beeps = PlatformAlertSoundCount();
  t.CopyToClipboard();
  EXPECT_EQ(PlatformAlertSoundCount(), beeps + 1);
  // The clipboard is released only after the second copy, so that copy finds it taken.
  CloseClipboard();
}

TEST_F(UITextures, APaneDrawsItsPictureAtItsOwnSizeUnlessStretched) {
  OpenTestResources();
  // FindTextureFile can resolve the picture only once the test data folder is hooked in; it
  // answers 0 when the file is found.
  TexTest::UseTestDataFolder();
  LFile found;
  ASSERT_EQ(FindTextureFile(LStr255("TestButtonNormal.png"), found), 0);
  TestRootView root(fWindow, 400, 300, true);
  // Each round writes a pane record for a 100 x 80 pane at 20, 20, then the picture name and a
  // stretch byte. It rewinds so the pane's constructor reads from the start.
  for (bool stretch : {false, true}) {
    LHandleStream stream;
    SPaneRecord record = PaneRecord('tpan', 20, 20, 100, 80);
    record.superView = 0;
    stream.WritePaneRecord(record);
    stream.WritePString(LStr255("TestButtonNormal.png"));
    stream.WriteUInt8(stretch ? 1 : 0);
    stream.Seek(0, kStreamFromStart);
    TTexturePane pane(&stream);
    pane.PutInside(&root);
    Buffer().fill(Qt::white);
    pane.OnDraw();
    ASSERT_EQ(pane.GetTexture().GetDraws().size(), 1u) << stretch;
    const FRect to = pane.GetTexture().GetDraws()[0].destination;
    EXPECT_EQ(to.left, 20);
    EXPECT_EQ(to.top, 20);
    // Unstretched, the 24 x 24 picture keeps its size and ends at 44; stretched, it fills the pane
    // to 120, 100. Point 60, 60 is painted only when stretched.
    EXPECT_EQ(to.right, stretch ? 120 : 44);
    EXPECT_EQ(to.bottom, stretch ? 100 : 44);
    EXPECT_NE(At(30, 30), 0xFFFFFFu);
    EXPECT_EQ(At(60, 60) != 0xFFFFFFu, stretch);
    // Taken out of the root before the pane is destroyed at the end of the round.
    pane.PutInside(nullptr);
  }
}

TEST_F(UITextures, AFileIconBecomesATexture) {
  const std::string path = WriteTemp("note.txt", "hello");
  // The caller owns the returned texture. Even a 5-byte text file gets a 32 x 32 icon, while an
  // empty LFile gives none.
  std::unique_ptr<TUITexture> icon(LFile(path).GetIconTexture());
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->IsLoaded());
  EXPECT_EQ(icon->GetWidth(), 32);
  EXPECT_EQ(icon->GetHeight(), 32);
  EXPECT_EQ(LFile().GetIconTexture(), nullptr);
}

}  // namespace
