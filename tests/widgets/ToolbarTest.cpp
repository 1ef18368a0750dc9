// The scene toolbar and its read-outs: built from the toolbar test layout, tied to a scene,
// their texts, clicks, messages and the slide; the field-of-view units.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "application/TProduct.h"
#include "application/TThemeManager.h"
#include "application/TXApplication.h"
#include "application/UTheme.h"
#include "framework/core/LCommander.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LStaticText.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"
#include "framework/win32/UControlClasses.h"
#include "framework/win32/UPaneClasses.h"
#include "layers/TSituation.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "support/NativeRootView.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestProjector.h"
#include "support/TestRootView.h"
#include "support/TestSelection.h"
#include "support/TestSupport.h"
#include "utilities/CivilDateTime.h"
#include "time/TFlowingTime.h"
#include "time/TLocation.h"
#include "utilities/TValueList.h"
#include "utilities/UFormatAngles.h"
#include "widgets/TFOVDisplay.h"
#include "widgets/TGazeDirectionDisplay.h"
#include "widgets/TLocationDisplay.h"
#include "widgets/TQXToolbarView.h"
#include "widgets/TUnit.h"
#include "widgets/TUnitDialog.h"
#include "widgets/UToolbarClasses.h"

namespace {

// Radians in one degree. The projector's field width is divided by this to give the degrees that
// MagnificationForField takes.
constexpr double kDegree = M_PI / 180;

// Every call sets up the resources and the data folder again, because a test may point the data
// folder elsewhere. The static flag makes the pane, control and toolbar class registrations run
// only on the first call in the process.
void Prepare() {
  OpenTestResources();
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  InitDataFolder();
  static bool registered = false;
  if (!registered) {
    RegisterPaneClasses();
    RegisterControlClasses();
    RegisterToolbarClasses();
    registered = true;
  }
}

// A scene that is also a commander and a listener, as the sky scene is, recording both.
class RecordingScene : public TScene, public LCommander, public LListener {
 public:
  // A null superior keeps the scene out of any command chain. HandleCommand returns true, so it
  // claims every command it records.
  RecordingScene() : LCommander(nullptr) {}
  bool HandleCommand(SInt32 command, void*) override {
    commands.push_back(command);
    return true;
  }
  // Only the message number is kept, so tests can compare the list with the numbers they expect.
  void OnMessage(const TMessage& message) override { messages.push_back(message.GetMessageNumber()); }
  std::vector<SInt32> commands, messages;
};

// A read-out that counts the menus it would open.
template <class T>
class Counting : public T {
 public:
  using T::T;
  // Counts OpenMenu calls. A click that passes all of the read-out's checks adds one here instead
  // of showing a pop-up.
  int menus = 0;

 protected:
  void OpenMenu() override { ++menus; }
};

// The Sun with fixed rise, transit and set, or a failure.
class StubSun : public TTestSelection {
 public:
  // Always writes the three fields to the out-parameters and returns answer. A non-zero answer is
  // the failure case that the sun-events test expects to leave the time alone.
  SInt32 ComputeRiseTransitSet(TSituation*, double& r, double& t, double& s, double, bool) override {
    r = rise, t = transit, s = set;
    return answer;
  }
  double rise = 0, transit = 0, set = 0;
  SInt32 answer = 0;
};

// Builds the window from layout 9900 inside a 940×400 root and finds the toolbar 'TolB'. It also
// prepares a 400×300 scene with the fixture's situation and projector. Each test attaches the
// scene to the toolbar itself.
struct ToolbarFixture : ::testing::Test {
  void SetUp() override {
    Prepare();
    // Reset followed by StartupThemes loads the theme set afresh, so a theme change left by an
    // earlier test does not carry over.
    TThemeManager::Reset();
    TThemeManager::StartupThemes();
    root = std::make_unique<NativeRootView>(940, 400, false);
    // The cast is null if the layout's top pane is not a view, and the ASSERT then stops the test.
    window = dynamic_cast<LView*>(BuildPaneFromPPob(9900, root.get(), &chain));
    ASSERT_NE(window, nullptr);
    root->FinishHierarchy();
    toolbar = dynamic_cast<TQXToolbarView*>(window->FindPaneWithId('TolB'));
    ASSERT_NE(toolbar, nullptr);
    scene.SetViewFrameF(FRect(0, 0, 400, 300));
    scene.SetSituation(&situation);
    scene.SetProjector(&projector);
  }
  // Members are destroyed in reverse order, so scene goes before root. Detaching first keeps the
  // toolbar from holding a pointer to the destroyed scene. The Sun override and edition 'p' are
  // restored for later tests.
  void TearDown() override {
    if (toolbar) toolbar->SetScene(nullptr);
    SetSunSelectionForTests(nullptr);
    OrvaneTest::UseEdition('p');
  }
  TLocation* Location() { return situation.GetLocation(); }

