// Painting into back buffers, and Qt input turned into messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

#include "WinTestWindows.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindowDC.h"

using namespace WinTest;

namespace {

// Paints its client area red inside WM_PAINT, through the back buffer.
LRESULT RedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message is logged before it is handled.
  Log().push_back({window, message, wParam, lParam});
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    QPainter p(PlatformBackBuffer(window));
    const RECT& r = ps.rcPaint;
    // Only rcPaint is filled, so a partial invalidation repaints just that part red.
    p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Qt::red);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeRedWindow() {
  // The class is registered once and reused. If registration fails, the next call tries again.
  static bool registered = false;
  if (!registered) {
    // CS_OWNDC, and a COLOR_BTNFACE background brush that the default erase paints with.
    WNDCLASSEXA c{sizeof c, CS_OWNDC,   &RedProc,
                  0,        0,          nullptr,
                  nullptr,  nullptr,    reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                  nullptr,  "RedClass", nullptr};
    registered = RegisterClassExA(&c) != 0;
  }
  return CreateWindowExA(0, "RedClass", "", WS_POPUP, 10, 10, 80, 60, nullptr, nullptr, nullptr,
                         nullptr);
}

TEST(Paint, PaintComesWhenTheQueueIsEmptyAndValidates) {
  HWND w = MakeRedWindow();
  ShowWindow(w, SW_SHOWNA);
  Log().clear();
  PostMessageA(w, WM_USER, 0, 0);
  MSG msg;
  // Peeking with no filter returns posted messages before WM_PAINT.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 0u);  // posted messages first
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
  // Taking WM_PAINT off the queue does not validate the window, so it is returned again until
  // BeginPaint and EndPaint run in the dispatch.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);  // stays until the window is validated
  DispatchMessageA(&msg);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(Only(WM_ERASEBKGND).size(), 1u);  // shown windows are erased first
  QImage* buffer = PlatformBackBuffer(w);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->size(), QSize(80, 60));
  EXPECT_EQ(buffer->pixel(40, 30), qRgb(255, 0, 0));

  // A partial invalidation repaints only its part; validation cancels a pending one.
  buffer->fill(Qt::black);
  // Black beforehand shows exactly which pixels the partial paint reaches.
  RECT part{0, 0, 10, 10};
  InvalidateRect(w, &part, FALSE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
  EXPECT_EQ(update.right, 10);
  // UpdateWindow paints at once, without a pass, so only the 10×10 corner turns red.
  UpdateWindow(w);
  EXPECT_EQ(buffer->pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(buffer->pixel(40, 30), qRgb(0, 0, 0));
  // Validating the whole window clears a pending invalidation, even one that asked for an erase.
  InvalidateRect(w, nullptr, TRUE);
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
  // Hidden windows get no WM_PAINT.
  ShowWindow(w, SW_HIDE);
  InvalidateRect(w, nullptr, FALSE);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  DestroyWindow(w);
}

TEST(Paint, BackBuffersStopAtWhatTheScreensShow) {
  // The buffer side is capped at the smaller of the virtual screen and kPlatformBackBufferMaxSide.
  const SIZE limit = PlatformBackBufferLimit();
  EXPECT_LE(limit.cx,
            std::min<LONG>(GetSystemMetrics(SM_CXVIRTUALSCREEN), kPlatformBackBufferMaxSide));
  EXPECT_LE(limit.cy,
            std::min<LONG>(GetSystemMetrics(SM_CYVIRTUALSCREEN), kPlatformBackBufferMaxSide));
  // A window of 32000 x 30000 (3.8 GB of pixels) keeps its client size; its buffer is the limit.
  HWND w = MakeTopLevel(WS_POPUP, {0, 0, 32000, 30000});
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 32000);
  EXPECT_EQ(client.bottom, 30000);
  // The client size stays as requested, but the buffer is capped at the limit.
  EXPECT_EQ(PlatformBackBuffer(w)->size(), QSize(limit.cx, limit.cy));
  // Drawing beyond the buffer is clipped away.
  HDC dc = GetDC(w);
  // Drawing outside the buffer returns CLR_INVALID.
  EXPECT_EQ(SetPixel(dc, 31000, 29000, RGB(255, 0, 0)), CLR_INVALID);
  EXPECT_NE(SetPixel(dc, 1, 1, RGB(255, 0, 0)), CLR_INVALID);
  ReleaseDC(w, dc);
  // Shrunk below the limit, the buffer is the client size again and keeps what was drawn.
  SetWindowPos(w, nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Shrinking below the limit gives a buffer of the client size that keeps its top-left pixels.
  EXPECT_EQ(PlatformBackBuffer(w)->size(), QSize(50, 40));
  EXPECT_EQ(PlatformBackBuffer(w)->pixel(1, 1), qRgb(255, 0, 0));
  DestroyWindow(w);
}

TEST(Paint, DefaultEraseUsesTheClassColourAndResizeKeepsContent) {
  HWND w = MakeTopLevel(WS_POPUP, {0, 0, 40, 30});
  QImage* buffer = PlatformBackBuffer(w);
  buffer->fill(Qt::blue);
  // Growing from 40 to 60 pixels wide keeps the old pixels, and only the new 20-pixel strip needs
  // painting.
  SetWindowPos(w, nullptr, 0, 0, 60, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  buffer = PlatformBackBuffer(w);
  EXPECT_EQ(buffer->size(), QSize(60, 30));
  EXPECT_EQ(buffer->pixel(10, 10), qRgb(0, 0, 255));
  EXPECT_EQ(PlatformUpdateRegion(w), QRegion(40, 0, 20, 30));  // only the new strip
  DestroyWindow(w);

  HWND red = MakeRedWindow();
  PlatformBackBuffer(red)->fill(Qt::black);
  InvalidateRect(red, nullptr, TRUE);
  PAINTSTRUCT ps;
  BeginPaint(red, &ps);  // erases through DefWindowProcA's WM_ERASEBKGND
  // The class brush is COLOR_BTNFACE + 1, so the erase paints the system button-face colour.
  const DWORD face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(PlatformBackBuffer(red)->pixel(3, 3),
            qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
  // BeginPaint already erased the background, so fErase is false.
  EXPECT_FALSE(ps.fErase);
  EndPaint(red, &ps);
  DestroyWindow(red);
}

// Between BeginPaint and EndPaint every context of the window, the paint's own and one taken
// before (as panes keep theirs), draws only inside what was invalidated; after EndPaint a
// context reaches the whole client area again.
TEST(Paint, ContextsOfAPaintingWindowDrawOnlyInsideTheInvalidatedArea) {
  HWND w = MakeTopLevel(WS_POPUP, {0, 0, 60, 40});
  // This context is taken before painting starts and is still clipped while the paint runs.
  HDC kept = GetDC(w);
  PlatformBackBuffer(w)->fill(Qt::black);
  ValidateRect(w, nullptr);
  const RECT dirty{10, 10, 20, 20};
  InvalidateRect(w, &dirty, FALSE);
  PAINTSTRUCT ps;
  HDC paint = BeginPaint(w, &ps);
  const RECT all{0, 0, 60, 40};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Both contexts fill the whole client area, yet only the 10..20 square changes.
  for (HDC dc : {paint, kept}) FillRect(dc, &all, red);
  EndPaint(w, &ps);
  const QImage& buffer = *PlatformBackBuffer(w);
  EXPECT_EQ(buffer.pixel(15, 15), qRgb(255, 0, 0));
  for (QPoint p : {QPoint(5, 5), QPoint(25, 15), QPoint(15, 25), QPoint(59, 39)})
    EXPECT_EQ(buffer.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
  // After EndPaint the kept context reaches the far corner again.
  FillRect(kept, &all, red);
  EXPECT_EQ(buffer.pixel(59, 39), qRgb(255, 0, 0));
  DeleteObject(red);
  ReleaseDC(w, kept);
  DestroyWindow(w);
}

class Input : public ::testing::Test {
 protected:
  // A popup has no frame, so its client origin is at screen 200,200, and the child's client origin
  // is at 220,230.
  void SetUp() override {
    window = MakeTopLevel(WS_POPUP | WS_VISIBLE, {200, 200, 400, 350});
    child = MakeChild(window, {20, 30, 120, 90});
    RunPasses();
    Log().clear();
  }
  // Key states and the scripted pointer are reset, so later tests start with nothing held.
  void TearDown() override {
    DestroyWindow(window);
    PlatformClearKeyStates();
    PlatformEndPointerScript();
  }
  void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint global, HWND over) {
    QWidget* widget = PlatformWidget(over);
    ASSERT_NE(widget, nullptr);
    // The event is given in the target widget's coordinates. A release carries no held buttons,
    // while a press or move carries its own button.
    QMouseEvent e(type, widget->mapFromGlobal(QPointF(global)), QPointF(global), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
    RunPasses();
  }
  void Key(QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent e(type, key, mods, text);
    QApplication::sendEvent(PlatformWidget(window), &e);
    RunPasses();
  }
  HWND window = nullptr, child = nullptr;
};

TEST_F(Input, ButtonsBecomeMessagesInClientCoordinates) {
  // Screen 230,245 minus the child's origin 220,230 gives client 10,15.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {230, 245}, child);
  EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
  const auto downs = Only(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, child);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 15);
  EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
  // WM_SETCURSOR came first, with the hit code and the mouse message.
  const auto cursors = Only(WM_SETCURSOR);
  ASSERT_FALSE(cursors.empty());
  EXPECT_EQ(LOWORD(cursors[0].lParam), HTCLIENT);
  // The high word of WM_SETCURSOR names the mouse message that caused it.
  EXPECT_EQ(HIWORD(cursors[0].lParam), WM_LBUTTONDOWN);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {230, 245}, child);
  EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000);
  ASSERT_EQ(Only(WM_LBUTTONUP).size(), 1u);
  // Captured, moves outside the child still go to it.
  SetCapture(child);
  Mouse(QEvent::MouseMove, Qt::NoButton, {390, 340}, window);
  ASSERT_FALSE(Only(WM_MOUSEMOVE).empty());
  EXPECT_EQ(Only(WM_MOUSEMOVE).back().window, child);
  // Under capture, a move at screen x 390 goes to the child as 390 − 220 = 170, even though it
  // lies outside the child.
  EXPECT_EQ(GET_X_LPARAM(Only(WM_MOUSEMOVE).back().lParam), 170);
  ReleaseCapture();
  EXPECT_EQ(Only(WM_CAPTURECHANGED).size(), 1u);
}

TEST_F(Input, ClickOnInactiveWindowAsksMouseActivate) {
  // The new window becomes active, so the next click on the first window lands on an inactive one.
  HWND other = MakeTopLevel(WS_POPUP | WS_VISIBLE, {600, 200, 700, 300});
  ASSERT_EQ(GetActiveWindow(), other);
  struct Eat {
    static LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      Log().push_back({h, m, wp, lp});
      return m == WM_MOUSEACTIVATE ? MA_ACTIVATEANDEAT : DefWindowProcA(h, m, wp, lp);
    }
  };
  const LONG_PTR old =
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Eat::Proc));
  Log().clear();
  // MA_ACTIVATEANDEAT activates the window with WA_CLICKACTIVE and drops the click.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {300, 300}, window);
  EXPECT_EQ(GetActiveWindow(), window);
  ASSERT_EQ(Only(WM_MOUSEACTIVATE).size(), 1u);
  const auto activations = Only(WM_ACTIVATE);
  ASSERT_FALSE(activations.empty());
  EXPECT_EQ(LOWORD(activations.back().wParam), WA_CLICKACTIVE);
  EXPECT_TRUE(Only(WM_LBUTTONDOWN).empty());  // eaten
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {300, 300}, window);
  // The window is now active, so this press is not asked about and arrives as WM_LBUTTONDOWN.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {300, 300}, window);
  EXPECT_EQ(Only(WM_LBUTTONDOWN).size(), 1u);  // active now: not asked again
  EXPECT_EQ(Only(WM_MOUSEACTIVATE).size(), 1u);
  SetWindowLongPtrA(window, GWLP_WNDPROC, old);
  DestroyWindow(other);
}

