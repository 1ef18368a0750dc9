// The clipboard on the toolkit's: the program's own formats byte for byte, text, bitmaps and
// file lists exchanged with other programs (stood in for by data put on the toolkit's
// clipboard directly).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinDropFiles.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinWindows.h"

namespace {

class Clipboard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The toolkit's own clipboard of its off-screen platform: other test processes on the same
    // display cannot change it under the test.
    if (!QCoreApplication::instance()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformInitialize(0, nullptr);
  }
  void SetUp() override {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
  }
  static void Put(UINT format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    EXPECT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();
  }
  // The format's bytes, or "-" when there are none.
  static std::string Get(UINT format) {
    if (!OpenClipboard(nullptr)) return "not opened";
    std::string out = "-";
    if (HANDLE h = GetClipboardData(format)) {
      out.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
  }
};

TEST_F(Clipboard, OwnFormatsComeBackByteForByte) {
  const UINT kind = RegisterClipboardFormatA("Orvane test data");
  EXPECT_GE(kind, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatA("Orvane test data"), kind);
  Put(kind, std::string("\0\1\2binary", 9));
  EXPECT_TRUE(IsClipboardFormatAvailable(kind));
  EXPECT_EQ(Get(kind), std::string("\0\1\2binary", 9));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(Get(CF_DIB), "-");

  // Opening is exclusive; data cannot be set while the clipboard is closed.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));
  CloseClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  GlobalFree(block);
}

TEST_F(Clipboard, TextIsSharedInTheOtherProgramsForm) {
  // Windows-1252 text with CR LF line ends is plain Unicode text with LF to other programs.
  Put(CF_TEXT, std::string("caf\xE9\r\nline 2", 12) + '\0');
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("café\nline 2"));
  const std::string wide = Get(CF_UNICODETEXT);
  ASSERT_EQ(wide.size(), 26u);  // 12 characters (CR LF kept) and the NUL, two bytes each
  EXPECT_EQ(uint8_t(wide[6]), 0xE9);

  QGuiApplication::clipboard()->setText(QString::fromUtf8("a\nb €"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(Get(CF_TEXT), std::string("a\r\nb \x80", 6) + '\0');
}

TEST_F(Clipboard, ImagesFromOtherProgramsArriveAsPackedBitmaps) {
  for (bool alpha : {false, true}) {
    QImage image(3, 2, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30, alpha ? 128 : 255));
    image.setPixel(0, 0, alpha ? qRgba(200, 0, 0, 255) : qRgb(200, 0, 0));
    QGuiApplication::clipboard()->setImage(image);
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    const std::string dib = Get(CF_DIB);
    BITMAPINFOHEADER header;
    ASSERT_GE(dib.size(), sizeof header);
    std::memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);  // bottom-up
    EXPECT_EQ(header.biBitCount, alpha ? 32 : 24);
    const size_t rowBytes = 12;  // 3 x 3 bytes padded to 12, or 3 x 4
    ASSERT_EQ(dib.size(), 40 + 2 * rowBytes);
    const uint8_t* topLeft = reinterpret_cast<const uint8_t*>(dib.data()) + 40 + rowBytes;
    EXPECT_EQ(topLeft[2], 200) << "alpha " << alpha;  // red of the top row's first pixel
    EXPECT_EQ(topLeft[0], 0);
  }
}

TEST_F(Clipboard, BitmapsOfTheProgramReachOtherProgramsAsImages) {
  // A 2 x 1 bottom-up 24-bit bitmap: blue, then white.
  BITMAPINFOHEADER header = {};
  header.biSize = 40;
  header.biWidth = 2;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 24;
  std::string dib(reinterpret_cast<const char*>(&header), 40);
  dib += std::string("\xFF\0\0\xFF\xFF\xFF\0\0", 8);
  Put(CF_DIB, dib);
  const QImage image = QGuiApplication::clipboard()->image();
  ASSERT_EQ(image.size(), QSize(2, 1));
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Get(CF_DIB), dib);
}

TEST_F(Clipboard, FilesFromOtherProgramsArriveAsADropList) {
  auto* mime = new QMimeData;
  mime->setUrls({QUrl::fromLocalFile("/tmp/one.png"), QUrl("https://example.org/x"),
                 QUrl::fromLocalFile(QString::fromUtf8("/tmp/tw\u00f6.txt"))});
  QGuiApplication::clipboard()->setMimeData(mime);
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_HDROP));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HDROP drop = reinterpret_cast<HDROP>(GetClipboardData(CF_HDROP));
  ASSERT_NE(drop, nullptr);
  ASSERT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);  // the web address is left out
  char path[64];
  EXPECT_EQ(DragQueryFileA(drop, 1, path, sizeof path), 12u);
  EXPECT_EQ(std::string(path), "/tmp/tw\xF6.txt");
  EXPECT_EQ(DragQueryFileA(drop, 0, path, 5), 4u);  // cut to fit
  EXPECT_EQ(std::string(path), "/tmp");
  EXPECT_EQ(DragQueryFileA(drop, 2, path, sizeof path), 0u);
  CloseClipboard();
}

}  // namespace