  // The application lives as long as the fixture; tests change its preferences, such as night
  // vision and the pane-switch animation.
  TXApplication application;
  LCommander chain{nullptr};
  std::unique_ptr<NativeRootView> root;
  LView* window = nullptr;
  TQXToolbarView* toolbar = nullptr;
  TSituation situation{nullptr};
  TTestProjector projector{100};
  RecordingScene scene;
};

TEST_F(ToolbarFixture, LayoutGivesTheReadoutsAndTheSceneFillsThem) {
  auto* location = dynamic_cast<TLocationDisplay*>(window->FindPaneWithId('EleS'));
  auto* fov = dynamic_cast<TFOVDisplay*>(window->FindPaneWithId('fovD'));
  auto* gaze = dynamic_cast<TGazeDirectionDisplay*>(window->FindPaneWithId('gazD'));
  ASSERT_TRUE(location && fov && gaze);
  EXPECT_TRUE(location->HasMenu() && fov->HasMenu() && gaze->HasMenu());
  EXPECT_NE(toolbar->GetStatusPane(), nullptr);
  EXPECT_TRUE(toolbar->HasThemedBackground());
  // 'SkyV' names the pane that moves and resizes when the toolbar slides (see the slide test).
  EXPECT_EQ(toolbar->GetPartnerID(), FourCharCode('SkyV'));
  // Without a scene the read-outs stay empty.
  EXPECT_EQ(fov->GetText().GetLength(), 0);
  EXPECT_EQ(gaze->GetText().GetLength(), 0);

  // Attaching the scene gives it to the field-of-view and gaze read-outs and gives its situation
  // to the location read-out. It also registers the toolbar as a listener of that situation.
  toolbar->SetScene(&scene);
  EXPECT_EQ(fov->GetScene(), &scene);
  EXPECT_EQ(gaze->GetScene(), &scene);
  EXPECT_EQ(location->GetSituation(), &situation);
  LStr255 name;
  // The name check runs only when the situation has a location.
  if (Location()) {
    Location()->GetName(name, false);
    EXPECT_EQ(location->GetText().ToStdString(), name.ToStdString());
  }
  EXPECT_GT(fov->GetText().GetLength(), 0);
  EXPECT_GT(gaze->GetText().GetLength(), 0);
  EXPECT_TRUE(situation.HasListener(toolbar));
  // The read-outs draw in the factory theme.
  LStr255 box;
  // The texture's name is written to box and printed if the lookup returns null.
  EXPECT_NE(GetThemeTexture(12, box), nullptr) << box.ToStdString();
}

// The toolbar as the user sees it: in the factory theme, in night vision and without any theme
// (the fallback). The read-out boxes are dark in each; the pictures are kept for a look.
TEST_F(ToolbarFixture, DrawsInTheThemeInNightVisionAndWithoutThemes) {
  toolbar->SetScene(&scene);
  // ORVANE_SCREENSHOTS names a folder to keep the pictures in.
  const char* keep = std::getenv("ORVANE_SCREENSHOTS");
  const std::string folder = keep ? keep : OrvaneTest::MakeTempDir("toolbar");
  // The status text's strongest ink: the pixel that differs most from the toolbar behind it.
  QColor ink;
  // Draws the whole root and saves its top 100 rows. It samples the toolbar background at (930,
  // 32) and scans a 92×16 area of the status text for the pixel with the largest summed RGB
  // distance from it, storing that in ink. It returns a pixel inside the location read-out.
  auto shoot = [&](const char* name) {
    root->DrawAll();
    const QImage& image = root->Buffer();
    image.copy(0, 0, 940, 100).save(QString::fromStdString(folder + "/" + name + ".png"));
    const QColor behind = image.pixelColor(930, 28 + 4);
    int most = -1;
    for (int y = 28 + 11; y < 28 + 27; ++y)
      for (int x = 708; x < 800; ++x) {
        const QColor c = image.pixelColor(x, y);
        const int d = std::abs(c.red() - behind.red()) + std::abs(c.green() - behind.green()) +
                      std::abs(c.blue() - behind.blue());
        // most starts at -1, so the first pixel is taken even if it matches the background. The
        // strict comparison keeps the first of equally distant pixels.
        if (d > most) most = d, ink = c;
      }
    return image.pixelColor(100, 28 + 18);  // inside the location read-out
  };
  const QColor normal = shoot("normal");
  const QColor normalInk = ink;
  // The preference flag is set along with entering night vision and cleared after leaving it, so
  // later tests start in normal vision.
  application.fPreferences.fNightVision = true;
  TXApplication::EnterNightVision();
  const QColor night = shoot("night");
  const QColor nightInk = ink;
  TXApplication::LeaveNightVision(false);
  application.fPreferences.fNightVision = false;
  // An empty temporary folder as the data folder leaves the theme manager no themes to load, which
  // gives the fallback drawing.
  SetProgramDataFolder(OrvaneTest::MakeTempDir("nothemes"));
  TThemeManager::Reset();
  TThemeManager::StartupThemes();
  const QColor fallback = shoot("fallback");
  const QColor fallbackInk = ink;
  // The test data folder is restored and the themes reset. The fixture's SetUp loads them again
  // for the next test.
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  TThemeManager::Reset();
  // Dark boxes in the theme, a light one for the fallback's dark text.
  for (const QColor& c : {normal, night}) EXPECT_LT(c.lightness(), 80) << c.name().toStdString();
  EXPECT_GT(fallback.lightness(), 170) << fallback.name().toStdString();
  // "Real time" in the read-outs' colours: light on the dark toolbar, red in night vision,
  // dark without a theme.
  EXPECT_GT(normalInk.lightness(), 150) << normalInk.name().toStdString();
  EXPECT_GT(nightInk.red(), 150) << nightInk.name().toStdString();
  EXPECT_LT(nightInk.green(), 100) << nightInk.name().toStdString();
  EXPECT_LT(fallbackInk.lightness(), 100) << fallbackInk.name().toStdString();
}

// UpdateText returns true only when the computed text differs from the shown text. It is false
// right after SetScene, which already filled the text. Setting "x" makes the next call restore the
// real text (true), and a call after that has nothing to change (false).
TEST_F(ToolbarFixture, SameTextAgainChangesNothing) {
  auto* fov = dynamic_cast<TFOVDisplay*>(window->FindPaneWithId('fovD'));
  toolbar->SetScene(&scene);
  EXPECT_FALSE(fov->UpdateText());
  fov->SetTitleText(LStr255("x"));
  EXPECT_TRUE(fov->UpdateText());
  EXPECT_FALSE(fov->UpdateText());
}

TEST(FieldOfViewText, WidthByHeightOrMagnification) {
  Prepare();
  TTestProjector projector(100);
  TScene scene;
  scene.SetProjector(&projector);
  LStr255 text;
  FormatFieldOfViewText(nullptr, text);
  EXPECT_EQ(text.GetLength(), 0);
  double w = 0, h = 0;
  projector.GetFieldOfView(w, h);
  FormatFieldOfViewText(&scene, text);
  LStr255 width, height;
  FormatAngleLargestUnit(w, width, true);
  FormatAngleLargestUnit(h, height, true);
  EXPECT_EQ(text.ToStdString(), width.ToStdString() + " \xD7 " + height.ToStdString());

  const struct {
    double degrees, magnification;
  } cases[] = {{0, 1}, {-3, 1}, {1, 45}, {45, 1}, {0.5, 90}, {200, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(MagnificationForField(c.degrees), c.magnification) << c.degrees;
  // In edition 'k' the text is the magnification for the field width in degrees, not width by
  // height.
  OrvaneTest::UseEdition('k');
  FormatFieldOfViewText(&scene, text);
  LStr255 expected;
  FormatMagnification(MagnificationForField(w / kDegree), expected);
  EXPECT_EQ(text.ToStdString(), expected.ToStdString());
  OrvaneTest::UseEdition('p');
}

// Modes 0 to 4 each give a non-empty pattern without '@'. Modes 1 and 2 start with "RA ", mode 0
// contains "Az ", and modes 3 and 4 start with "Lon ". Mode 5 and a null scene give empty text.
TEST(GazeText, EachModeUsesItsFrameAndPattern) {
  Prepare();
  TTestProjector projector(100);
  TScene scene;
  scene.SetViewFrameF(FRect(0, 0, 400, 300));
  scene.SetProjector(&projector);
  LStr255 text;
  FormatGazeText(nullptr, 0, text);
  EXPECT_EQ(text.GetLength(), 0);
  for (SInt32 mode = 0; mode < 5; ++mode) {
    FormatGazeText(&scene, mode, text);
    const std::string s = text.ToStdString();
    SCOPED_TRACE(s);
    EXPECT_EQ(s.find('@'), std::string::npos);
    if (mode == 1 || mode == 2)
      EXPECT_EQ(s.rfind("RA ", 0), 0u);
    else if (mode == 0)
      EXPECT_NE(s.find("Az "), std::string::npos);
    else
      EXPECT_EQ(s.rfind("Lon ", 0), 0u);
  }
  FormatGazeText(&scene, 5, text);
  EXPECT_EQ(text.GetLength(), 0);
}

// A field-of-view or gaze read-out opens its menu only with a scene, a menu and an edition that
// shows advanced information; 'k' fails the last check. The location read-out needs only a
// situation.
TEST(Readouts, ClicksNeedASceneAMenuAndAdvancedInformation) {
  Prepare();
  TScene scene;
  const SPaneRecord record = PaneRecord('fovD', 0, 0, 100, 26);
  const struct {
    const char* name;
    bool withScene, hasMenu;
    char edition;
    int menus;
  } cases[] = {
      {"no scene", false, true, 'i', 0},
      {"no menu", true, false, 'i', 0},
      {"no advanced information", true, true, 'k', 0},
      {"all three", true, true, 'i', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrvaneTest::UseEdition(c.edition);
    Counting<TFOVDisplay> fov(record, c.hasMenu);
    Counting<TGazeDirectionDisplay> gaze(record, c.hasMenu);
    if (c.withScene) {
      fov.SetScene(&scene);
      gaze.SetScene(&scene);
    }
    fov.OnClick(SMouseDownRecord());
    gaze.OnClick(SMouseDownRecord());
    EXPECT_EQ(fov.menus, c.menus);
    EXPECT_EQ(gaze.menus, c.menus);
    // The scene is detached before the read-outs are destroyed at the end of each pass, while
    // scene outlives them.
    fov.SetScene(nullptr);
    gaze.SetScene(nullptr);
  }
  OrvaneTest::UseEdition('p');
  TSituation situation(nullptr);
  Counting<TLocationDisplay> location(record, true, true);
  location.OnClick(SMouseDownRecord());
  EXPECT_EQ(location.menus, 0);  // no situation
  location.SetSituation(&situation);
  location.OnClick(SMouseDownRecord());
  EXPECT_EQ(location.menus, 1);
}

// Before a scene is attached, none of these numbers reaches it, as a command or as a message.
TEST_F(ToolbarFixture, MessagesReachTheSceneOnlyWithAScene) {
  for (SInt32 m : {6111, 6124, 4002, 'LocG', 'Cnst', 'SysT', 202}) toolbar->OnMessage(TMessage(m));
  EXPECT_TRUE(scene.commands.empty());
  EXPECT_TRUE(scene.messages.empty());

  toolbar->SetScene(&scene);
  // The seven numeric messages from 6111 to 6131 come through as commands with the same numbers.
  // The last four inputs add only three commands, so one of them sends none.
  for (SInt32 m : {6111, 6112, 6113, 6114, 6124, 6130, 6131, 'LocG', 'Eclp', 'Cnst', 202})
    toolbar->OnMessage(TMessage(m));
  EXPECT_EQ(scene.commands,
            (std::vector<SInt32>{6111, 6112, 6113, 6114, 6124, 6130, 6131, 5022, 5040, 6011}));
  toolbar->OnMessage(TMessage('SysT'));
  EXPECT_EQ(scene.messages, (std::vector<SInt32>{'SysT'}));
  scene.commands.clear();
  // One 'RemA' message becomes seven separate commands, in this order.
  toolbar->OnMessage(TMessage('RemA'));
  EXPECT_EQ(scene.commands, (std::vector<SInt32>{5090, 5091, 5070, 5071, 5072, 5073, 5074}));
}

// Empty text, a word and a lone "-" leave the elevation unchanged. "250" is taken as metres and
// "1.5 km" becomes 1500.
TEST_F(ToolbarFixture, ElevationTextSetsTheElevationWhenItIsALength) {
  toolbar->SetScene(&scene);
  ASSERT_NE(Location(), nullptr);
  const double before = Location()->GetElevation();
  // The field is passed as the message's object; the toolbar reads the elevation from its title
  // text.
  LStaticText field(PaneRecord('Elev', 0, 0, 50, 16), LStr255(""), 0, nullptr);
  for (const char* text : {"", "high", "-"}) {
    field.SetTitleText(LStr255(text));
    toolbar->OnMessage(TMessage('Elev', 0, &field));
    EXPECT_EQ(Location()->GetElevation(), before) << text;
  }
  field.SetTitleText(LStr255("250"));
  toolbar->OnMessage(TMessage('Elev', 0, &field));
  EXPECT_NEAR(Location()->GetElevation(), 250, 1e-6);
  field.SetTitleText(LStr255("1.5 km"));
  toolbar->OnMessage(TMessage('Elev', 0, &field));
  EXPECT_NEAR(Location()->GetElevation(), 1500, 1e-6);
}

TEST_F(ToolbarFixture, SunEventsAndMidnightMoveTheTime) {
  toolbar->SetScene(&scene);
  ASSERT_NE(Location(), nullptr);
  ASSERT_NE(situation.GetFlowingTime(), nullptr);
  StubSun sun;
  // Three distinct Julian dates, so each event message can be matched to the one it moves the time
  // to.
  sun.rise = 2460000.25, sun.transit = 2460000.5, sun.set = 2460000.75;
  SetSunSelectionForTests(&sun);
  auto jd = [&] { return situation.GetFlowingTime()->GetJulianDate(); };
  const struct {
    SInt32 message;
    double expected;
  } events[] = {{6141, sun.rise}, {6142, sun.set}, {6143, sun.transit}};
  for (const auto& e : events) {
    toolbar->OnMessage(TMessage(e.message));
    EXPECT_NEAR(jd(), e.expected, 1e-6) << e.message;
  }
  // A polar day (no rise and set), 1,000,000 m up and no Sun change nothing.
  const double now = jd();
  // A non-zero answer means no rise and set. Changing rise as well means a wrongly applied rise
  // would show in the Julian date.
  sun.answer = 1;
  sun.rise = now - 0.3;
  toolbar->OnMessage(TMessage(6141));
  EXPECT_EQ(jd(), now);
  sun.answer = 0;
  // At 1,000,000 m, neither the rise message nor the midnight message 6144 moves the time.
  Location()->SetElevation(1000000, false);
  toolbar->OnMessage(TMessage(6141));
  toolbar->OnMessage(TMessage(6144));
  EXPECT_EQ(jd(), now);
  Location()->SetElevation(0, false);
  SetSunSelectionForTests(nullptr);
  toolbar->OnMessage(TMessage(6141));
  EXPECT_EQ(jd(), now);

  // Midnight after the last day of a month: the first of the next at 00:00:00.
  CivilDateTime last;
  last.year = 2024, last.month = 1, last.day = 31, last.hour = 15, last.minute = 20;
  // Sets local time to 2024-01-31 15:20. Midnight must cross into February, not day 32.
  TFlowingTime::PostSetTimeCommand(&situation, Location()->LocalCivilToJulianDate(last), false);
  toolbar->OnMessage(TMessage(6144));
  CivilDateTime after;
  Location()->GetLocalCivilDate(after);
  EXPECT_EQ(after.year, 2024);
  EXPECT_EQ(after.month, 2);
  EXPECT_EQ(after.day, 1);
  EXPECT_EQ(after.hour, 0);
  EXPECT_EQ(after.minute, 0);
  EXPECT_EQ(after.second, 0);
}

TEST_F(ToolbarFixture, SlideBringsToolbarAndPartnerBackExactly) {
  LPane* partner = window->FindPaneWithId('SkyV');
  ASSERT_NE(partner, nullptr);
  toolbar->SetScene(&scene);
  const SPoint32 toolbarAt = toolbar->GetFrameLocation(), partnerAt = partner->GetFrameLocation();
  const SInt16 partnerHeight = partner->GetPaneSize().height;
  for (bool animate : {false, true}) {
    application.fPreferences.fGraphPaneSwitch = animate;
    SCOPED_TRACE(animate);
    // Cleared on each pass, so front and back refer to this pass's two slides only.
    scene.messages.clear();
    toolbar->ToggleShown();
    EXPECT_FALSE(toolbar->IsShown());
    // Hidden: the partner moves up by the toolbar's 36 rows and grows by the same amount.
    EXPECT_EQ(partner->GetFrameLocation().v, partnerAt.v - 36);
    EXPECT_EQ(partner->GetPaneSize().height, partnerHeight + 36);
    toolbar->ToggleShown();
    EXPECT_TRUE(toolbar->IsShown());
    EXPECT_EQ(toolbar->GetFrameLocation().v, toolbarAt.v);
    EXPECT_EQ(partner->GetFrameLocation().v, partnerAt.v);
    EXPECT_EQ(partner->GetPaneSize().height, partnerHeight);
    // 23243 before, 23242 and 23240 after each slide; 23242 for every animated step between.
    EXPECT_EQ(scene.messages.front(), 23243);
    EXPECT_EQ(scene.messages.back(), 23240);
    const size_t steps = std::count(scene.messages.begin(), scene.messages.end(), 23242);
    EXPECT_EQ(steps, animate ? 2u + 2u * 5u : 2u);  // 36 / 6: five steps, then the rest
  }
}

// In every edition the default list has 13 units when the product shows extras and 11 otherwise.
// The smallest is 15 arcminutes, which is 15·π/10800 radians since π radians is 10800 arcminutes,
// and the values strictly increase.
TEST(FieldOfViewUnits, DefaultsPerEditionSortedAndSavedBack) {
  Prepare();
  for (char edition : {'p', 'i', 'k', 'l'}) {
    OrvaneTest::UseEdition(edition);
    TValueList empty;
    LoadFOVUnits(empty);
    const bool extras = TProduct::GetProduct(false)->ShowsFieldPopupExtras();
    ASSERT_EQ(gFOVUnits.GetCount(), extras ? 13 : 11) << edition;
    EXPECT_NEAR(gFOVUnits.ItemAt(1)->GetValue(), 15 * M_PI / 10800, 1e-15);
    for (SInt32 i = 2; i <= gFOVUnits.GetCount(); ++i)
      EXPECT_LT(gFOVUnits.ItemAt(i - 1)->GetValue(), gFOVUnits.ItemAt(i)->GetValue());
  }
  OrvaneTest::UseEdition('p');
  TValueList empty;
  LoadFOVUnits(empty);
  gShowFOVIndicators = 1;
  TValueList saved;
  // The switch is set to 1 before saving, so reading back 1 after zeroing it proves the switch is
  // stored too.
  SaveFOVUnits(saved);
  std::vector<std::pair<double, std::string>> before;
  for (SInt32 i = 1; i <= gFOVUnits.GetCount(); ++i)
    before.emplace_back(gFOVUnits.ItemAt(i)->GetValue(), gFOVUnits.ItemAt(i)->GetName().ToStdString());
  gShowFOVIndicators = 0;
  LoadFOVUnits(saved);
  EXPECT_EQ(gShowFOVIndicators, 1);
  ASSERT_EQ(size_t(gFOVUnits.GetCount()), before.size());
  for (SInt32 i = 1; i <= gFOVUnits.GetCount(); ++i) {
    EXPECT_NEAR(gFOVUnits.ItemAt(i)->GetValue(), before[size_t(i - 1)].first, 1e-15);
    EXPECT_EQ(gFOVUnits.ItemAt(i)->GetName().ToStdString(), before[size_t(i - 1)].second);
  }

  // A unit that cannot be read (here one numbered past the stored ones) is left out.
  saved.SetLongAt(kUnitKeysListID, kFOVUnitCountKey, SInt32(before.size() + 1), false);
  LoadFOVUnits(saved);
  EXPECT_EQ(size_t(gFOVUnits.GetCount()), before.size());
  EXPECT_NEAR(gFOVUnits.ItemAt(1)->GetValue(), before[0].first, 1e-15);
  ClearFOVUnits();
}

// The field-of-view unit dialog from its layout: the switch and the buttons as they open, what
// each control's message does, and OK or Cancel keeping the dialog's place as it closes.
struct UnitDialog : ::testing::Test {
  // The platform, window and dialog classes are registered for each test, then the reference
  // edition's default units are loaded from an empty list.
  void SetUp() override {
    Prepare();
    PlatformInitialize(0, nullptr);
    RegisterFrameWindowClasses(nullptr);
    RegisterWindowClasses();
    RegisterDialogClasses();
    OrvaneTest::UseEdition('p');
    TValueList empty;
    LoadFOVUnits(empty);
  }
  // Units and the indicator switch are global, so they are cleared for whatever runs next.
  void TearDown() override {
    ClearFOVUnits();
    gShowFOVIndicators = 0;
  }
  // Returns null if the resource does not build a TFOVUnitDialog. Otherwise its controls are
  // connected so that their broadcasts reach the dialog's OnMessage.
  TFOVUnitDialog* Open(LCommander* superior) {
    auto* dialog = dynamic_cast<TFOVUnitDialog*>(CreateWindowFromResource(kFOVUnitDialogLayout, superior));
    if (dialog) ConnectControlsToListener(dialog, dialog, kFOVUnitDialogLayout);
    return dialog;
  }
  static LPane* Pane(LWindow* dialog, FourCharCode id) { return dialog->FindPaneWithIdInside(id); }
};

TEST_F(UnitDialog, OpensWithTheSwitchTheUnitsAndAddButNotRemove) {
  TXApplication application;
  for (UInt8 show : {UInt8(1), UInt8(0)}) {
    gShowFOVIndicators = show;
    TFOVUnitDialog* dialog = Open(&application);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Pane(dialog, 'Show')->GetNumericValue(), show);
    LStr255 list;
    Pane(dialog, 'List')->GetTitleText(list);
    // Largest first: 90 degrees down to 15 arcminutes in the reference edition.
    EXPECT_EQ(list.ToStdString().rfind(gFOVUnits.ItemAt(gFOVUnits.GetCount())->GetName().ToStdString(), 0), 0u)
        << list.ToStdString();
    EXPECT_NE(list.ToStdString().find(gFOVUnits.ItemAt(1)->GetName().ToStdString()), std::string::npos);
    // Shown first, because the IsEnabledAndShown checks below also need the pane to be shown.
    dialog->ShowPane();
    EXPECT_TRUE(Pane(dialog, 'AddN')->IsEnabledAndShown());
    EXPECT_FALSE(Pane(dialog, 'Remo')->IsEnabledAndShown());
    if (const char* keep = std::getenv("ORVANE_SCREENSHOTS"))
      if (QWidget* widget = PlatformWidget(dialog->GetWindowHandle()))
        widget->grab().save(QString(keep) + "/fov-units-" + QString::number(show) + ".png");
    delete dialog;
  }
}

TEST_F(UnitDialog, ControlsActAndOKOrCancelKeepThePlaceAndClose) {
  TXApplication application;
  // The header names OK and Cancel; both must close the dialog and record its place.
  for (SInt32 button : {900, 901}) {
    TFOVUnitDialog* dialog = Open(&application);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowPane();
    // Counted after showing, so closing the dialog shows up as exactly one window fewer.
    const SInt32 windows = GetWindowList().GetCount();
    auto* show = dynamic_cast<LControl*>(Pane(dialog, 'Show'));
    ASSERT_NE(show, nullptr);
    show->SetNumericValue(1);  // a click's value, heard by the dialog
    EXPECT_EQ(gShowFOVIndicators, 1);
    show->SetNumericValue(0);
    EXPECT_EQ(gShowFOVIndicators, 0);
    // Add, Remove and 10016 leave the units as they are and the dialog open.
    const SInt32 units = gFOVUnits.GetCount();
    for (SInt32 message : {SInt32('AddN'), SInt32('Remo'), SInt32(10016)})
      dialog->OnMessage(TMessage(message, 1));
    EXPECT_EQ(gFOVUnits.GetCount(), units);
    EXPECT_EQ(GetWindowList().GetCount(), windows);

    SavedWindowFrame& frame = application.fPreferenceFiles.GetWindowFrame(kUnitDialogFrameItem);
    // Set to 1 beforehand, so its reset to 0 proves the closing dialog wrote the frame.
    frame.isSet = 1;
    // Taken before the broadcast, because the dialog is gone afterwards.
    const QDRect place = dialog->GetHostScreenRect();
    // The button's own broadcast, as a click ends; the dialog goes while it is heard.
    dynamic_cast<LControl*>(Pane(dialog, button))->BroadcastValue();
    EXPECT_EQ(GetWindowList().GetCount(), windows - 1) << button;
    EXPECT_EQ(frame.isSet, 0);
    EXPECT_EQ(frame.top, place.top);
    EXPECT_EQ(frame.left, place.left);
    EXPECT_EQ(frame.bottom, place.bottom);
    EXPECT_EQ(frame.right, place.right);
  }
}

TEST_F(UnitDialog, WithoutAnApplicationNothingIsKeptAndOKStillCloses) {
  LCommander superior(nullptr);
  TFOVUnitDialog* dialog = Open(&superior);
  ASSERT_NE(dialog, nullptr);
  const SInt32 windows = GetWindowList().GetCount();
  // 900 closes the dialog even though its superior is a plain commander, not an application.
  dialog->OnMessage(TMessage(900));
  EXPECT_EQ(GetWindowList().GetCount(), windows - 1);
}

}  // namespace
