// Framework windows: templates, window kinds and position codes, window records, sizes,
// zooming, moving, the grow box and closing.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/LWindowHandle.h"
#include "framework/win32/UWindowList.h"
#include "platform/quicktime/QTWindowRecords.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinWindows.h"

using namespace WindowTest;

namespace {

constexpr UInt32 kRegular = kWindowRegular | kWindowEnabledAtCreation;

class Windows : public ::testing::Test {
 protected:
  void SetUp() override { SetUpWindows(); }
  TXApplication app;
};

RECT Client(LWindow* w) {
  RECT r;
  GetClientRect(w->GetWindowHandle(), &r);
  POINT o{0, 0};
  ClientToScreen(w->GetWindowHandle(), &o);
  return RECT{o.x, o.y, o.x + r.right, o.y + r.bottom};
}

int GetTopLevelWindowCount() {
  int count = 0;
  EnumWindows(
      [](HWND, LPARAM counter) {
        ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

SInt32 ErrorOf(void (*f)(TXApplication*), TXApplication* app) {
  try {
    f(app);
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

TEST(WindowTemplates, PositionCodesPlaceTheBounds) {
  const Rect bounds{10, 20, 210, 320};  // 300 x 200
  struct Case {
    UInt16 code;
    SInt16 top, left;
  } cases[] = {
      {0x280A, 500 - 100, 350},  // centred: the middle at half the height
      {0x680A, 400, 350},       {0xA80A, 400, 350},
      {0x300A, 333 - 100, 350},  // alert: the middle at a third
      {0x700A, 233, 350},       {0xB00A, 233, 350},
      {0x380A, 10, 20},  // recognised, but the bounds stay
      {0x780A, 10, 20},         {0, 10, 20},
      {0x1234, 10, 20},
  };
  for (const Case& c : cases) {
    const Rect placed = PlaceByPositionCode(bounds, c.code, 1000, 1000);
    EXPECT_EQ(placed.top, c.top) << std::hex << c.code;
    EXPECT_EQ(placed.left, c.left) << std::hex << c.code;
    EXPECT_EQ(placed.bottom - placed.top, 200);
    EXPECT_EQ(placed.right - placed.left, 300);
  }
  // Never above 40.
  EXPECT_EQ(PlaceByPositionCode(Rect{0, 0, 700, 300}, 0x300A, 1000, 900).top, 40);
}

TEST(WindowTemplates, ThePositionCodeIsFoundAmongTheBytesAfterTheTitle) {
  struct Case {
    std::vector<UInt8> bytes;
    UInt16 code;
  } cases[] = {
      {{0x30, 0x0A}, 0x300A},
      {{0x00, 0x28, 0x0A}, 0x280A},  // a pad byte first
      {{0x0A, 0x30}, 0x300A},        // either order
      {{0x30, 0x0B}, 0},             // no 0x0A: no code
      {{0x12, 0x0A}, 0},             // no known high byte
      {{0x78, 0x28, 0x0A}, 0x280A},  // the first of the list wins
      {{}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowPositionCode(c.bytes.data(), SInt32(c.bytes.size())), c.code);

  SWindowTemplate t;
  t.bounds = {1, 2, 3, 4};
  t.kind = 1985;
  t.refCon = -7;
  for (const char* title : {"Even", "Odd"}) {
    t.title = title;
    t.positionCode = 0x700A;
    const std::vector<UInt8> bytes = BuildWindowTemplate(t);
    SWindowTemplate back;
    ASSERT_TRUE(ReadWindowTemplate(bytes.data(), SInt32(bytes.size()), back)) << title;
    EXPECT_EQ(back.title, title);
    EXPECT_EQ(back.kind, 1985);
    EXPECT_EQ(back.refCon, -7);
    EXPECT_EQ(back.positionCode, 0x700A) << title;
    EXPECT_FALSE(ReadWindowTemplate(bytes.data(), 19 + SInt32(t.title.size()) - 1, back));
  }
}

TEST(WindowTemplates, KindsGiveTheirStyles) {
  struct Case {
    SInt16 kind;
    DWORD exStyle, style;
    const char* className;
    bool menu;
  } cases[] = {
      {0, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, WS_CAPTION | WS_THICKFRAME, "LWindowClass", true},
      {2, WS_EX_CONTROLPARENT, WS_POPUP | WS_DLGFRAME, "LDialogClass", false},
      {4, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, WS_CAPTION, "LDialogClass", true},
      {5, WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION, "LDialogClass", false},
      {1088, WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION, "LDialogClass",
       false},
      {12, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, WS_OVERLAPPEDWINDOW, "LWindowClass", true},
      {1997, WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW, WS_CAPTION | WS_THICKFRAME, "LWindowClass",
       false},
      {1993, WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW, WS_POPUP | WS_CAPTION, "LWindowClass", false},
  };
  for (const Case& c : cases) {
    SWindowStyles s;
    ASSERT_TRUE(StylesForWindowKind(c.kind, 0, s)) << c.kind;
    EXPECT_EQ(s.exStyle, c.exStyle) << c.kind;
    EXPECT_EQ(s.style, c.style) << c.kind;
    EXPECT_STREQ(s.className, c.className) << c.kind;
    EXPECT_EQ(s.menuAllowed, c.menu) << c.kind;
  }
  SWindowStyles s;
  ASSERT_TRUE(StylesForWindowKind(5, kWindowMovableModalResizes, s));
  EXPECT_TRUE(s.style & WS_THICKFRAME);
  for (SInt16 kind : {6, 7, 9, 1986, -1}) EXPECT_FALSE(StylesForWindowKind(kind, 0, s)) << kind;
}

TEST_F(Windows, TemplatesGiveContentSizeAndPlace) {
  const SInt32 width = GetSystemMetrics(SM_CXFULLSCREEN);
  const SInt32 height = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
  struct Case {
    SInt16 templateId;
    LONG left, top, w, h;
  } cases[] = {
      {kNoMenuTemplate, 100, 100, 400, 200},
      {kAlertTemplate, (width - 300) / 2, std::max<LONG>(40, height / 3 - 100), 300, 200},
      {kCentredTemplate, (width - 300) / 2, std::max<LONG>(40, height / 2 - 100), 300, 200},
      {kTallAlertTemplate, (width - 300) / 2, std::max<LONG>(40, height / 3 - 200), 300, 400},
  };
  for (const Case& c : cases) {
    auto* w = new LWindow(c.templateId, kRegular, &app);
    const RECT r = Client(w);
    EXPECT_EQ(r.left, c.left) << c.templateId;
    EXPECT_EQ(r.top, c.top) << c.templateId;
    EXPECT_EQ(r.right - r.left, c.w) << c.templateId;
    EXPECT_EQ(r.bottom - r.top, c.h) << c.templateId;
    EXPECT_EQ(w->GetPaneSize().width, c.w);
    EXPECT_EQ(w->GetPaneSize().height, c.h);
    EXPECT_EQ(w->GetPaneID(), FourCharCode(c.templateId));
    EXPECT_FALSE(w->IsShown());
    delete w;
  }
}

TEST_F(Windows, TheReferenceConstantGivesTheMenuBarAndForcesDialogs) {
  LMenuBar bar(130);
  auto* withMenu = new LWindow(kPlainTemplate, kRegular, &app);
  EXPECT_EQ(GetMenu(withMenu->GetWindowHandle()), LMenuBar::GetSharedMenuHandle());
  auto* without = new LWindow(kNoMenuTemplate, kRegular, &app);
  EXPECT_EQ(GetMenu(without->GetWindowHandle()), nullptr);
  auto* dialog = new LWindow(kForcedDialogTemplate, kRegular, &app);
  char name[32];
  GetClassNameA(dialog->GetWindowHandle(), name, sizeof name);
  EXPECT_STREQ(name, "LDialogClass");
  EXPECT_TRUE(GetWindowLongA(dialog->GetWindowHandle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  // The shared bar survives the windows that showed it.
  delete withMenu;
  EXPECT_TRUE(IsMenu(LMenuBar::GetSharedMenuHandle()));
  delete without;
  delete dialog;
}

TEST_F(Windows, TemplateFaultsAreErrors) {
  EXPECT_EQ(ErrorOf([](TXApplication* a) { new LWindow(kBadKindTemplate, kRegular, a); }, &app),
            SInt32('asrt'));
  EXPECT_NE(ErrorOf([](TXApplication* a) { new LWindow(3999, kRegular, a); }, &app), 0);
  EXPECT_EQ(GetWindowList().GetCount(), 0);
}

// A window record that fails (a missing template, a template of an unknown kind) leaves no
// window, port or native window behind: LeakSanitizer sees to the port.
TEST_F(Windows, RecordFaultsAreErrorsThatLeaveNothing) {
  const int windows = GetTopLevelWindowCount();
  for (SInt16 templateId : {SInt16(3999), SInt16(kBadKindTemplate)}) {
    SCOPED_TRACE(templateId);
    LHandleStream stream;
    stream.WriteInt16(templateId);
    stream.WriteInt16(2);  // regular layer
    stream.WriteUInt32(kWindowEnabledAtCreation);
    for (int i = 0; i < 6; ++i) stream.WriteInt16(-1);
    stream.WriteInt32(0);
    stream.Seek(0, kStreamFromStart);
    LCommander::SetNewCommanderParent(&app);
    EXPECT_THROW(new LWindow(&stream), LException);
    EXPECT_EQ(GetWindowList().GetCount(), 0);
    EXPECT_EQ(GetTopLevelWindowCount(), windows);
  }
}

TEST_F(Windows, RecordsFromLayoutsReplaceNegativeSizes) {
  LWindow* w = CreateWindowFromResource(kLayoutWithWindow, &app);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsShown());
  EXPECT_TRUE(w->HasAttribute(kWindowCreated | kWindowRegular));
  EXPECT_EQ(w->GetUserData(), 7);
  SDimension16 minimum, maximum;
  w->GetMinimumSize(minimum, maximum);
  EXPECT_EQ(minimum.width, 100);
  EXPECT_EQ(minimum.height, 80);
  EXPECT_EQ(maximum.width, 16000);
  EXPECT_EQ(maximum.height, 600);
  EXPECT_EQ(w->GetStandardSize().width, 32767);
  EXPECT_EQ(w->GetStandardSize().height, 300);
  ASSERT_NE(w->FindPaneWithId('cont'), nullptr);
  EXPECT_EQ(static_cast<LCommander*>(w)->GetSuperior(), &app);
  // Resizing clamps to the limits and the content view follows its bindings.
  w->ResizeWindowTo(50, 2000);
  EXPECT_EQ(w->GetPaneSize().width, 100);
  EXPECT_EQ(w->GetPaneSize().height, 600);
  EXPECT_EQ(w->FindPaneWithId('cont')->GetPaneSize().height, 600);
  delete w;
}

TEST_F(Windows, ZoomingFillsTheScreenLessTheFrameAndComesBack) {
  auto* w = new LWindow(kNoMenuTemplate, kRegular | kWindowZoomable, &app);
  const QDRect user = w->GetGlobalBounds();
  w->ZoomWindow(true);
  RECT outer, client;
  GetWindowRect(w->GetWindowHandle(), &outer);
  GetClientRect(w->GetWindowHandle(), &client);
  const LONG frameW = (outer.right - outer.left) - client.right;
  EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN) - 4 - frameW);
  EXPECT_GE(outer.left, 2);
  w->ZoomWindow(false);
  const QDRect back = w->GetGlobalBounds();
  EXPECT_EQ(back.left, user.left);
  EXPECT_EQ(back.top, user.top);
  EXPECT_EQ(back.right, user.right);
  delete w;

  auto* fixed = new LWindow(kNoMenuTemplate, kRegular, &app);
  try {
    fixed->ZoomWindow(true);
    ADD_FAILURE() << "zoomed a window that cannot zoom";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), -10003);
  }
  delete fixed;
}

TEST_F(Windows, MovingStaysInTheWorkAreaAndTheMagicPointStays) {
  auto* w = new LWindow(kNoMenuTemplate, kRegular, &app);
  w->ShowPane();
  RECT before;
  GetWindowRect(w->GetWindowHandle(), &before);
  w->MoveWindowTo(-999, -999);
  RECT after;
  GetWindowRect(w->GetWindowHandle(), &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  w->MoveWindowTo(30000, 30000);
  GetWindowRect(w->GetWindowHandle(), &after);
  MONITORINFO info{sizeof info, {}, {}, 0};
  GetMonitorInfoA(MonitorFromWindow(w->GetWindowHandle(), MONITOR_DEFAULTTONEAREST), &info);
  EXPECT_EQ(after.right, info.rcWork.right);
  EXPECT_EQ(after.bottom, info.rcWork.bottom);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  delete w;
}

TEST_F(Windows, TheGrowBoxIsTheLastFifteenPixelsOfAResizableWindow) {
  auto* w = new LWindow(kNoMenuTemplate, kRegular | kWindowResizable, &app);
  const RECT r = Client(w);
  EXPECT_TRUE(w->HitTestGrowBox(POINT{r.right, r.bottom}));
  EXPECT_TRUE(w->HitTestGrowBox(POINT{r.right - 15, r.bottom - 15}));
  EXPECT_FALSE(w->HitTestGrowBox(POINT{r.right - 16, r.bottom}));
  auto* plain = new LWindow(kNoMenuTemplate, kRegular, &app);
  EXPECT_FALSE(plain->HitTestGrowBox(POINT{Client(plain).right, Client(plain).bottom}));
  delete plain;
  delete w;
}

TEST_F(Windows, CloseCommandAsksTheSuperior) {
  struct Keeper : public LCommander {
    using LCommander::LCommander;
    bool MayRemoveSub(LCommander*) override { return allow; }
    bool allow = false;
  } keeper(&app);
  auto* w = new LWindow(kNoMenuTemplate, kRegular | kWindowHasCloseBox, &keeper);
  const HWND h = w->GetWindowHandle();
  bool enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 text{};
  static_cast<LCommander*>(w)->GetCommandState(kCmdClose, enabled, usesMark, mark, text);
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(w->TryClose());
  SendMessageA(h, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(h));
  keeper.allow = true;
  SendMessageA(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetWindowList().GetCount(), 0);
}

}  // namespace
