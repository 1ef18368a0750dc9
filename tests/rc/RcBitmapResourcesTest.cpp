// The executable's bitmaps: images drawn as rows side by side in one packed DIB.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/win32/WinDIB.h"
#include "rc/RcCompiler.h"

namespace {

QImage Compile(const std::string& body) {
  const std::vector<UInt8> bytes =
      CompileModuleBitmapSource(ParseResourceSource("resource 'WBMP' 200\n" + body, "x.txt"));
  return ImageFromPackedDIB(bytes.data(), bytes.size());
}

TEST(RcBitmaps, ImagesLieSideBySideInTheirColours) {
  const QImage image = Compile(
      "size 2 2\ncolour \".\" 192 192 192\ncolour \"r\" 255 0 0\ncolour \"b\" 0 0 255\n"
      "image \"first\"\nrow \"r.\"\nrow \".r\"\nimage\nrow \"bb\"\nrow \"b.\"\n");
  ASSERT_EQ(image.width(), 4);
  ASSERT_EQ(image.height(), 2);
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(image.pixel(3, 1) & 0xFFFFFF, 0xC0C0C0u);
  // Without images the rows are the bitmap.
  EXPECT_EQ(Compile("colour \"r\" 255 0 0\nrow \"rrr\"\n").width(), 3);
}

TEST(RcBitmaps, FaultsAreReportedWithTheirLine) {
  const char* const bad[] = {
      "size 2 2\ncolour \"r\" 1 2 3\nimage\nrow \"rr\"\n",              // one row short
      "size 2 2\ncolour \"r\" 1 2 3\nimage\nrow \"rr\"\nrow \"rx\"\n",  // no colour for x
      "size 2 2\ncolour \"r\" 1 2 3\nrow \"rr\"\n",                     // a row before an image
      "colour \"r\" 1 2 3\nimage\nrow \"rr\"\n",                        // no size
      "colour \"r\" 1 2 300\nrow \"r\"\n",                              // not 8 bits
      "colour \"r\" 1 2 3\nrow \"rr\"\nrow \"r\"\n",                    // rows of two widths
  };
  for (const char* body : bad) EXPECT_THROW(Compile(body), RcError) << body;
}

}  // namespace
