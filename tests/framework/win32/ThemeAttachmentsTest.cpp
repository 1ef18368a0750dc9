// Window and pane theme attachments, the movie pane and the media layer's version checks.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "application/TThemeManager.h"
#include "application/TXApplication.h"
#include "application/UTheme.h"
#include "framework/core/LHandleStream.h"
#include "framework/win32/LMovieController.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWindowThemeAttachment.h"
#include "framework/win32/UQuickTimeChecks.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinMessageBox.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestRootView.h"
#include "support/TestSupport.h"

namespace {

// A view that stands for a window: the root of its own tree. Counts its erases.
class WindowView : public LView {
 public:
  // Answering with itself makes the view its own owner window. With `window` false, it answers as
  // a plain LView.
  LView* GetOwnerWindow() override { return window ? this : LView::GetOwnerWindow(); }
  // The view counts erases instead of drawing, so tests can tell when an attachment erased the
  // frame.
  void EraseRect(const QDRect&) override { ++erased; }
  bool window = true;
  int erased = 0;
};

struct Themes : ::testing::Test {
  // Textures find their format by the extensions of the resource file.
  void SetUp() override {
    OpenTestResources();
    // Resetting the manager on both sides keeps themes loaded by one test out of the next.
    TThemeManager::Reset();
    OrvaneTest::TestEdition().SetUsesThemes(true);
  }
  void TearDown() override {
    SetThemeBackdrop(false);
    TThemeManager::Reset();
    // Teardown switches back to edition 'p', undoing the themed edition that SetUp chose.
    OrvaneTest::UseEdition('p');
  }
};

// A data folder whose themes folder holds the named themes, each with an empty description.
std::string MakeThemesFolder(std::initializer_list<const char*> names) {
  // The folder names and the description file name are resource strings, so this layout follows
  // the program's resources.
  const std::string data = OrvaneTest::MakeTempDir("data");
  const std::string themes = data + "/" + LStr255(kThemeNamesList, kThemeFolderItem).ToStdString() +
                             "/" + LStr255(kThemeNamesList, kThemesSubfolderItem).ToStdString();
  for (const char* name : names) {
    std::filesystem::create_directories(themes + "/" + name);
    LFile description(themes + "/" + name + "/" +
                      LStr255(kThemeNamesList, kThemeDescriptionItem).ToStdString());
    description.CreateEmptyFile();
  }
  // The data folder is set before LoadThemes, so LoadThemes finds the themes just made. The folder
  // path is returned so tests can put files into it.
  SetProgramDataFolder(data);
  TThemeManager::LoadThemes();
  return themes;
}

// The background kinds are set only without a backdrop. The attachment stays on a pane in every
// case, and on a window only when a backdrop and OpenGL are both on.
TEST_F(Themes, CreationGivesTheKindsAndAWindowDropsTheAttachment) {
  struct Case {
    const char* name;
    bool window, backdrop, openGL;
    bool kindsSet, stays;
  } cases[] = {
      {"window without backdrop", true, false, true, true, false},
      {"pane without backdrop", false, false, true, true, true},
      {"window with backdrop, OpenGL off", true, true, false, false, false},
      {"window with backdrop, OpenGL on", true, true, true, false, true},
      {"pane with backdrop", false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXApplication application;
    application.fStartingUp = false;  // a backdrop shows only after start-up
    SetThemeBackdrop(c.backdrop);
    application.fUseOpenGL = c.openGL;
    WindowView view;
    view.window = c.window;
    // 9 becomes the active kind and 10 the inactive kind.
    auto* attachment = new LWindowThemeAttachment(nullptr, 9, 10);
    view.Attach(attachment);
    // Completing creation is what runs the attachment and may take it off the view.
    view.CompleteCreation();
    EXPECT_EQ(view.GetActiveBackgroundKind(), c.kindsSet ? 9 : 0);
    EXPECT_EQ(view.GetInactiveBackgroundKind(), c.kindsSet ? 10 : 0);
    EXPECT_EQ(view.HasAttachment(attachment), c.stays);
    if (!c.stays) continue;
    EXPECT_EQ(attachment->GetPane(), &view);
    QDRect frame(0, 0, 30, 20);
    // A draw erases the frame once and answers true. A click also answers true.
    EXPECT_TRUE(view.RunAttachments(kAttachDraw, &frame));
    EXPECT_EQ(view.erased, 1);
    EXPECT_TRUE(view.RunAttachments(kAttachClick, nullptr));
  }
}

// The record holds a message, two flags and four 16-bit values. Only 9 and 10 become the kinds,
// yet all four are read.
TEST_F(Themes, RecordGivesTheKinds) {
  LHandleStream stream;
  stream.WriteInt32(kAttachAnyMessage);
  stream.WriteUInt8(1);  // host runs too
  stream.WriteUInt8(1);  // owned by the host
  for (UInt16 v : {9, 10, 77, 88}) stream.WriteUInt16(v);
  stream.Seek(0, kStreamFromStart);
  WindowView view;
  // While a default is set, an attachment made from a stream attaches itself to it. Clearing it at
  // once keeps later attachments off this view.
  SetDefaultAttachable(&view);
  auto* attachment = new LWindowThemeAttachment(&stream);
  SetDefaultAttachable(nullptr);
  EXPECT_TRUE(view.HasAttachment(attachment));
  // The message written was kAttachAnyMessage, but the attachment triggers on creation being done.
  EXPECT_EQ(attachment->GetTriggerMessage(), kAttachCreationDone);
  EXPECT_EQ(attachment->GetActiveKind(), 9);
  EXPECT_EQ(attachment->GetInactiveKind(), 10);
  EXPECT_EQ(stream.BytesLeft(), 0);
  view.CompleteCreation();
  EXPECT_EQ(view.GetActiveBackgroundKind(), 9);
  // Once creation is done, the kind is applied and the attachment is gone from the view.
  EXPECT_FALSE(view.HasAttachment(attachment));
}

TEST_F(Themes, PictureFollowsTheThemeAtTheNextDraw) {
  MakeThemesFolder({"First", "Second"});
  TXApplication application;
  TThemeManager::SelectTheme(0);
  WindowView view;
  view.window = false;
  // The texture attachment starts with theme 0 and active kind 51.
  auto* attachment = new TPaneThemeAttachmentTexture(&view, LStr255("panel.png"));
  view.Attach(attachment);
  EXPECT_EQ(attachment->GetThemeIndex(), 0);
  EXPECT_EQ(attachment->GetActiveKind(), 51);
  std::string path;
  {
    LFile f;
    // The image file is looked for as "panel.png" in the selected theme's folder.
    attachment->GetPicture().GetImageFile(f);
    f.GetPath(path);
  }
  const std::string first = *TThemeManager::GetTheme(0)->fFolder.GetPathPtr();
  EXPECT_EQ(path, first + "/panel.png");

  // Selecting another theme changes nothing by itself; the next draw moves the picture to theme
  // 1's folder.
  TThemeManager::SelectTheme(1);
  QDRect frame(0, 0, 40, 40);
  EXPECT_TRUE(view.RunAttachments(kAttachDraw, &frame));
  EXPECT_EQ(attachment->GetThemeIndex(), 1);
  {
    LFile f;
    attachment->GetPicture().GetImageFile(f);
    f.GetPath(path);
  }
  EXPECT_EQ(path, *TThemeManager::GetTheme(1)->fFolder.GetPathPtr() + "/panel.png");
  EXPECT_EQ(view.erased, 1);  // without its picture the pane's frame is erased

  // Creation is nothing special to it: the kinds stay the pane's own.
  EXPECT_TRUE(view.RunAttachments(kAttachCreationDone, &view));
  EXPECT_EQ(view.GetActiveBackgroundKind(), 0);
  // Loading with an empty name answers the same as whether the picture is loaded.
  EXPECT_TRUE(attachment->LoadPicture(LStr255()) == attachment->GetPicture().IsLoaded());
}

TEST_F(Themes, PictureOfTheThemeIsDrawnAtTheFramesTopLeft) {
  MakeThemesFolder({"Red", "Bare"});
  // Only the first theme, "Red", gets the 12 x 8 image.
  QImage image(12, 8, QImage::Format_ARGB32);
  image.fill(Qt::red);
  const std::string red = *TThemeManager::GetTheme(0)->fFolder.GetPathPtr();
  ASSERT_TRUE(image.save(QString::fromStdString(red + "/strip.png")));
  TXApplication application;
  TThemeManager::SelectTheme(0);
  WindowView view;
  view.window = false;
  auto* attachment = new TPaneThemeAttachmentTexture(&view, LStr255("strip.png"));
  view.Attach(attachment);
  ASSERT_TRUE(attachment->GetPicture().IsLoaded());
  // The picture is drawn at the frame's top-left at its own size: 5 + 12 = 17 and 7 + 8 = 15.
  QDRect frame(5, 7, 45, 37);
  EXPECT_TRUE(view.RunAttachments(kAttachDraw, &frame));
  ASSERT_EQ(attachment->GetPicture().GetDraws().size(), 1u);
  const FRect drawn = attachment->GetPicture().GetDraws()[0].destination;
  EXPECT_EQ(drawn.left, 5);
  EXPECT_EQ(drawn.top, 7);
  EXPECT_EQ(drawn.right, 17);
  EXPECT_EQ(drawn.bottom, 15);
  // The rest of the frame is erased first: what was drawn there before does not show.
  EXPECT_EQ(view.erased, 1);
  // A picture as large as the frame is all it needs.
  QDRect small(5, 7, 17, 15);
  // This frame is exactly the picture's size, so the erase count stays at 1.
  EXPECT_TRUE(view.RunAttachments(kAttachDraw, &small));
  EXPECT_EQ(view.erased, 1);

  // A theme without the picture: nothing is drawn, the frame is erased, the pane still draws.
  TThemeManager::SelectTheme(1);
  EXPECT_TRUE(view.RunAttachments(kAttachDraw, &frame));
  EXPECT_FALSE(attachment->GetPicture().IsLoaded());
  EXPECT_EQ(attachment->GetPicture().GetDraws().size(), 2u);
  EXPECT_EQ(view.erased, 2);
  // Clearing the program data folder keeps this test's temporary folder from later tests.
  SetProgramDataFolder("");
}

TEST(MoviePane, ControllerGetsItsBoundsMovieDrawsAndEvents) {
  SPaneRecord record;
  record.width = 160;
  record.height = 120;
  record.visible = true;
  // The movie is 64 x 48, and its box starts offset from the origin.
  Movie movie = NewMovieOfSize(64, 48);
  const Rect offset = {20, 10, 68, 74};
  SetMovieBox(movie, &offset);
  {
    LMovieController pane(record, movie);
    Rect box;
    // Making the pane moves the box to the origin at its size, sets the movie's world to the
    // pane's port and sizes the controller to the pane's 160 x 120.
    GetMovieBox(movie, &box);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 48);
    EXPECT_EQ(box.right, 64);
    EXPECT_EQ(GetMovieGWorld(movie), pane.GetPort());
    const Rect bounds = PlatformControllerBounds(pane.GetController());
    EXPECT_EQ(bounds.bottom - bounds.top, 120);
    EXPECT_EQ(bounds.right - bounds.left, 160);
    EXPECT_EQ(pane.GetTimerInterval(), 0.1);
    pane.OnDraw();
    pane.OnTick(SEventRecord());
    // Construction, OnDraw and OnTick must send exactly these requests, in this order.
    EXPECT_EQ(PlatformControllerRequests(pane.GetController()),
              (std::vector<SInt16>{mcActionSetBounds, mcActionSetMovie, mcActionDraw,
                                   mcActionIsPlayerEvent}));
  }
  DisposeMovie(movie);  // the movie outlives its pane
}

struct MediaChecks : ::testing::Test {
  void SetUp() override {
    // The program resource file in the test data must open with a positive reference number.
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_GT(fRef, 0);
    // The handler records each box as "caption: text" and checks that it has no owner and an error
    // icon. Answering IDOK stands for the user's press.
    PlatformSetMessageBoxHandler(
        [this](HWND owner, const char* text, const char* caption, UINT type) {
          boxes.push_back(std::string(caption) + ": " + text);
          EXPECT_EQ(owner, nullptr);
          EXPECT_EQ(type, MB_ICONERROR);
          return IDOK;
        });
  }
  void TearDown() override {
    PlatformSetMessageBoxHandler(nullptr);
    // Teardown sets the answer back to the value that reads as 7.0, so later tests see a usable
    // version.
    PlatformSetQuickTimeVersion(0x07000000);
    CloseResFile(fRef);
  }
  SInt16 fRef = -1;
  std::vector<std::string> boxes;
};

TEST_F(MediaChecks, VersionsBelowSevenAreRefusedWithABox) {
  struct Case {
    SInt32 answer;
    double version;  // 0: the query fails
    bool usable;
  } cases[] = {
      {0x07000000, 7.0, true},
      {0x07600000, 7.6, true},
      {0x06500000, 6.5, false},
      {0, 0, false},
  };
  std::string refused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    PlatformSetQuickTimeVersion(c.answer);
    boxes.clear();
    double version = 0;
    EXPECT_EQ(GetQuickTimeVersion(version), c.version != 0);
    if (c.version != 0) {
      // The version read is expected one millionth above the table's value, within 1e-9.
      EXPECT_NEAR(version, c.version + 0.000001, 1e-9);
    }
    InitQuickTimeCheck();
    EXPECT_EQ(IsQuickTimeUsable(), c.usable);
    // A box appears only when the version was read and is too low. A failed query refuses without
    // a box.
    EXPECT_EQ(boxes.size(), c.version != 0 && !c.usable ? 1u : 0u);
    if (c.answer == 0x06500000 && !boxes.empty()) refused = boxes[0];
  }
  EXPECT_EQ(refused,
            "QuickTime Update Needed: Orvane needs QuickTime 7.0 or later. The installed version "
            "is 6.5.");
}

}  // namespace
