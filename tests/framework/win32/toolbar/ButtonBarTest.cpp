// The window's toolbar: its buttons, images and tooltips, the menu refresh enabling and
// checking them, clicks reaching the target, and customisation.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LAction.h"
#include "framework/core/TMultiUndoer.h"
#include "framework/win32/LButtonBar.h"
#include "framework/win32/LWindow.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

// The sky window layout of the reference edition.
constexpr SInt16 kSkyWindowLayout = 1063;

constexpr UInt32 kRegular = kWindowRegular | kWindowEnabledAtCreation;

// A target that enables some commands, marks one, and records the commands it is given.
class Target : public LCommander {
 public:
  explicit Target(LCommander* superior) : LCommander(superior) {}
  bool HandleCommand(SInt32 command, void* param) override {
    if (command == kCmdUndo || command == kCmdRedo)
      return LCommander::HandleCommand(command, param);
    commands.push_back(command);
    return true;
  }
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override {
    if (command == kCmdUndo || command == kCmdRedo) {
      LCommander::GetCommandState(command, enabled, usesMark, mark, text);
      return;
    }
    enabled = command != 4004;
    usesMark = command == 5001;
    mark = command == 5001 ? 1 : 0;
  }
  std::vector<SInt32> commands;
};

// A change that does nothing, with its menu texts.
class Zoom : public LAction {
 public:
  Zoom() : LAction(LStr255("Redo Zoom").CharAt(0), LStr255("Undo Zoom").CharAt(0), false) {}

 protected:
  void ApplySelf() override {}
  void RevertSelf() override {}
};

class Toolbar : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
      ASSERT_NE(OpenProgramResourceFile(), -1);
      RegisterFrameWindowClasses(nullptr);
      RegisterWindowClasses();
    }
  }
  void TearDown() override { delete window; }

  // A shown, active window with the bar across its top and a target below it.
  void Open() {
    window = new LWindow(kSkyWindowLayout, kRegular, &app);
    window->ResizeWindowTo(1000, 300);  // room for every button
    const SDimension16 size = window->GetPaneSize();
    SPaneRecord pane;
    pane.paneID = 'ButB';
    pane.width = size.width;
    pane.height = 28;
    pane.visible = pane.enabled = true;
    pane.bindLeft = pane.bindTop = pane.bindRight = true;
    bar = new LButtonBar(pane, SViewRecord(), window, window);
    target = new Target(window);
    bar->CompleteCreation();
    bar->OnHierarchyBuilt();
    window->ShowPane();
    ASSERT_TRUE(LCommander::RequestTarget(target));
    Pump();
    toolbar = bar->GetNativeWindow();
  }

  void Pump() {
    MSG msg;
    for (int i = 0; i < 10; ++i)
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
  }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(toolbar, message, wParam, lParam);
  }
  RECT ItemRect(int index) {
    RECT r{};
    Send(TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  LPARAM Centre(int index) {
    const RECT r = ItemRect(index);
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The tooltip shown after the mouse moved off the bar and onto the button.
  std::string TipOf(int index) {
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(2000, 2));
    Send(WM_MOUSEMOVE, 0, Centre(index));
    return PlatformShownTooltipText();
  }
  int IndexOf(SInt32 command) { return int(Send(TB_COMMANDTOINDEX, WPARAM(command))); }
  void Click(int index) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Centre(index));
    Send(WM_LBUTTONUP, 0, Centre(index));
  }

  TXApplication app;
  LWindow* window = nullptr;
  LButtonBar* bar = nullptr;
  Target* target = nullptr;
  HWND toolbar = nullptr;
};

