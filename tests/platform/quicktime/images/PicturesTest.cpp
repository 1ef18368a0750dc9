// Pictures of the media layer: image pictures drawn back, recording, damaged data.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/quicktime/QTCompression.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTPictures.h"
#include "platform/win32/WinGDI.h"

namespace {

QTImage Pattern(SInt32 w, SInt32 h) {
  QTImage image;
  image.Allocate(w, h);
  for (SInt32 y = 0; y < h; ++y)
    for (SInt32 x = 0; x < w; ++x)
      image.pixels[size_t(y) * w + x] = 0xFF000000u | (uint32_t(x * 7 & 0xFF) << 16) |
                                        (uint32_t(y * 13 & 0xFF) << 8) | uint32_t((x ^ y) & 0xFF);
  return image;
}

uint32_t WorldPixel(GWorldPtr world, int x, int y) {
  PixMapHandle pm = GetGWorldPixMap(world);
  const auto* row = reinterpret_cast<const uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm));
  return row[x] & 0xFFFFFF;
}

TEST(Pictures, ImagePictureDrawsBackItsPixels) {
  // 1 pixel wide rows are stored unpacked; 2100 pixels are split into strips; 4100 pixels make
  // rows longer than a pixel map's row field holds.
  for (auto [w, h] : {std::pair{1, 1}, {16, 16}, {37, 23}, {2100, 3}, {4100, 2}}) {
    const QTImage image = Pattern(w, h);
    PicHandle picture = QTNewPictureFromImage(image);
    ASSERT_NE(picture, nullptr);
    Rect frame;
    ASSERT_TRUE(QTGetPictureFrame(picture, frame));
    EXPECT_EQ(frame.right, w);
    EXPECT_EQ(frame.bottom, h);
    QTImage back;
    ASSERT_EQ(QTRenderPicture(picture, back), noErr);
    EXPECT_EQ(back.pixels, image.pixels) << w << " x " << h;
    KillPicture(picture);
  }
}

TEST(Pictures, RecordedCopyIsDrawnScaledIntoAnotherPort) {
  const Rect small{0, 0, 2, 2};
  GWorldPtr source = nullptr;
  ASSERT_EQ(QTNewGWorld(&source, k32BGRAPixelFormat, &small, nullptr, nullptr, 0), noErr);
  PixMapHandle pm = GetGWorldPixMap(source);
  auto* row0 = reinterpret_cast<uint32_t*>(GetPixBaseAddr(pm));
  auto* row1 = reinterpret_cast<uint32_t*>(GetPixBaseAddr(pm) + GetPixRowBytes(pm));
  row0[0] = 0xFF0000;
  row0[1] = 0x00FF00;
  row1[0] = 0x0000FF;
  row1[1] = 0x000000;
  SetGWorld(source, nullptr);
  PicHandle picture = OpenPicture(&small);
  const BitMap* bits = GetPortBitMapForCopyBits(source);
  CopyBits(bits, bits, &small, &small, srcCopy, nullptr);
  ClosePicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(QTIsRecordingPicture(source));

  const Rect big{10, 20, 14, 24};
  GWorldPtr target = nullptr;
  ASSERT_EQ(QTNewGWorld(&target, k32BGRAPixelFormat, &big, nullptr, nullptr, 0), noErr);
  SetGWorld(target, nullptr);
  DrawPicture(picture, &big);
  EXPECT_EQ(WorldPixel(target, 0, 0), 0xFF0000u);
  EXPECT_EQ(WorldPixel(target, 1, 1), 0xFF0000u);
  EXPECT_EQ(WorldPixel(target, 3, 0), 0x00FF00u);
  EXPECT_EQ(WorldPixel(target, 0, 3), 0x0000FFu);
  EXPECT_EQ(WorldPixel(target, 3, 3), 0x000000u);
  SetGWorld(nullptr, nullptr);
  KillPicture(picture);
  DisposeGWorld(source);
  DisposeGWorld(target);
}

