// Pictures to and from files, bitmaps and the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinWindows.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "utilities/UPictureExport.h"
#include "utilities/UPictureImport.h"

namespace {

// Each test starts with an empty alert log and its own temporary directory. The program's resource
// file is opened once for the whole suite, and all tests share its reference number; the alert
// strings the tests compare against come from that file.
class PictureConversion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The clipboard of the toolkit's off-screen platform belongs to this process alone.
    if (!QCoreApplication::instance()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformInitialize(0, nullptr);
    // If the file fails to open, the value stays -1 and SetUp then fails every test with the
    // resource error text.
    sResources =
        OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  }
  // Closes the shared resource file only after the last test has run.
  static void TearDownTestSuite() { CloseResFile(sResources); }
  void SetUp() override {
    ASSERT_NE(sResources, -1) << ResFileErrorText();
    // Cleared here so that each test counts only the alerts its own calls raised.
    AlertLog().clear();
    fDir = OrvaneTest::MakeTempDir();
  }

  // A picture of distinct pixels: x in red, y in green.
  static PicHandle Sample(SInt32 w, SInt32 h) {
    QTImage image;
    image.Allocate(w, h);
    // Red holds x * 8, green holds y * 8, blue is 0x80 and alpha is opaque, so a flipped or
    // transposed image changes the values; for example (3, 2) gives 0xFF181080. The sizes used
    // here stay below 32 so that each channel fits in a byte.
    for (SInt32 y = 0; y < h; ++y)
      for (SInt32 x = 0; x < w; ++x)
        image.pixels[size_t(y) * w + x] =
            0xFF000000u | (uint32_t(x * 8) << 16) | (uint32_t(y * 8) << 8) | 0x80;
    return QTNewPictureFromImage(image);
  }
  // Renders a picture into plain pixels so two pictures can be compared value by value.
  static QTImage Pixels(PicHandle picture) {
    QTImage image;
    QTRenderPicture(picture, image);
    return image;
  }
  // Reads the given item of kImageAlertStrings from the open resource file; AlertLog entries are
  // compared to this text.
  static std::string AlertText(SInt16 item) {
    return LStr255(kImageAlertStrings, item).ToStdString();
  }
  // Copies the bytes into a moveable global block, the form that clipboard data takes; the caller
  // frees the block.
  static HGLOBAL Block(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
  }

  static SInt16 sResources;
  std::string fDir;
};
// Holds -1 until SetUpTestSuite opens the resource file.
SInt16 PictureConversion::sResources = -1;