TEST_F(Toolbar, TheBarShowsTheTableWithImagesAndBecomesTheWindowsToolbar) {
  Open();
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(window->GetToolbarPane(), bar);
  ASSERT_EQ(Send(TB_BUTTONCOUNT), 37);
  SInt32 count = 0;
  const SToolbarButton* table = ToolbarButtons(count);
  ASSERT_EQ(count, 37);
  for (int i = 0; i < 37; ++i) {
    TBBUTTON b{};
    ASSERT_TRUE(Send(TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&b)));
    EXPECT_EQ(b.idCommand, table[i].command) << i;
    EXPECT_EQ(b.iBitmap, table[i].image) << i;
    EXPECT_EQ(b.fsStyle, table[i].separator ? TBSTYLE_SEP : TBSTYLE_BUTTON) << i;
  }
  // Buttons take the customisation entry of their command; Zenith and the flips their own.
  struct Case {
    SInt32 command;
    int image;
  } cases[] = {{111, 3}, {4004, 9}, {6131, 18}, {5052, 26}, {6124, 46}, {5814, 36}, {5815, 37}};
  for (const Case& c : cases) {
    TBBUTTON b{};
    Send(TB_GETBUTTON, WPARAM(IndexOf(c.command)), reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(b.iBitmap, c.image) << c.command;
  }
  // Every image index has an image, normal and hot.
  auto images = reinterpret_cast<HIMAGELIST>(Send(TB_GETIMAGELIST));
  auto hot = reinterpret_cast<HIMAGELIST>(Send(TB_GETHOTIMAGELIST));
  EXPECT_EQ(ImageList_GetImageCount(images), 47);
  EXPECT_EQ(ImageList_GetImageCount(hot), 47);
  // The bar is as high as a row of buttons, across the window.
  RECT r;
  GetClientRect(toolbar, &r);
  EXPECT_EQ(r.right, window->GetPaneSize().width);
  EXPECT_GE(r.bottom, 22);
  EXPECT_LE(r.bottom, 40);
  // Once only.
  bar->CreateToolbar();
  EXPECT_EQ(bar->GetNativeWindow(), toolbar);
  // The window's command hides and shows it with its pane.
  EXPECT_TRUE(IsWindowVisible(toolbar));
  window->HandleCommand(7011, nullptr);
  EXPECT_FALSE(IsWindowVisible(toolbar));
  EXPECT_EQ(window->GetToolbarHeight(), 0);
  window->HandleCommand(7011, nullptr);
  EXPECT_TRUE(IsWindowVisible(toolbar));
  EXPECT_EQ(window->GetToolbarHeight(), 28);
}

TEST_F(Toolbar, TheRefreshEnablesAndChecksTheButtonsFromTheTarget) {
  Open();
  app.RefreshToolbarButtons();
  EXPECT_FALSE(Send(TB_ISBUTTONENABLED, 4004));  // the target disables Find
  EXPECT_TRUE(Send(TB_ISBUTTONENABLED, 4500));
  EXPECT_TRUE(Send(TB_ISBUTTONCHECKED, 5001));  // and marks Horizon
  EXPECT_FALSE(Send(TB_ISBUTTONCHECKED, 5002));
  EXPECT_FALSE(Send(TB_ISBUTTONENABLED, kCmdUndo));  // nothing to undo

  // Only enabled buttons send their command to the window, and so to the target.
  Click(IndexOf(4004));
  Click(IndexOf(4500));
  Pump();
  EXPECT_EQ(target->commands, std::vector<SInt32>{4500});
  // A press let go elsewhere clicks nothing.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, Centre(IndexOf(5001)));
  Send(WM_LBUTTONUP, 0, Centre(IndexOf(5002)));
  Pump();
  EXPECT_EQ(target->commands, std::vector<SInt32>{4500});
}

TEST_F(Toolbar, TooltipsComeFromTheStringTableAndUndoFollowsItsMenuText) {
  Open();
  ASSERT_NE(Send(TB_GETTOOLTIPS), 0);
  EXPECT_EQ(TipOf(IndexOf(4004)), "Find... (Ctrl+F)");
  EXPECT_EQ(TipOf(IndexOf(6124)), "Zenith (Z)");
  EXPECT_EQ(TipOf(IndexOf(5814)), "Horizontal Flip");

  auto* undoer = new TMultiUndoer;
  target->Attach(undoer);
  target->SubmitAction(new Zoom);
  EXPECT_EQ(TipOf(IndexOf(kCmdUndo)), "Undo Zoom");
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(2000, 2));
  EXPECT_STREQ(PlatformShownTooltipText(), "");

  // An inactive bar fills in nothing.
  bar->DeactivatePane();
  EXPECT_EQ(TipOf(IndexOf(4004)), "");
}

// The tooltip window is made once, at the first tool, from the setting then: a process that
// starts with tooltips off has none.
TEST_F(Toolbar, WithoutTheTooltipWindowTheBarHasNoTooltips) {
  OrvaneTest::InFreshProcess([&] {
    app.fShowTooltips = false;
    Open();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(Send(TB_GETTOOLTIPS), 0);
    EXPECT_EQ(TipOf(IndexOf(4004)), "");
  });
}

