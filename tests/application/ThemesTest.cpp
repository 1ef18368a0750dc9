// Themes: loading the theme folders, the Themes menu, the theme at start-up and on switching,
// the tint, saving the descriptions, and the fallback without any theme; the interface texture
// set and the disclosure triangles.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "application/RunApplication.h"
#include "application/TOrvaneDoc.h"
#include "application/TSkyWindow.h"
#include "application/TThemeManager.h"
#include "application/TXApplication.h"
#include "application/UDisclosureTriangle.h"
#include "application/UTheme.h"
#include "framework/core/TFileFinder.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UDisclosureTriangle.h"
#include "layers/UOptionsRegistry.h"
#include "graphics/TUITexture.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "plugins/UPlugins.h"
#include "support/NativeRootView.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestRootView.h"
#include "support/TestSupport.h"
#include "utilities/TValueList.h"
#include "widgets/TToolbarView.h"

namespace {

// Reads one item of a resource string list from the opened test resources as a std::string; the
// folder, subfolder, description and texture file names are all built from it, so the tests follow
// the resource strings.
std::string Text(SInt16 list, SInt16 item) {
  return LStr255(list, item).ToStdString();
}

// Each test gets a fresh temporary program data folder holding the themes subfolder (two resource
// string items joined under it) and an edition that uses themes; TearDown puts back the test data
// folder and edition 'p'.
struct Themes : ::testing::Test {
  void SetUp() override {
    OpenTestResources();
    // Reset comes before the data folder changes, so no theme, current index or load count from an
    // earlier test is carried in.
    TThemeManager::Reset();
    data = OrvaneTest::MakeTempDir("themes");
    folder = data + "/" + Text(kThemeNamesList, kThemeFolderItem) + "/" +
             Text(kThemeNamesList, kThemesSubfolderItem);
    std::filesystem::create_directories(folder);
    // Theme loading looks under the program data folder, so this points it at the empty temporary
    // tree.
    SetProgramDataFolder(data);
    OrvaneTest::TestEdition().SetUsesThemes(true);
  }
  void TearDown() override {
    TThemeManager::Reset();
    SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
    OrvaneTest::UseEdition('p');
    // perm_options::add only adds the owner bits to whatever the folder already has.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }
  // A theme folder named by its index ("Theme 03"), its id and name set.
  std::string AddTheme(int n, bool tint = false) {
    // Pads to two digits: n = 3 gives "Theme 03" and n = 12 gives "Theme 12".
    const std::string name = std::string("Theme ") + (n < 10 ? "0" : "") + std::to_string(n);
    const std::string path = folder + "/" + name;
    std::filesystem::create_directories(path);
    TTheme theme;
    theme.fID = SInt16(n);
    theme.fName = LStr255(name.c_str());
    theme.fTintTextures = tint;
    // A field that nothing in the tests changes, so the read-back test can check that a save keeps
    // it.
    theme.fBackdropTextColour = QDColour(0xFFFF, 0, 0);
    TValueList list;
    theme.WriteToValueList(list);
    // SaveToFile answers 0 on success; the file name is the description item, which LoadThemes
    // needs in order to count the folder as a theme.
    EXPECT_EQ(list.SaveToFile(LFile(path + "/" + Text(kThemeNamesList, kThemeDescriptionItem))), 0);
    return path;
  }
  std::string data, folder;
};

// The setting is a zero-based index clamped to the loaded themes: with 3 themes, 5, 3 and -1 all
// give index 2, while 1 and 0 are kept. A second StartupThemes loads no textures again.
TEST_F(Themes, SettingBeyondTheCountOrNegativeChoosesTheLast) {
  for (int n = 1; n <= 3; ++n) AddTheme(n);
  const struct {
    SInt16 setting;
    SInt32 index;
  } cases[] = {{5, 2}, {-1, 2}, {3, 2}, {1, 1}, {0, 0}};
  for (const auto& c : cases) {
    // Reset each case so the current index and texture load count start from zero.
    TThemeManager::Reset();
    TXApplication application;
    // StartupThemes takes the index from the live application's preferences, so the application
    // must exist and be set before it is called.
    application.fPreferences.fThemeIndex = c.setting;
    TThemeManager::LoadThemes();
    ASSERT_EQ(TThemeManager::GetThemeCount(), 3);
    TThemeManager::StartupThemes();
    EXPECT_EQ(TThemeManager::GetCurrentIndex(), c.index) << c.setting;
    EXPECT_EQ(TThemeManager::GetTextureLoadCount(), 1);
    TThemeManager::StartupThemes();  // once only
    EXPECT_EQ(TThemeManager::GetTextureLoadCount(), 1);
  }
}

// A subfolder without a description file is not counted. GetTheme answers nullptr for an index
// equal to the count and for a negative one. With an edition that does not use themes, only one
// theme is loaded even though two folders exist.
TEST_F(Themes, FolderWithoutDescriptionAndEditionWithoutThemes) {
  AddTheme(1);
  AddTheme(2);
  std::filesystem::create_directories(folder + "/Not a theme");
  TThemeManager::LoadThemes();
  EXPECT_EQ(TThemeManager::GetThemeCount(), 2);
  EXPECT_EQ(TThemeManager::GetTheme(2), nullptr);
  EXPECT_EQ(TThemeManager::GetTheme(-1), nullptr);

  TThemeManager::Reset();
  OrvaneTest::TestEdition().SetUsesThemes(false);
  TThemeManager::LoadThemes();
  EXPECT_EQ(TThemeManager::GetThemeCount(), 1);
}

// With twelve themes the menu holds eleven items. Item i carries command kFirstThemeCommand + i -
// 1 and the name of theme i - 1, and the placeholder item does not remain.
TEST_F(Themes, TwelveFoldersGiveElevenMenuItems) {
  for (int n = 1; n <= 12; ++n) AddTheme(n);
  ResetMenuIdCounter();
  LMenuBar bar(0);
  HMENU handle = CreatePopupMenu();
  AppendMenuA(handle, MF_STRING, 1, "Placeholder");
  auto* menu = new LMenu(handle, nullptr, 0);
  bar.InstallMenu(menu);
  // BuildThemesMenu fills the menu named by gThemeMenuID. The global is pointed at this menu and
  // restored before the ASSERT, so an early return cannot leave it changed.
  const SInt16 saved = gThemeMenuID;
  gThemeMenuID = menu->GetMenuID();
  TThemeManager::BuildThemesMenu(true);
  gThemeMenuID = saved;
  ASSERT_EQ(menu->GetItemCount(), 11);
  for (SInt16 i = 1; i <= 11; ++i) {
    EXPECT_EQ(menu->CommandAtIndex(i), kFirstThemeCommand + i - 1);
    LStr255 text;
    menu->GetItemText(i, text);
    EXPECT_EQ(text.ToStdString(), TThemeManager::GetTheme(i - 1)->fName.ToStdString());
  }
}

// Selecting the current theme loads no textures. Another index reloads them once and becomes
// current. After that, MakeThemeFile resolves a file name inside the new theme's folder.
TEST_F(Themes, ChoosingTheCurrentThemeReloadsNothingAndAnotherReloads) {
  AddTheme(1);
  AddTheme(2);
  TXApplication application;
  application.fPreferences.fThemeIndex = 0;
  TThemeManager::LoadThemes();
  TThemeManager::StartupThemes();
  EXPECT_EQ(TThemeManager::GetTextureLoadCount(), 1);
  TThemeManager::SelectTheme(0);
  EXPECT_EQ(TThemeManager::GetTextureLoadCount(), 1);
  TThemeManager::SelectTheme(1);
  EXPECT_EQ(TThemeManager::GetTextureLoadCount(), 2);
  EXPECT_EQ(GetCurrentThemeIndex(), 1);
  LFile file;
  MakeThemeFile(LStr255("x.png"), file);
  EXPECT_EQ(*file.GetPathPtr(), *TThemeManager::GetTheme(1)->fFolder.GetPathPtr() + "/x.png");
}

// Runs once without tint and once with it. With tint on, texture 17's white (255) pixel becomes
// (1, 0, 0) and its grey 153 pixel becomes (0.6, 0, 0). The dark 51 pixel keeps 0.2 green, and
// texture 27 stays white in both runs.
TEST_F(Themes, TintTurnsBrightPixelsToTheColourAtTheirBrightness) {
  NativeRootView root(40, 40, false);  // interface textures live in the drawing layer's sections
  root.PrepareDrawing(&root);
  for (bool tint : {false, true}) {
    TThemeManager::Reset();
    // The folder is emptied each round, so theme 1 holds only this round's description and images.
    std::filesystem::remove_all(folder);
    const std::string path = AddTheme(1, tint);
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(255, 255, 255));  // bright: tinted
    image.setPixelColor(1, 0, QColor(153, 153, 153));  // brightness 0.6: tinted at 0.6
    image.setPixelColor(2, 0, QColor(51, 51, 51));     // dark: kept
    image.setPixelColor(3, 0, QColor(255, 255, 255));
    for (SInt16 number : {17, 27})  // a tinted strip and one never tinted
      ASSERT_TRUE(image.save(QString::fromStdString(
          path + "/" + Text(kThemeNamesList, TThemeManager::TextureItem(number)))));
    TXApplication application;
    application.fPreferences.fThemeIndex = 0;
    // No LoadThemes precedes this call, yet theme 1's textures are found, so start-up here also
    // reads the theme folders.
    TThemeManager::StartupThemes();
    LStr255 name;
    TUITexture* digits = GetThemeTexture(17, name);
    TUITexture* tools = GetThemeTexture(27, name);
    ASSERT_TRUE(digits && tools);
    const FColour white = digits->GetPixelColour(0, 0), mid = digits->GetPixelColour(1, 0);
    const FColour dark = digits->GetPixelColour(2, 0), untinted = tools->GetPixelColour(0, 0);
    SCOPED_TRACE(tint);
    EXPECT_NEAR(white.green, tint ? 0 : 1, 0.01);
    EXPECT_NEAR(white.red, 1, 0.01);
    EXPECT_NEAR(mid.red, 0.6, 0.01);
    EXPECT_NEAR(mid.green, tint ? 0 : 0.6, 0.01);
    EXPECT_NEAR(dark.green, 0.2, 0.01);
    EXPECT_NEAR(untinted.green, 1, 0.01);
  }
}

// SaveThemes writes the current theme's backdrop and colours into its description file, and a
// fresh load reads them back. The list colour lands in fColours[2], and the backdrop text colour
// set by AddTheme survives.
TEST_F(Themes, DescriptionSavedAndReadBackAndAReadOnlyOneSkipped) {
  AddTheme(1);
  TThemeManager::LoadThemes();
  TThemeManager::StartupThemes();
  TXApplication application;  // backdrop answers only after start-up
  SetThemeBackdrop(true);
  SetThemeBackgroundColour(QDColour(1, 2, 3));
  SetThemeListColour(QDColour(4, 5, 6));
  // 0 from SaveThemes means every description was written.
  EXPECT_EQ(TThemeManager::SaveThemes(), 0);
  TThemeManager::Reset();
  TThemeManager::LoadThemes();
  ASSERT_EQ(TThemeManager::GetThemeCount(), 1);
  const TTheme& read = *TThemeManager::GetTheme(0);
  EXPECT_EQ(read.fID, 1);
  EXPECT_EQ(read.fName.ToStdString(), "Theme 01");
  EXPECT_TRUE(read.fBackdrop);
  EXPECT_EQ(read.fBackgroundColour, QDColour(1, 2, 3));
  EXPECT_EQ(read.fColours[2], QDColour(4, 5, 6));
  EXPECT_EQ(read.fBackdropTextColour, QDColour(0xFFFF, 0, 0));

  // An installation's read-only theme keeps its file; the save goes on.
  const std::string theme = folder + "/Theme 01";
  std::filesystem::permissions(theme, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec);
  // The access check skips the expectation when the permission change did not take effect and the
  // folder stays writable. Otherwise SaveThemes reports 1 instead of stopping.
  if (access(theme.c_str(), W_OK) != 0) EXPECT_EQ(TThemeManager::SaveThemes(), 1);
  std::filesystem::permissions(theme, std::filesystem::perms::owner_all);
}

// With no theme folders there are 0 themes and the current index is -1. Texture 12 is missing but
// its name comes back as names-list item 63. There is no backdrop and the background is white.
// Selecting -1, shutting down and saving all go through, with the save answering 0.
TEST_F(Themes, EmptyThemesFolderStartsWithTheFallback) {
  TXApplication application;
  TThemeManager::BuildThemesMenu(true);
  TThemeManager::StartupThemes();
  EXPECT_EQ(TThemeManager::GetThemeCount(), 0);
  EXPECT_EQ(GetCurrentThemeIndex(), -1);
  LStr255 name;
  EXPECT_EQ(GetThemeTexture(12, name), nullptr);
  EXPECT_EQ(name.ToStdString(), Text(kThemeNamesList, 63));
  EXPECT_EQ(GetThemeTexture(1, name), nullptr);  // no texture has that number
  EXPECT_FALSE(ThemeHasBackdrop());
  QDColour background;
  GetThemeBackgroundColour(background);
  EXPECT_EQ(background, QDColour(0xFFFF, 0xFFFF, 0xFFFF));
  TThemeManager::SelectTheme(-1);
  TThemeManager::ShutDownThemes();
  EXPECT_EQ(TThemeManager::SaveThemes(), 0);
}

// Sky documents over the themes of the temporary folder (loaded first; the documents then read
// the test data folder).
struct ThemedDocuments : Themes {
  // The themes are loaded while the temporary folder is still the data folder. Only then does the
  // data folder switch to the test data for the platform, window classes and documents. The theme
  // index is set just before StartupThemes.
  void Open(int documents) {
    TThemeManager::LoadThemes();
    SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
    PlatformInitialize(0, nullptr);
    TFileFinder::Init();
    InitializeOnce();
    RegisterFrameWindowClasses(nullptr);
    RegisterWindowClasses();
    RegisterSkyWindowClasses();
    OrvaneTest::UseEdition('p');
    application = std::make_unique<TXApplication>();
    application->PrepareToRun();
    SetOptionsRegistryExists(true);
    UPlugins::SetManagerExists(true);
    application->fPreferences.fThemeIndex = 0;
    TThemeManager::StartupThemes();
    // The documents are not kept here; they are reached through GetOpenDocuments and deleted in
    // TearDown.
    for (int i = 0; i < documents; ++i) new TOrvaneDoc(application.get());
  }
  void TearDown() override {
    if (application) {
      application->SetQuitRequested(true);  // closing the last document quits no further
      while (!TOrvaneDoc::GetOpenDocuments().empty()) delete TOrvaneDoc::GetOpenDocuments().back();
      application.reset();
    }
    SetOptionsRegistryExists(false);
    UPlugins::SetManagerExists(false);
    Themes::TearDown();
  }
  std::unique_ptr<TXApplication> application;
};

// After ValidateRect clears each window's update region, selecting the current theme leaves both
// windows clean. Switching to theme 1 gives both a non-empty update region, which GetUpdateRect
// reports as true.
TEST_F(ThemedDocuments, SwitchingRedrawsEveryDocumentWindow) {
  AddTheme(1);
  AddTheme(2);
  Open(2);
  const std::vector<TOrvaneDoc*> documents = TOrvaneDoc::GetOpenDocuments();
  ASSERT_EQ(documents.size(), 2u);
  // Drawn and clean, then a theme change leaves every window with something to draw.
  const auto dirty = [&] {
    std::vector<bool> result;
    for (TOrvaneDoc* document : documents) {
      RECT update{};
      result.push_back(GetUpdateRect(document->GetWindow()->GetWindowHandle(), &update, FALSE));
    }
    return result;
  };
  for (TOrvaneDoc* document : documents)
    ValidateRect(document->GetWindow()->GetWindowHandle(), nullptr);
  TThemeManager::SelectTheme(0);
  EXPECT_EQ(dirty(), std::vector<bool>({false, false}));
  TThemeManager::SelectTheme(1);
  EXPECT_EQ(dirty(), std::vector<bool>({true, true}));
}

// Without any theme the sky window's read-outs are light boxes with dark menu arrows, drawn in
// the window itself.
TEST_F(ThemedDocuments, TheFallbackDrawsTheReadoutsMenuArrowsInTheWindow) {
  Open(1);
  LWindow* window = TOrvaneDoc::GetOpenDocuments().front()->GetWindow();
  window->ShowPane();
  // The three read-outs are found by pane id, and each must exist inside the window.
  for (FourCharCode id : {FourCharCode('EleS'), FourCharCode('fovD'), FourCharCode('gazD')}) {
    LPane* readout = window->FindPaneWithIdInside(id);
    ASSERT_NE(readout, nullptr);
    // The native window the read-out draws in, and the read-out's frame in it.
    QWidget* widget = PlatformWidget(readout->GetPortWindowHandle());
    ASSERT_NE(widget, nullptr);
    // The image is grabbed from the native widget, so it shows what was drawn in the window
    // itself; setting ORVANE_SCREENSHOTS keeps a copy in that folder.
    const QImage shot = widget->grab().toImage();
    if (const char* keep = std::getenv("ORVANE_SCREENSHOTS"))
      shot.save(QString(keep) + "/sky-toolbar-fallback.png");
    QDRect frame;
    readout->GetPortFrameRect(frame);
    // The arrow's top row: 10 dark pixels from 16 before the box's right end, on the light box,
    // somewhere in the toolbar's band under the button bar.
    bool found = false;
    for (int y = 0; y < 100 && !found; ++y) {
      // A row counts when the pixel 3 to the right of the frame's left edge is light (lightness
      // over 200) and all ten pixels from right - 16 to right - 7 are dark (under 120).
      bool dark = shot.pixelColor(frame.left + 3, y).lightness() > 200;
      for (int x = frame.right - 16; x < frame.right - 6 && dark; ++x)
        dark = shot.pixelColor(x, y).lightness() < 120;
      found = dark;
    }
    EXPECT_TRUE(found) << std::string(reinterpret_cast<const char*>(&id), 4);
  }
}

// The sky window's toolbar slides out with the content view as its partner and back again,
// animated or in one step, leaving both exactly where they were.
TEST_F(ThemedDocuments, TheSkyWindowsToolbarSlidesWithTheContentView) {
  // For both values of fGraphPaneSwitch, hiding the toolbar moves the content view up by the
  // toolbar's height and makes it that much taller. Showing it again restores the toolbar's place
  // and the content's place and height.
  Open(1);
  LWindow* window = TOrvaneDoc::GetOpenDocuments().front()->GetWindow();
  auto* toolbar = dynamic_cast<TToolbarView*>(window->FindPaneWithIdInside('TolB'));
  LPane* content = window->FindPaneWithIdInside(100);
  ASSERT_TRUE(toolbar && content);
  const SPoint32 bar = toolbar->GetFrameLocation(), place = content->GetFrameLocation();
  const SInt16 height = content->GetPaneSize().height, step = toolbar->GetPaneSize().height;
  for (bool animate : {true, false}) {
    application->fPreferences.fGraphPaneSwitch = animate;
    toolbar->ToggleShown();
    EXPECT_FALSE(toolbar->IsShown());
    EXPECT_EQ(content->GetFrameLocation().v, place.v - step);
    EXPECT_EQ(content->GetPaneSize().height, height + step);
    toolbar->ToggleShown();
    EXPECT_TRUE(toolbar->IsShown());
    EXPECT_EQ(toolbar->GetFrameLocation().v, bar.v);
    EXPECT_EQ(content->GetFrameLocation().v, place.v);
    EXPECT_EQ(content->GetPaneSize().height, height);
  }
}

// The test data folder's own theme loads every texture number listed (0 and 3 to 28). Night vision
// changes the field colour to one whose red is more than four times its green. Reset at the end
// because this test has no fixture to clear the manager.
TEST(FactoryTheme, ShipsWithTheDataFolderWithAllItsImages) {
  OpenTestResources();
  TThemeManager::Reset();
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  TXApplication application;
  NativeRootView root(40, 40, false);
  root.PrepareDrawing(&root);
  TThemeManager::StartupThemes();
  ASSERT_GE(TThemeManager::GetThemeCount(), 1);
  for (SInt16 number : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                        22, 23, 24, 25, 26, 27, 28}) {
    LStr255 name;
    EXPECT_NE(GetThemeTexture(number, name), nullptr) << number << " " << name.ToStdString();
  }
  // Night vision gives the red variants.
  const QDColour normal = GetThemeFieldColour();
  TXApplication::EnterNightVision();
  const QDColour red = GetThemeFieldColour();
  TXApplication::LeaveNightVision(false);
  EXPECT_NE(normal, red);
  EXPECT_GT(red.red, 4 * red.green);
  TThemeManager::Reset();
}