TEST_F(PictureConversion, PNGAndJPEGRoundTripsKeepTheSizeAndPNGThePixels) {
  for (OSType type : {kQTFileTypePNG, kQTFileTypeJPEG}) {
    PicHandle picture = Sample(30, 20);
    const QTImage original = Pixels(picture);
    LFile file(fDir + (type == kQTFileTypePNG ? "/round.png" : "/round.jpg"));
    ASSERT_TRUE(ExportPictureToFile(file, picture, kNormalExportQuality, type));
    // A successful export takes the picture and sets the caller's handle to null.
    EXPECT_EQ(picture, nullptr);
    // The exported files are kept for a look when ORVANE_PICTURE_SHOTS names a folder.
    if (const char* keep = std::getenv("ORVANE_PICTURE_SHOTS")) {
      std::string path;
      file.GetPath(path);
      // The substring from the last slash keeps the leading '/', so the copy keeps the exported
      // file's name inside the folder.
      OrvaneTest::WriteFile(std::string(keep) + path.substr(path.find_last_of('/')),
                            OrvaneTest::ReadFile(path));
    }
    PicHandle back = PictureFromFile(file);
    ASSERT_NE(back, nullptr);
    const QTImage read = Pixels(back);
    ASSERT_EQ(read.width, 30);
    ASSERT_EQ(read.height, 20);
    if (type == kQTFileTypePNG) {
      // PNG is lossless, so every pixel must match exactly.
      EXPECT_EQ(read.pixels, original.pixels);
    } else {
      // JPEG is lossy, so each of the three colour bytes of every pixel is compared and only the
      // largest difference is bounded.
      int worst = 0;
      for (size_t i = 0; i < read.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
          worst = std::max(worst, std::abs(int((read.pixels[i] >> shift) & 0xFF) -
                                           int((original.pixels[i] >> shift) & 0xFF)));
      EXPECT_LE(worst, 24) << "largest channel difference after JPEG at the normal quality";
    }
    KillPicture(back);
  }
  // Neither format should raise an alert.
  EXPECT_TRUE(AlertLog().empty());
}

TEST_F(PictureConversion, UnknownExporterTypeAlertsAndConsumesThePicture) {
  PicHandle picture = Sample(4, 4);
  LFile file(fDir + "/nothing.xyz");
  // An unknown exporter type fails, still consumes the picture, writes no file and raises one
  // alert, item 7.
  EXPECT_FALSE(ExportPictureToFile(file, picture, kNormalExportQuality, 'zzzz'));
  EXPECT_EQ(picture, nullptr);
  EXPECT_FALSE(file.Exists());
  ASSERT_EQ(AlertLog().size(), 1u);
  EXPECT_EQ(AlertLog().front(), AlertText(7));
  PicHandle none = nullptr;
  // A null picture also fails, but it adds no alert, so the count stays at one.
  EXPECT_FALSE(ExportPictureToFile(file, none, kNormalExportQuality, kQTFileTypePNG));
  EXPECT_EQ(AlertLog().size(), 1u);
}

TEST_F(PictureConversion, PictureFileIsHeaderThenPictureBytes) {
  PicHandle picture = Sample(16, 16);
  // The bytes are copied before the export, because the export consumes the handle.
  const std::string bytes(*reinterpret_cast<Handle>(picture),
                          size_t(GetHandleSize(reinterpret_cast<Handle>(picture))));
  LFile file(fDir + "/sample.pct");
  ASSERT_TRUE(ExportPictureToFile(file, picture, kNormalExportQuality, kQTFileTypePicture));
  // The file is 512 zero bytes followed by the picture handle's bytes, unchanged.
  EXPECT_EQ(OrvaneTest::ReadFile(fDir + "/sample.pct"), std::string(512, '\0') + bytes);
  PicHandle back = PictureFromFile(file);
  ASSERT_NE(back, nullptr);
  // Reading the file back skips the header, so the handle is exactly the size of the picture
  // bytes.
  EXPECT_EQ(GetHandleSize(reinterpret_cast<Handle>(back)), SInt32(bytes.size()));
  KillPicture(back);
}

TEST_F(PictureConversion, ConvertImageFileWritesTheTypeAskedFor) {
  // A white 1 x 1 GIF: read, recompressed as JPEG, then written as PNG.
  const std::string gif(
      "GIF89a\x01\0\x01\0\x80\0\0\xFF\xFF\xFF\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02"
      "D\x01\0;",
      35);
  OrvaneTest::WriteFile(fDir + "/dot.GIF", gif);
  LFile source(fDir + "/dot.GIF"), target(fDir + "/dot.png");
  ASSERT_TRUE(ConvertImageFile(source, target, kNormalExportQuality, kQTFileTypePNG));
  // Bytes 1 to 3 of a PNG signature spell "PNG", so this checks the format that was written, not
  // the file's extension.
  EXPECT_EQ(OrvaneTest::ReadFile(fDir + "/dot.png").substr(1, 3), "PNG");
  PicHandle back = PictureFromFile(target);
  ASSERT_NE(back, nullptr);
  // The low byte must be at least 0xF0, which allows for loss from the JPEG step.
  EXPECT_GE(Pixels(back).At(0, 0) & 0xFF, 0xF0u);
  KillPicture(back);

  // A source that is no image: the destination is refused by the exporter and alerts.
  OrvaneTest::WriteFile(fDir + "/text.png", "words");
  LFile text(fDir + "/text.png"), out(fDir + "/out.jpg");
  // A source that is not an image makes the whole conversion fail with exactly one alert.
  EXPECT_FALSE(ConvertImageFile(text, out, kNormalExportQuality, kQTFileTypeJPEG));
  ASSERT_EQ(AlertLog().size(), 1u);
}

// Read by AnswerDialog; each pass of the test sets whether the dialog cancels.
bool gDialogCancels = false;
std::string gDialogPath;
// Installed as the export dialog hook: it reports gDialogPath and JPEG as the user's choice, and
// returns false when gDialogCancels is set.
bool AnswerDialog(std::string& path, OSType& type) {
  path = gDialogPath;
  type = kQTFileTypeJPEG;
  return !gDialogCancels;
}

TEST_F(PictureConversion, ExportDialogWritesWhereTheUserChose) {
  QTSetExportDialogHook(AnswerDialog);
  gDialogPath = fDir + "/chosen.jpg";
  // The cancelled pass runs first, so the file can exist only after the accepted pass. The picture
  // is consumed in both passes.
  for (bool cancel : {true, false}) {
    gDialogCancels = cancel;
    PicHandle picture = Sample(8, 6);
    ExportPictureWithDialog(picture);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(LFile(gDialogPath).Exists(), !cancel);
  }
  QTSetExportDialogHook(nullptr);
  EXPECT_TRUE(AlertLog().empty());
  PicHandle none = nullptr;
  // A null picture reaches no dialog and raises one alert, item 5.
  ExportPictureWithDialog(none);
  ASSERT_EQ(AlertLog().size(), 1u);
  EXPECT_EQ(AlertLog().front(), AlertText(5));
}

// A packed bitmap of the header's depth and compression: 2 x 2 pixels, top-left red; a
// colour table of that many entries (black) follows the masks.
std::string PackedDIB(WORD bits, bool bitfields, LONG height, DWORD colours = 0) {
  BITMAPINFOHEADER h = {};
  h.biSize = 40;
  h.biWidth = 2;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = bitfields ? BI_BITFIELDS : BI_RGB;
  h.biClrUsed = colours;
  std::string dib(reinterpret_cast<const char*>(&h), 40);
  // With BI_BITFIELDS, three DWORD masks follow the 40-byte header, so the bits start 12 bytes
  // later, at 52.
  if (bitfields) {
    const DWORD masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    dib.append(reinterpret_cast<const char*>(masks), 12);
  }
  // The colour table comes after the masks, 4 bytes per entry; two entries move the bits from 52
  // to 60.
  dib.append(size_t(colours) * 4, '\0');
  // Rows are padded to a multiple of 4 bytes: 24 bits gives pixel 3 and row (6 + 3) / 4 * 4 = 8;
  // 32 bits also gives row 8.
  const size_t pixel = bits / 8, row = (2 * pixel + 3) / 4 * 4;
  std::string rows(2 * row, '\0');
  // Memory row of the top image row: the last one bottom-up, the first one top-down.
  const size_t top = height > 0 ? row : 0;
  // In the B, G, R byte order, and under the 0xFF0000 red mask, red is the first pixel's third
  // byte.
  rows[top + 2] = '\xFF';  // top-left red
  // Sets every byte of the bottom-right pixel in the other memory row, which makes it white.
  for (size_t i = 0; i < pixel; ++i) rows[(height > 0 ? 0 : row) + pixel + i] = '\xFF';  // white
  return dib + rows;
}

TEST_F(PictureConversion, ClipboardBitmapsAreReadWhereTheirBitsStart) {
  struct Case {
    const char* what;
    std::string dib;
  };
  const Case cases[] = {
      {"24 bits, bits 40 bytes in", PackedDIB(24, false, 2)},
      {"32 bits with bit fields, bits 52 bytes in", PackedDIB(32, true, 2)},
      {"32 bits with bit fields and two colours after them, bits 60 bytes in",
       PackedDIB(32, true, 2, 2)},
      {"24 bits top-down", PackedDIB(24, false, -2)},
  };
  for (const Case& c : cases) {
    HGLOBAL block = Block(c.dib);
    PicHandle picture = PictureFromDIB(block);
    GlobalFree(block);
    ASSERT_NE(picture, nullptr) << c.what;
    const QTImage image = Pixels(picture);
    ASSERT_EQ(image.width, 2) << c.what;
    EXPECT_EQ(image.At(0, 0) & 0xFFFFFF, 0xFF0000u) << c.what;
    EXPECT_EQ(image.At(1, 1) & 0xFFFFFF, 0xFFFFFFu) << c.what;
    EXPECT_EQ(image.At(1, 0) & 0xFFFFFF, 0x000000u) << c.what;
    KillPicture(picture);
  }
  EXPECT_TRUE(AlertLog().empty());
  // A block shorter than the rows its header declares is refused, not read past its end.
  const std::string full = PackedDIB(24, false, 2);
  // Three bytes short of the last row that the header declares.
  HGLOBAL shortBlock = Block(full.substr(0, full.size() - 3));
  EXPECT_EQ(PictureFromDIB(shortBlock), nullptr);
  GlobalFree(shortBlock);
  EXPECT_EQ(PictureFromDIB(nullptr), nullptr);
  // The short block and the null block give two alerts in all; the first is item 5.
  ASSERT_EQ(AlertLog().size(), 2u);
  EXPECT_EQ(AlertLog().front(), AlertText(5));
}

TEST_F(PictureConversion, BitmapOfAPictureIsUpright) {
  PicHandle picture = Sample(5, 3);
  const QTImage original = Pixels(picture);
  HBITMAP bitmap = BitmapFromPicture(&picture);
  EXPECT_EQ(picture, nullptr);
  ASSERT_NE(bitmap, nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = 5;
  // A negative height asks for top-down rows, so the buffer comes back in the same row order as
  // original.pixels.
  info.bmiHeader.biHeight = -3;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  uint32_t pixels[15];
  // GetDIBits returns the number of scan lines it copied, which is all three here.
  ASSERT_EQ(GetDIBits(nullptr, bitmap, 0, 3, pixels, &info, DIB_RGB_COLORS), 3);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(pixels[i] & 0xFFFFFF, original.pixels[i] & 0xFFFFFF) << i;
  DeleteObject(bitmap);
}

TEST_F(PictureConversion, ClipboardPictureOnlyFromABitmap) {
  QGuiApplication::clipboard()->setText("just words");
  // Text alone on the clipboard yields no picture.
  EXPECT_EQ(PictureFromClipboard(), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));  // left closed
  CloseClipboard();
  LFile file(fDir + "/clip.pct");
  // With no bitmap on the clipboard, saving fails quietly, with no alert.
  EXPECT_FALSE(SaveClipboardPicture(file, false));
  EXPECT_TRUE(AlertLog().empty());

  // An image file copied to the clipboard comes back as a picture of the same pixels.
  PicHandle sample = Sample(6, 4);
  const QTImage original = Pixels(sample);
  LFile png(fDir + "/copy.png");
  ASSERT_TRUE(ExportPictureToFile(png, sample, kNormalExportQuality, kQTFileTypePNG));
  // The copy puts a CF_DIB on the clipboard; its header must be a 40-byte, 32-bit, 6 x 4 bitmap
  // with a positive, bottom-up height.
  CopyImageFileToClipboard(png);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  BITMAPINFOHEADER header;
  std::memcpy(&header, GlobalLock(dib), sizeof header);
  GlobalUnlock(dib);
  CloseClipboard();
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biBitCount, 32);
  EXPECT_EQ(header.biWidth, 6);
  EXPECT_EQ(header.biHeight, 4);
  PicHandle back = PictureFromClipboard();
  ASSERT_NE(back, nullptr);
  // The bitmap round trip keeps every pixel exactly, the alpha byte included.
  EXPECT_EQ(Pixels(back).pixels, original.pixels);
  KillPicture(back);
  ASSERT_TRUE(SaveClipboardPicture(file, false));
  // The saved clipboard picture starts with the same 512 zero bytes that a picture file has.
  EXPECT_EQ(OrvaneTest::ReadFile(fDir + "/clip.pct").substr(0, 512), std::string(512, '\0'));
}

}  // namespace