TEST_F(Toolbar, CustomisationOffersTheFortySixEntriesAndAllowsEveryChange) {
  Open();
  std::vector<TBBUTTON> offered;
  std::vector<std::string> texts;
  bool inserted = false, deleted = false;
  PlatformSetToolbarCustomizeHandler([&](ToolbarCustomization& session) {
    offered = session.offered;
    texts = session.texts;
    inserted = PlatformToolbarInsert(session, 0, session.offered[13]);  // Zoom In
    deleted = PlatformToolbarDelete(session, 1);
  });
  Send(TB_CUSTOMIZE);
  PlatformSetToolbarCustomizeHandler(nullptr);
  ASSERT_EQ(offered.size(), 46u);  // items 0 to 45, then the bar answers no more
  for (int i = 0; i < 46; ++i) {
    EXPECT_EQ(offered[i].iBitmap, i);
    EXPECT_EQ(offered[i].fsState, TBSTATE_ENABLED);
    EXPECT_EQ(offered[i].fsStyle, TBSTYLE_BUTTON);
  }
  EXPECT_EQ(offered[0].idCommand, 8101);
  EXPECT_EQ(texts[0], "Full Screen (F7)");
  EXPECT_EQ(offered[45].idCommand, 4015);
  EXPECT_EQ(texts[45], "Goto...");
  EXPECT_TRUE(inserted);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(Send(TB_BUTTONCOUNT), 37);
  EXPECT_EQ(IndexOf(6100), 0);
  // A command the button table lacks shows no tooltip.
  EXPECT_EQ(TipOf(0), "");
}

TEST_F(Toolbar, AnEditionWithoutAdvancedFeaturesHasNoToolbar) {
  OrvaneTest::ScopedEdition plain('y');  // no advanced information
  Open();
  EXPECT_EQ(toolbar, nullptr);
  EXPECT_EQ(window->GetToolbarPane(), nullptr);
}

TEST_F(Toolbar, WithoutItsImagesThereIsNoToolbar) {
  // A resource image that lacks bitmap 200 (every program resource goes with it).
  static const uint8_t kEmpty[1] = {0};
  PlatformSetModuleResources(kEmpty, 0);
  Open();
  PlatformSetModuleResources(nullptr, 0);
  EXPECT_EQ(toolbar, nullptr);
  EXPECT_EQ(window->GetToolbarPane(), nullptr);
}

TEST_F(Toolbar, ButtonsThatDoNotFitAreChosenFromTheBarsMenu) {
  Open();
  window->ResizeWindowTo(400, 300);
  Pump();
  auto* qtBar = PlatformWidget(toolbar)->findChild<QToolBar*>();
  ASSERT_NE(qtBar, nullptr);
  QAction* last = qtBar->actions().last();  // 5815, past the window's width
  EXPECT_EQ(ItemRect(36).right, 0);
  last->trigger();
  Pump();
  EXPECT_EQ(target->commands, std::vector<SInt32>{5815});
  EXPECT_FALSE(Send(TB_ISBUTTONCHECKED, 5815));  // the action's own toggle is undone
  Send(TB_ENABLEBUTTON, 5815, 0);
  last->trigger();
  Pump();
  EXPECT_EQ(target->commands, std::vector<SInt32>{5815});
}

// Draws the window with its bar; set ORVANE_SCREENSHOT_DIR to keep the picture.
TEST_F(Toolbar, TheButtonsShowTheirImagesAndStates) {
  Open();
  app.RefreshToolbarButtons();
  Pump();
  QWidget* widget = PlatformWidget(window->GetWindowHandle());
  ASSERT_NE(widget, nullptr);
  const QImage shot = widget->grab().toImage();
  if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR"))
    shot.save(QString(folder) + "/toolbar.png");
  // The Find button is greyed: no saturated blue is left in it; the globe of the equatorial
  // guides keeps its blue.
  auto blues = [&](int index) {
    const RECT r = ItemRect(index);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.blue() > 140 && c.red() < 80) ++n;
      }
    return n;
  };
  EXPECT_EQ(blues(IndexOf(4004)), 0);
  EXPECT_GT(blues(IndexOf(5032)), 20);
}

}  // namespace
