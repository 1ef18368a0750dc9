// The executable's bitmaps, with the 3-D greys mapped, and image lists cut from them.
#include <gtest/gtest.h>

#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinImages.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinModule.h"
#include "rc/RcCompiler.h"
#include "support/TestSupport.h"

namespace {

// Bitmap 300: three 2 x 2 images, the first in the three greys and black.
class ModuleBitmaps : public ::testing::Test {
 protected:
  // The resource text is compiled and installed as the module's resources, so LoadImageA with the
  // executable's handle finds bitmap 300.
  void SetUp() override {
    const std::string folder = OrvaneTest::MakeTempDir("wbmp");
    const std::string path = folder + "/300.txt";
    OrvaneTest::WriteFile(path,
                          "resource 'WBMP' 300\nsize 2 2\n"
                          "colour \"s\" 128 128 128\ncolour \"f\" 192 192 192\n"
                          "colour \"l\" 223 223 223\ncolour \"k\" 0 0 0\n"
                          "image\nrow \"sf\"\nrow \"lk\"\nimage\nrow \"kk\"\nrow \"kk\"\n"
                          "image\nrow \"ff\"\nrow \"ff\"\n");
    // fImage keeps the installed bytes alive. TearDown uninstalls them before the fixture, and
    // with it the vector, is destroyed.
    fImage = CompileResourceSources({path});
    PlatformSetModuleResources(fImage.data(), fImage.size());
  }
  void TearDown() override { PlatformSetModuleResources(nullptr, 0); }

  // A width and height of 0 ask for the bitmap's own size.
  static HBITMAP Load(UINT flags) {
    return static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(300), IMAGE_BITMAP, 0, 0, flags));
  }
  // The bitmap is read through a temporary memory context, and the old object is selected back
  // before the context is deleted.
  static COLORREF Pixel(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
  }

  std::vector<UInt8> fImage;
};

TEST_F(ModuleBitmaps, TheGreysBecomeTheSystemsThreeDColoursWhenAsked) {
  HBITMAP plain = Load(LR_CREATEDIBSECTION);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(Pixel(plain, 0, 0), RGB(128, 128, 128));
  EXPECT_EQ(Pixel(plain, 1, 0), RGB(192, 192, 192));
  // With LR_LOADMAP3DCOLORS, grey 128 becomes COLOR_3DSHADOW, 192 becomes COLOR_3DFACE and 223
  // becomes COLOR_3DLIGHT, while black stays black.
  HBITMAP mapped = Load(LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(Pixel(mapped, 0, 0), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(Pixel(mapped, 1, 0), GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(Pixel(mapped, 0, 1), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(Pixel(mapped, 1, 1), RGB(0, 0, 0));
  DeleteObject(plain);
  DeleteObject(mapped);
  // Without a module handle, and with an id that was never compiled, the load must fail.
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(301), IMAGE_BITMAP, 0, 0, 0), nullptr);
}

TEST_F(ModuleBitmaps, AnImageListTakesEveryWholeImageOfTheRow) {
  HBITMAP bitmap = Load(LR_CREATEDIBSECTION);
  // ImageList_Add returns the index of the first image it adds: 0 the first time, then 3 after the
  // row's three 2 x 2 images.
  HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR8, 3, 4);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), 0);
  EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), 3);  // appended after the first three
  EXPECT_EQ(ImageList_GetImageCount(list), 6);
  HIMAGELIST wide = ImageList_Create(4, 2, ILC_COLOR8, 1, 1);  // one whole image fits
  EXPECT_EQ(ImageList_Add(wide, bitmap, nullptr), 0);
  EXPECT_EQ(ImageList_GetImageCount(wide), 1);
  // The images are only 2 high, so a 3-high list cannot cut a single one and the add fails with
  // -1.
  HIMAGELIST tall = ImageList_Create(2, 3, ILC_COLOR8, 1, 1);  // none fits
  EXPECT_EQ(ImageList_Add(tall, bitmap, nullptr), -1);
  EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
  EXPECT_TRUE(ImageList_Destroy(list));
  // A second destroy of the same list reports failure, and a destroyed list counts no images.
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  // A zero width is refused at creation.
  EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR8, 1, 1), nullptr);
  ImageList_Destroy(wide);
  ImageList_Destroy(tall);
  DeleteObject(bitmap);
}

}  // namespace