// The disclosure triangles ----------------------------------------------------------------

// The Moon's phase pictures of the interface texture set: all 29 loaded on the first call from
// the data folder, a missing one left empty, no texture outside 0 to 28.
TEST(InterfaceTextures, LoadOnceAndAMissingPictureStaysEmpty) {
  OpenTestResources();
  NativeRootView root(40, 40, false);  // interface textures live in the drawing layer's sections
  root.PrepareDrawing(&root);
  const std::string data = OrvaneTest::MakeTempDir("moon");
  // The folder and file names are string items of list 10040. The file built from item 3 plus
  // "5.png" belongs to texture index 4, which is the one expected unloaded below.
  const std::string from = std::string(ORVANE_TEST_DATA_DIR) + "/" + Text(10040, 4);
  const std::string to = data + "/" + Text(10040, 4);
  std::filesystem::copy(from, to);
  std::filesystem::remove(to + "/" + Text(10040, 3) + "5.png");
  SetProgramDataFolder(data);
  // Indices below 0 or at kUITextureCount and above answer nullptr.
  EXPECT_EQ(GetUITexture(-1), nullptr);
  EXPECT_EQ(GetUITexture(kUITextureCount), nullptr);
  for (SInt16 i = 0; i < kUITextureCount; ++i) {
    TUITexture* texture = GetUITexture(i);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->IsLoaded(), i != 4) << i;
  }
  // Later calls read nothing again: the pictures may go, the textures stay.
  std::filesystem::remove_all(to);
  EXPECT_TRUE(GetUITexture(0)->IsLoaded());
  VPoint size;
  EXPECT_TRUE(GetUITexture(28)->GetImageSize(size));
  EXPECT_GT(size.h, 0);
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
}