TEST(Pictures, CopyBitsFarOutsideTheFrameDrawsOnlyItsVisiblePart) {
  // A 2 x 2 source copied into 60000 x 60000 pixels around a 6 x 4 frame: the frame sees the
  // middle of the copy, where the source's bottom-right pixel begins.
  const Rect small{0, 0, 2, 2}, frame{0, 0, 4, 6}, huge{-30000, -30000, 30000, 30000};
  GWorldPtr source = nullptr, target = nullptr;
  ASSERT_EQ(QTNewGWorld(&source, k32BGRAPixelFormat, &small, nullptr, nullptr, 0), noErr);
  ASSERT_EQ(QTNewGWorld(&target, k32BGRAPixelFormat, &frame, nullptr, nullptr, 0), noErr);
  PixMapHandle pm = GetGWorldPixMap(source);
  auto* row0 = reinterpret_cast<uint32_t*>(GetPixBaseAddr(pm));
  auto* row1 = reinterpret_cast<uint32_t*>(GetPixBaseAddr(pm) + GetPixRowBytes(pm));
  row0[0] = 0xFF0000, row0[1] = 0x00FF00, row1[0] = 0x0000FF, row1[1] = 0x123456;
  SetGWorld(target, nullptr);
  PicHandle picture = OpenPicture(&frame);
  CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(target), &small, &huge,
           srcCopy, nullptr);
  ClosePicture();
  SetGWorld(nullptr, nullptr);
  ASSERT_NE(picture, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(WorldPixel(target, x, y), 0x123456u) << x << ", " << y;
  // The picture holds the copy's rectangle as it was given.
  QTImage back;
  ASSERT_EQ(QTRenderPicture(picture, back), noErr);
  ASSERT_EQ(back.width, 6);
  for (uint32_t p : back.pixels) ASSERT_EQ(p, 0xFF123456u);
  // Drawn through a port over a device context, only the port's part is scaled.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = -8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  GrafPtr port = PlatformCreatePortForDC(dc, Rect{0, 0, 8, 8});
  SetPort(port);
  DrawPicture(picture, &frame);
  SetPort(nullptr);
  for (int i = 0; i < 64; ++i)
    ASSERT_EQ(static_cast<uint32_t*>(bits)[i] & 0xFFFFFF, 0x123456u) << i;
  PlatformDisposePort(port);
  SelectObject(dc, old);
  DeleteObject(section);
  DeleteDC(dc);
  KillPicture(picture);
  DisposeGWorld(source);
  DisposeGWorld(target);
}

TEST(Pictures, DamagedPictureDataDrawsWhatItCanAndNeverReadsPastItsEnd) {
  PicHandle good = QTNewPictureFromImage(Pattern(8, 8));
  const SInt32 size = GetHandleSize(reinterpret_cast<Handle>(good));
  std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(*good),
                             reinterpret_cast<uint8_t*>(*good) + size);
  KillPicture(good);
  // Cut short, and with each byte past the frame set to 0xFF (counts, sizes, run flags).
  for (SInt32 cut = 0; cut < size; ++cut) {
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand(bytes.data(), &h, cut), noErr);
    QTImage image;
    QTRenderPicture(reinterpret_cast<PicHandle>(h), image);
    DisposeHandle(h);
    std::vector<uint8_t> damaged = bytes;
    if (cut >= 10) damaged[size_t(cut)] = 0xFF;
    ASSERT_EQ(PtrToHand(damaged.data(), &h, size), noErr);
    QTRenderPicture(reinterpret_cast<PicHandle>(h), image);
    DisposeHandle(h);
  }
  EXPECT_EQ(QTPictureFromFileBytes(bytes.data(), 13), nullptr);
  std::vector<uint8_t> noise(600, 0xA5);
  EXPECT_EQ(QTPictureFromFileBytes(noise.data(), noise.size()), nullptr);
  std::vector<uint8_t> file(512 + bytes.size(), 0);
  std::memcpy(file.data() + 512, bytes.data(), bytes.size());
  PicHandle fromFile = QTPictureFromFileBytes(file.data(), file.size());
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(fromFile)), size);
  KillPicture(fromFile);
}

TEST(Pictures, CompressedPictureHoldsJPEGAndDrawsCloseToTheSource) {
  QTImage image;
  image.Allocate(24, 16, 0xFF3366CCu);
  PicHandle source = QTNewPictureFromImage(image);
  PicHandle compressed = reinterpret_cast<PicHandle>(NewHandle(0));
  ASSERT_EQ(CompressPicture(source, compressed, codecNormalQuality, kJPEGCodecType), noErr);
  EXPECT_EQ(CompressPicture(source, compressed, codecNormalQuality, 'rle '), noCodecErr);
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(QTGetPictureJPEGData(compressed, jpeg));
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  EXPECT_FALSE(QTGetPictureJPEGData(source, jpeg));
  QTImage back;
  ASSERT_EQ(QTRenderPicture(compressed, back), noErr);
  ASSERT_EQ(back.width, 24);
  const uint32_t p = back.At(12, 8);
  EXPECT_NEAR(int((p >> 16) & 0xFF), 0x33, 6);
  EXPECT_NEAR(int((p >> 8) & 0xFF), 0x66, 6);
  EXPECT_NEAR(int(p & 0xFF), 0xCC, 6);
  KillPicture(source);
  KillPicture(compressed);
}

}  // namespace
