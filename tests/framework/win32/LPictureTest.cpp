/*
 * Tests LPicture, a pane that draws a picture chosen by id. For a PNG it asks the FindDataFile
 * hook for the file in the data folder's Pictures subfolder. A bitmap comes from the bitmap
 * resource folder. The fixture makes a temporary data folder and points the hook, the program data
 * folder and the bitmap folder at it. TearDown puts all three back. Each test builds a pane in a
 * TestRoot, draws the whole root and reads pixels from its buffer. Some tests also read the user
 * data, which changes when the pane falls back to the picture resource.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>

#include "framework/core/LFile.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LString.h"
#include "framework/win32/LPicture.h"
#include "framework/win32/UWindowHooks.h"
#include "framework/win32/panes/PaneFixture.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinImages.h"
#include "support/TestSupport.h"

namespace {

// The data folder that the pictures' file answer looks in.
std::string gData;

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    fData = OrvaneTest::MakeTempDir("data");
    // The hook below is a lambda that captures nothing, so it reaches this test's folder through
    // gData. gData must be set before any picture looks for its file.
    gData = fData;
    // The data folder's files, as the program answers them.
    SWindowHooks hooks{};
    hooks.FindDataFile = [](const LString& subFolder, const LString& name, LFile& out) {
      const std::string path = gData + "/" + subFolder.ToStdString() + "/" + name.ToStdString();
      struct stat info;
      // A failed stat or a path that is not a regular file, such as a directory, answers false.
      // The picture then counts the file as missing.
      if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
      out = LFile(path);
      return true;
    };
    InstallWindowHooks(hooks);
    SetProgramDataFolder(fData);
    PlatformSetBitmapResourceFolder(fData);
    // QImage::save does not create folders, so the Pictures subfolder must exist before the tests
    // save PNGs into it.
    mkdir((fData + "/Pictures").c_str(), 0700);
  }
  void TearDown() override {
    // Undoing the hooks and both folders keeps later tests from finding this test's temporary
    // files.
    ResetWindowHooks();
    SetProgramDataFolder("");
    PlatformSetBitmapResourceFolder("");
  }
  // An image whose top half is `top` and bottom half `bottom`.
  void Save(const std::string& path, int width, int height, QRgb top, QRgb bottom) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.setPixel(x, y, y < height / 2 ? top : bottom);
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
  }
  // The mask drops the alpha byte so pixels compare equal to the plain RGB constants below.
  QRgb At(TestRoot& root, int x, int y) { return root.Buffer().pixel(x, y) & 0xFFFFFF; }

  std::string fData;
};

constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

SPaneRecord PictureRecord(SInt32 userCon, SInt16 width = 40, SInt16 height = 20) {
  // The tests read this frame as covering x 10–49 and y 10–29. Points (12,12) and (48,28) fall
  // inside it, and (52,12) and (12,32) fall outside.
  SPaneRecord r = PaneRecord('pict', 10, 10, width, height);
  // userCon becomes the pane's user data. The tests compare GetUserData with it, or with 101 after
  // the PNG was not found.
  r.userCon = userCon;
  return r;
}

TEST_F(PictureTest, APNGFileOfTheDataFolder) {
  Save(fData + "/Pictures/300.png", 4, 2, kRed, kBlue);
  TestRoot root;
  auto* picture = new LPicture(PictureRecord(200), SViewRecord(), 300);
  root.CompleteCreation();
  root.DrawAll();
  // The 2-row image fills the 20-pixel-high frame, so its red top row covers y 10–19 and its blue
  // row covers y 20–29.
  EXPECT_EQ(At(root, 12, 12), kRed);  // scaled into the 40 x 20 frame
  EXPECT_EQ(At(root, 48, 28), kBlue);
  EXPECT_EQ(At(root, 52, 12), kWhite);  // beside it
  EXPECT_EQ(picture->GetUserData(), 200);
}

// The file is read and decoded once; redraws draw the kept picture, a new id reads again.
TEST_F(PictureTest, APNGFileIsReadOnceForAllRedraws) {
  Save(fData + "/Pictures/300.png", 4, 2, kRed, kBlue);
  Save(fData + "/Pictures/302.png", 4, 2, kGreen, kGreen);
  TestRoot root;
  auto* picture = new LPicture(PictureRecord(200), SViewRecord(), 300);
  root.CompleteCreation();
  root.DrawAll();
  ASSERT_EQ(At(root, 12, 12), kRed);
  // With the file deleted, a red redraw can only come from the picture kept in memory.
  ASSERT_EQ(unlink((fData + "/Pictures/300.png").c_str()), 0);
  root.DrawAll();
  EXPECT_EQ(At(root, 12, 12), kRed);
  EXPECT_EQ(picture->GetUserData(), 200);
  // A new id makes the pane look up 302.png, which is all green.
  picture->SetPictureID(302);
  root.DrawAll();
  EXPECT_EQ(At(root, 12, 12), kGreen);
}

TEST_F(PictureTest, AMissingPNGFileTurnsToThePictureResourceForGood) {
  TestRoot root;
  auto* picture = new LPicture(PictureRecord(200), SViewRecord(), 301);
  root.CompleteCreation();
  root.DrawAll();
  // With no 301.png, the user data changes from 200 to 101.
  EXPECT_EQ(picture->GetUserData(), 101);
  Save(fData + "/Pictures/301.png", 4, 2, kRed, kBlue);  // too late: not looked for again
  root.DrawAll();
  // The PNG saved after the first draw is never drawn, so the frame's corner stays white.
  EXPECT_EQ(At(root, 12, 12), kWhite);
  EXPECT_EQ(picture->GetUserData(), 101);
}

// The 40 x 40 bitmap sits in the bitmap folder itself, not in Pictures. In a 40 x 20 frame only
// one half shows: user data 0 and 7 show the red top, and 2 shows the green bottom.
TEST_F(PictureTest, BitmapsShowTheirTopOrBottom) {
  Save(fData + "/310.bmp", 40, 40, kRed, kGreen);
  struct Case {
    SInt32 userCon;
    QRgb shown;
  } cases[] = {{0, kRed}, {2, kGreen}, {7, kRed}};
  for (const Case& c : cases) {
    TestRoot root;
    new LPicture(PictureRecord(c.userCon), SViewRecord(), 310);
    root.CompleteCreation();
    root.DrawAll();
    EXPECT_EQ(At(root, 12, 12), c.shown) << c.userCon;
    EXPECT_EQ(At(root, 48, 28), c.shown) << c.userCon;
    // y 32 is below the frame's bottom at 30, so nothing of the taller bitmap is drawn there.
    EXPECT_EQ(At(root, 12, 32), kWhite) << c.userCon;  // below the frame
  }
}

// The record follows this layout: pane id, width, height, six flags, four 32-bit values, six more
// starting with 40 and 20, a 16-bit 0, and last the picture id.
TEST_F(PictureTest, TheStreamRecordEndsWithThePictureId) {
  TestRoot root;
  LHandleStream stream;
  const SPaneRecord p = PictureRecord(101);
  stream.WriteUInt32(p.paneID);
  stream.WriteInt16(p.width);
  stream.WriteInt16(p.height);
  for (bool b : {true, true, false, false, false, false}) stream.WriteBool(b);
  for (SInt32 v : {p.left, p.top, p.userCon, p.superView}) stream.WriteInt32(v);
  for (SInt32 v : {40, 20, 0, 0, 1, 1}) stream.WriteInt32(v);
  stream.WriteInt16(0);
  stream.WriteInt16(1234);
  stream.Seek(0, kStreamFromStart);
  LPicture picture(&stream);
  EXPECT_EQ(picture.GetPictureID(), 1234);
  EXPECT_EQ(picture.GetUserData(), 101);
  // No bytes left shows that the stream constructor read exactly this record, ending at the id.
  EXPECT_EQ(stream.BytesLeft(), 0);
  picture.SetPictureID(77);  // no such picture resource: the image keeps its size
  SPoint32 image;
  picture.GetImageExtent(image);
  EXPECT_EQ(image.h, 40);
  EXPECT_EQ(picture.GetPictureID(), 77);
}

}  // namespace