// Draws in a 100 by 60 native root view made active in SetUp. TearDown ends any scripted pointer
// path, including one a tracking call did not consume.
struct Triangles : ::testing::Test {
  void SetUp() override {
    OpenTestResources();
    SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
    root.CompleteCreation();
    root.ActivatePane();
  }
  void TearDown() override { PlatformEndPointerScript(); }
  QImage Drawn(bool open, bool pressed) {
    // DrawAll repaints the root first, so each triangle is drawn on the same background. The
    // copied 12 by 12 region at (10, 10) is exactly kBox.
    root.DrawAll();
    root.PrepareDrawing(&root);
    DrawDisclosureTriangle(kBox, open, pressed, 0, &root);
    return root.Buffer().copy(10, 10, 12, 12);
  }
  // Scripted presses in the root's coordinates; released at the last.
  void Script(std::vector<std::pair<SInt16, SInt16>> at) {
    std::vector<std::pair<POINT, UINT>> steps;
    for (size_t i = 0; i < at.size(); ++i) {
      QDPoint p(at[i].first, at[i].second);
      root.PortToGlobal(p);
      // Every step holds the left button except the last, which reports no button and so acts as
      // the release.
      steps.push_back({POINT{p.h, p.v}, i + 1 == at.size() ? 0u : UINT(MK_LBUTTON)});
    }
    PlatformScriptPointerPath(steps);
  }
  const QDRect kBox{10, 10, 22, 22};
  NativeRootView root{100, 60, false};
};

