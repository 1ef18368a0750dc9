/*
 * Tests LoadImageA for bitmaps kept as .bmp files in a folder, where resource id 130 is read from
 * 130.bmp. SetUp writes a 3 x 2 picture with Qt, and Expect checks a loaded bitmap's size, its two
 * coloured corners and one white pixel, then frees it. The tests load the picture by id, by path
 * with LR_LOADFROMFILE, and stretched. Missing ids, the wrong image type, a name without the file
 * flag and a file that is not an image all give null.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/win32/WinGDI.h"
#include "platform/win32/WinImages.h"
#include "platform/win32/WinInput.h"
#include "support/TestSupport.h"

namespace {

class LoadImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolder = OrvaneTest::MakeTempDir("bmp");
    PlatformSetBitmapResourceFolder(fFolder);
    // 3 x 2: red top-left, blue bottom-right, white elsewhere.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(2, 1, qRgb(0, 0, 255));
    ASSERT_TRUE(image.save(QString::fromStdString(fFolder + "/130.bmp"), "BMP"));
  }
  // An empty folder is set again after each test.
  void TearDown() override { PlatformSetBitmapResourceFolder(""); }

  // Size and the two marked pixels of a loaded bitmap.
  void Expect(HANDLE loaded, int width, int height) {
    ASSERT_NE(loaded, nullptr);
    HBITMAP bitmap = static_cast<HBITMAP>(loaded);
    BITMAP info{};
    ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, width);
    EXPECT_EQ(info.bmHeight, height);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, width - 1, height - 1), RGB(0, 0, 255));
    // width / 3 is column 1 at 3 wide and column 2 at 6 wide, where the stretched red covers only
    // columns 0 and 1, so both are white.
    EXPECT_EQ(GetPixel(dc, width / 3, 0), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }

  std::string fFolder;
};

TEST_F(LoadImageTest, BitmapResourceByIdAndFile) {
  Expect(LoadImageA(nullptr, MAKEINTRESOURCEA(130), IMAGE_BITMAP, 0, 0,
                    LR_CREATEDIBSECTION | LR_DEFAULTSIZE),
         3, 2);
  Expect(LoadImageA(nullptr, (fFolder + "/130.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
         3, 2);
  // Asking for 6 x 4 with no flags doubles the picture, and the red and blue corners keep their
  // colours.
  Expect(LoadImageA(nullptr, MAKEINTRESOURCEA(130), IMAGE_BITMAP, 6, 4, 0), 6, 4);
}

TEST_F(LoadImageTest, MissingOrOtherKindsGiveNull) {
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(131), IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(130), IMAGE_ICON, 0, 0, 0), nullptr);
  // Without LR_LOADFROMFILE a string is taken as a resource name, not a path.
  EXPECT_EQ(LoadImageA(nullptr, "130.bmp", IMAGE_BITMAP, 0, 0, 0), nullptr);  // not a file load
  OrvaneTest::WriteFile(fFolder + "/132.bmp", "not an image");
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(132), IMAGE_BITMAP, 0, 0, 0), nullptr);
}

}  // namespace