TEST_F(Input, WheelTurnsAddUpToNotches) {
  QWidget* widget = PlatformWidget(window);
  // The turns add up to 60 + 60 + 30 = 150. One notch of 120 is sent, and the remaining 30 is not
  // enough for a second.
  for (int turn : {60, 60, 30}) {
    QWheelEvent e(QPointF(10, 10), QPointF(210, 210), QPoint(), QPoint(0, turn), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &e);
  }
  RunPasses();
  const auto wheels = Only(WM_MOUSEWHEEL);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), 120);
  EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), 210);  // screen coordinates
}

TEST_F(Input, KeysGoToTheFocusWindowWithTheirCharacters) {
  // Keys go to the focus window, here the child.
  SetFocus(child);
  const QString accented(QChar(0xE9));  // a key that types an accented letter
  Key(QEvent::KeyPress, Qt::Key_E, accented);
  Key(QEvent::KeyRelease, Qt::Key_E, accented);
  ASSERT_EQ(Only(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(Only(WM_KEYDOWN)[0].window, child);
  EXPECT_EQ(Only(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('E'));
  ASSERT_EQ(Only(WM_CHAR).size(), 1u);
  EXPECT_EQ(Only(WM_CHAR)[0].wParam, 0xE9u);  // Windows-1252
  // Bit 31 of a key-up's lParam marks the release.
  EXPECT_TRUE(Only(WM_KEYUP)[0].lParam & (1u << 31));
  Log().clear();
  // Alt held makes system keys; the modifier table follows presses and releases.
  Key(QEvent::KeyPress, Qt::Key_Alt, "");
  // Holding Alt turns the following keys into WM_SYSKEYDOWN and WM_SYSKEYUP with WM_SYSCHAR. Alt
  // itself counts as one of the two downs and ups.
  EXPECT_TRUE(GetKeyState(VK_MENU) & 0x8000);
  Key(QEvent::KeyPress, Qt::Key_X, "x", Qt::AltModifier);
  Key(QEvent::KeyRelease, Qt::Key_X, "x", Qt::AltModifier);
  Key(QEvent::KeyRelease, Qt::Key_Alt, "");
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
  EXPECT_EQ(Only(WM_SYSKEYDOWN).size(), 2u);
  EXPECT_EQ(Only(WM_SYSCHAR).size(), 1u);
  EXPECT_EQ(Only(WM_SYSKEYUP).size(), 2u);
  EXPECT_TRUE(Only(WM_KEYDOWN).empty());
  Log().clear();
  Key(QEvent::KeyPress, Qt::Key_F5, "");
  // The key-down carries the unshifted key '1', and the character carries '!'.
  Key(QEvent::KeyPress, Qt::Key_Exclam, "!", Qt::ShiftModifier);
  ASSERT_EQ(Only(WM_KEYDOWN).size(), 2u);
  EXPECT_EQ(Only(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_F5));
  EXPECT_EQ(Only(WM_KEYDOWN)[1].wParam, static_cast<WPARAM>('1'));
  ASSERT_EQ(Only(WM_CHAR).size(), 1u);
  EXPECT_EQ(Only(WM_CHAR)[0].wParam, static_cast<WPARAM>('!'));
}

TEST_F(Input, ScriptedPointerAnswersPositionAndButtons) {
  // While scripted, GetCursorPos and GetAsyncKeyState answer from the script instead of the real
  // pointer.
  PlatformScriptPointer({321, 123}, MK_LBUTTON);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 321);
  EXPECT_EQ(p.y, 123);
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  EXPECT_FALSE(GetAsyncKeyState(VK_RBUTTON) & 0x8000);
  PlatformScriptPointer({0, 0}, 0);
  EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);  // a loop sees the release
  PostMessageA(window, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, window, WM_USER, WM_USER, PM_REMOVE));
  // A message posted after the script moved to 0,0 carries that position in pt.
  EXPECT_EQ(msg.pt.x, 0);
}

TEST_F(Input, StandardCursorsAndMessageBoxes) {
  // A standard cursor loads as the same handle each time, and the I-beam maps to Qt::IBeamCursor.
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  EXPECT_EQ(PlatformCursorOf(LoadCursorA(nullptr, IDC_IBEAM))->shape(), Qt::IBeamCursor);
  SetCursor(arrow);
  EXPECT_EQ(GetCursor(), arrow);
  std::string seen;
  PlatformSetMessageBoxHandler([&](HWND, const char* text, const char* caption, UINT type) {
    seen = std::string(caption) + "|" + text + "|" + std::to_string(type);
    return IDOK;
  });
  // A null caption reaches the handler as "Error", and MB_ICONERROR arrives as 16.
  EXPECT_EQ(MessageBoxA(nullptr, "Unable to start.", nullptr, MB_ICONERROR), IDOK);
  EXPECT_EQ(seen, "Error|Unable to start.|16");
  PlatformSetMessageBoxHandler(nullptr);
}

}  // namespace