// All four open and pressed states draw differently, and drawing the same state twice gives the
// same pixels.
TEST_F(Triangles, OpenClosedAndPressedLookDifferent) {
  const QImage closed = Drawn(false, false), open = Drawn(true, false);
  const QImage closedPressed = Drawn(false, true), openPressed = Drawn(true, true);
  EXPECT_NE(closed, open);
  EXPECT_NE(closed, closedPressed);
  EXPECT_NE(open, openPressed);
  EXPECT_NE(closedPressed, openPressed);
  EXPECT_EQ(closed, Drawn(false, false));
}

TEST_F(Triangles, TrackingAnswersWhereTheButtonWasReleased) {
  // A click that starts outside is not tracked at all.
  Script({{50, 50}, {15, 15}});
  // The start point (50, 50) lies outside kBox, so tracking answers false.
  EXPECT_FALSE(TrackDisclosureTriangle(kBox, QDPoint(50, 50), false, &root, 0));
  // Out and back in before the release.
  Script({{15, 15}, {60, 40}, {61, 40}, {15, 16}, {15, 16}});
  // The pointer leaves for (60, 40) and comes back to (15, 16), where it is released, so the
  // answer is true.
  EXPECT_TRUE(TrackDisclosureTriangle(kBox, QDPoint(15, 15), false, &root, 0));
  // Released outside.
  Script({{15, 15}, {60, 40}, {60, 40}});
  EXPECT_FALSE(TrackDisclosureTriangle(kBox, QDPoint(15, 15), false, &root, 0));
}

}  // namespace
