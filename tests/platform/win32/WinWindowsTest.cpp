// Window records: creation and destruction, window longs, walks, z-order, geometry,
// showing, activation and focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "WinTestWindows.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinSystem.h"

using namespace WinTest;

namespace {

// A null window matches every window. Matching messages are kept in log order, so the result can
// be compared as a sequence.
std::vector<UINT> Messages(HWND window, std::initializer_list<UINT> wanted) {
  std::vector<UINT> out;
  for (const Seen& s : Log())
    if ((!window || s.window == window) &&
        std::find(wanted.begin(), wanted.end(), s.message) != wanted.end())
      out.push_back(s.message);
  return out;
}

TEST(Windows, CreationSendsItsMessagesAndFailsOnRefusal) {
  // Clearing the log first leaves only the messages sent during this creation.
  Log().clear();
  HWND w = MakeTopLevel();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Messages(w, {WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // The default style has no WS_VISIBLE, so creation leaves the window hidden.
  EXPECT_FALSE(IsWindowVisible(w));
  DestroyWindow(w);

  struct Refuse {
    static LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      // Returning -1 from WM_CREATE refuses creation, so CreateWindowExA returns null.
      return m == WM_CREATE ? -1 : DefWindowProcA(h, m, wp, lp);
    }
  };
  WNDCLASSEXA c{sizeof c, 0,       &Refuse::Proc,   0,      0, nullptr, nullptr, nullptr,
                nullptr,  nullptr, "RefusingClass", nullptr};
  ASSERT_NE(RegisterClassExA(&c), 0);
  // A second registration under the same name fails.
  EXPECT_EQ(RegisterClassExA(&c), 0);  // taken
  // The lower-case name still finds the class, so this null comes from the refusal. The
  // unknown-class case follows separately.
  EXPECT_EQ(CreateWindowExA(0, "refusingclass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExA(0, RecordingClass(), "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr),
            nullptr);  // a child needs a parent
}

TEST(Windows, DestructionOrderAndOwnedWindows) {
  HWND top = MakeTopLevel();
  HWND child = MakeChild(top, {0, 0, 50, 50});
  HWND grandchild = MakeChild(child, {0, 0, 5, 5});
  HWND owned = CreateWindowExA(0, RecordingClass(), "", WS_POPUP, 0, 0, 10, 10, top, nullptr,
                               nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  EXPECT_EQ(GetParent(owned), top);  // popups answer their owner
  // The log is cleared after setup so that only the destruction messages are checked.
  Log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : Log())
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY)
      order.push_back({s.window, s.message});
  // Owned windows are destroyed completely first. Then WM_DESTROY runs down from the top window
  // through its children, and WM_NCDESTROY comes back up from the deepest child.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY},   {owned, WM_NCDESTROY},    {top, WM_DESTROY},
      {child, WM_DESTROY},   {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
      {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
  // Destroying a handle that is already gone fails.
  EXPECT_FALSE(DestroyWindow(top));
}

TEST(Windows, LongsKeepPointersStylesAndExtraBytes) {
  HWND w = MakeTopLevel();
  int object = 0;
  SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object));
  EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtrA(w, GWLP_USERDATA)), &object);
  // The 32-bit read keeps only the low half of the pointer value.
  EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA),
            static_cast<LONG>(reinterpret_cast<LONG_PTR>(&object)));
  // Extra bytes start zeroed, so the previous value returned is 0.
  EXPECT_EQ(SetWindowLongA(w, 4, 1234), 0);
  EXPECT_EQ(GetWindowLongA(w, 4), 1234);
  EXPECT_EQ(GetWindowLongA(w, 14), 0);  // past the 16 extra bytes
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_CAPTION);
  HWND child = MakeChild(w, {0, 0, 5, 5});
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 7);
  char name[32];
  // The returned length excludes the NUL: "RecordingClass" is 14.
  EXPECT_EQ(GetClassNameA(child, name, sizeof name), 14);
  EXPECT_STREQ(name, "RecordingClass");
  SetWindowTextA(w, "A title");
  char text[4];
  // A 4-byte buffer holds 3 characters plus the NUL, and the result counts only what was copied.
  // The length call reports all 7 characters.
  EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 3);
  EXPECT_STREQ(text, "A t");
  EXPECT_EQ(GetWindowTextLengthA(w), 7);
  // The class and title both match regardless of case.
  EXPECT_EQ(FindWindowA("recordingclass", "a title"), w);
  EXPECT_EQ(FindWindowA("RecordingClass", "none"), nullptr);
  DestroyWindow(w);
}

TEST(Windows, WalksAndZOrder) {
  HWND a = MakeTopLevel(WS_POPUP);
  HWND b = MakeTopLevel(WS_POPUP);
  HWND c = MakeTopLevel(WS_POPUP);
  // Newest on top.
  EXPECT_EQ(GetTopWindow(nullptr), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), c);
  // A topmost window stays above the others, whatever they ask for.
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(nullptr), a);
  EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // HWND_TOP cannot lift b above the topmost a, so b lands directly below a. The order becomes a,
  // b, c.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(nullptr), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  // Inserting after a moves c up, and the order becomes a, c, b.
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // just below a
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  // Clearing topmost does not move a, which is already first.
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetTopWindow(nullptr), a);
  // Sending a to the bottom gives the order c, b, a, so a follows b.
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  // Children: first child is the top one; the tree answers parents and roots.
  HWND k1 = MakeChild(a, {0, 0, 5, 5});
  HWND k2 = MakeChild(a, {0, 0, 5, 5});
  HWND k3 = MakeChild(k2, {0, 0, 5, 5});
  // k2 was created after k1, so it is the top child.
  EXPECT_EQ(GetWindow(a, GW_CHILD), k2);
  EXPECT_EQ(GetWindow(k2, GW_HWNDNEXT), k1);
  EXPECT_EQ(GetParent(k3), k2);
  EXPECT_EQ(GetAncestor(k3, GA_ROOT), a);
  EXPECT_TRUE(IsChild(a, k3));
  EXPECT_FALSE(IsChild(b, k3));
  // SetParent returns the previous parent.
  EXPECT_EQ(SetParent(k3, b), k2);
  EXPECT_EQ(GetParent(k3), b);
  int count = 0;
  // A captureless lambda converts to the enumeration callback type. The count is checked with >=
  // because the thread may own windows besides a, b and c.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND, LPARAM p) {
        ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  EXPECT_GE(count, 3);
  for (HWND h : {a, b, c}) DestroyWindow(h);
}

TEST(Windows, RectanglesAndConversions) {
  RECT r{0, 0, 300, 200};
  // The client rectangle grows into a window rectangle. For example, with a frame of 4 and a
  // caption of 19, {0, 0, 300, 200} becomes {-4, -23, 304, 204}.
  ASSERT_TRUE(AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0));
  const int frame = GetSystemMetrics(SM_CXSIZEFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(r.left, -frame);
  EXPECT_EQ(r.top, -frame - caption);
  EXPECT_EQ(r.right, 300 + frame);
  EXPECT_EQ(r.bottom, 200 + frame);
  RECT withMenu{0, 0, 300, 200};
  AdjustWindowRectEx(&withMenu, WS_OVERLAPPEDWINDOW, TRUE, 0);
  EXPECT_EQ(withMenu.top, r.top - GetSystemMetrics(SM_CYMENU));

  // The window is created at the adjusted origin plus 100 with the adjusted size. That puts its
  // client origin at (100, 100) and makes the client area 300 by 200.
  HWND w = CreateWindowExA(0, RecordingClass(), "", WS_OVERLAPPEDWINDOW, r.left + 100, r.top + 100,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  POINT p{0, 0};
  ClientToScreen(w, &p);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 100);
  // The child's bounds are in w's client coordinates, so its outer corner is at screen (110, 120).
  HWND child = MakeChild(w, {10, 20, 60, 50}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  RECT childRect;
  GetWindowRect(child, &childRect);
  EXPECT_EQ(childRect.left, 110);
  EXPECT_EQ(childRect.top, 120);
  POINT q{0, 0};
  ClientToScreen(child, &q);
  EXPECT_EQ(q.x, 111);  // inside its one-pixel border
  // The screen x of 111 minus w's client origin of 100 gives 11.
  ScreenToClient(w, &q);
  EXPECT_EQ(q.x, 11);
  POINT pts[1] = {{0, 0}};
  MapWindowPoints(child, w, pts, 1);
  // Child client y 0 is 20 in w's client coordinates, plus the 1-pixel border, giving 21.
  EXPECT_EQ(pts[0].y, 21);
  EXPECT_EQ(WindowFromPoint({115, 125}), nullptr);  // not shown
  ShowWindow(w, SW_SHOWNA);
  EXPECT_EQ(WindowFromPoint({115, 125}), child);
  // (200, 180) lies in w's client area but outside the child, which spans 110 to 160 across and
  // 120 to 150 down.
  EXPECT_EQ(WindowFromPoint({200, 180}), w);
  // Moving: WM_MOVE carries the client origin, WM_SIZE the client size.
  Log().clear();
  // The window is 10 wider than the adjusted size, so the client width becomes 310. WM_MOVE
  // reports the client origin, which is the window's left of 50 plus the frame.
  MoveWindow(w, 50, 60, r.right - r.left + 10, r.bottom - r.top, TRUE);
  ASSERT_EQ(Only(WM_SIZE).size(), 1u);
  EXPECT_EQ(LOWORD(Only(WM_SIZE)[0].lParam), 310);
  ASSERT_EQ(Only(WM_MOVE).size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(Only(WM_MOVE)[0].lParam), 50 + frame);
  Log().clear();
  MoveWindow(w, 50, 60, r.right - r.left + 10, r.bottom - r.top, TRUE);
  EXPECT_TRUE(Only(WM_SIZE).empty());  // nothing changed
  DestroyWindow(w);
}

TEST(Windows, MinMaxInfoLimitsSizing) {
  struct Limits {
    static LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_GETMINMAXINFO) {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        // The track sizes are whole-window sizes: at least 200 by 150 and at most 400 by 300.
        mm->ptMinTrackSize = {200, 150};
        mm->ptMaxTrackSize = {400, 300};
        return 0;
      }
      return DefWindowProcA(h, m, wp, lp);
    }
  };
  WNDCLASSEXA c{sizeof c, 0,       &Limits::Proc,  0,      0, nullptr, nullptr, nullptr,
                nullptr,  nullptr, "LimitedClass", nullptr};
  RegisterClassExA(&c);
  HWND w = CreateWindowExA(0, "LimitedClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 250, 250, nullptr,
                           nullptr, nullptr, nullptr);
  RECT r;
  // Asking for 50 by 900 is clamped to 200 wide, the minimum, and 300 high, the maximum.
  SetWindowPos(w, nullptr, 0, 0, 50, 900, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 300);
  DestroyWindow(w);
}

TEST(Windows, ShowActivateAndFocus) {
  HWND a = MakeTopLevel();
  HWND b = MakeTopLevel();
  HWND field = MakeChild(a, {0, 0, 20, 20});
  // The log is cleared after creation so that only the messages sent by showing are checked.
  Log().clear();
  ShowWindow(a, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(a));
  // field has WS_VISIBLE, so it counts as visible once its parent is shown.
  EXPECT_TRUE(IsWindowVisible(field));
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);  // default activation focuses the window
  EXPECT_EQ(Messages(a, {WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));

  Log().clear();
  // SetFocus returns the window that had focus before, here a.
  EXPECT_EQ(SetFocus(field), a);
  EXPECT_EQ(Messages(nullptr, {WM_KILLFOCUS, WM_SETFOCUS}),
            (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
  // The last message logged is field's WM_SETFOCUS, after a's WM_KILLFOCUS.
  EXPECT_EQ(Log().back().window, field);

  // SW_SHOWNA shows without taking activation; SetActiveWindow moves it with its messages.
  ShowWindow(b, SW_SHOWNA);
  EXPECT_EQ(GetActiveWindow(), a);
  Log().clear();
  // SetActiveWindow returns the window that was active before.
  EXPECT_EQ(SetActiveWindow(b), a);
  const auto deact = Only(WM_ACTIVATE);
  ASSERT_EQ(deact.size(), 2u);
  EXPECT_EQ(deact[0].window, a);
  EXPECT_EQ(LOWORD(deact[0].wParam), WA_INACTIVE);
  // The deactivation message's lParam names the window being activated.
  EXPECT_EQ(reinterpret_cast<HWND>(deact[0].lParam), b);
  EXPECT_EQ(deact[1].window, b);
  EXPECT_EQ(LOWORD(deact[1].wParam), WA_ACTIVE);
  EXPECT_EQ(GetFocus(), b);

  // Hiding the active window activates the next visible one; disabling drops focus.
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), a);
  SetFocus(field);
  // EnableWindow returns whether the window was disabled before. FALSE means a was enabled.
  // Disabling a also takes focus away from its child field.
  EXPECT_FALSE(EnableWindow(a, FALSE));
  EXPECT_FALSE(IsWindowEnabled(a));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(a, TRUE));  // answers 'was disabled'
  DestroyWindow(b);
  DestroyWindow(a);
  // Once both windows are destroyed, no window is active.
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// A window manager on this test's display (its own) for the scope, ready when made; none when
// the system has none installed.
class WindowManager {
 public:
  WindowManager() {
    // system() runs a shell lookup for the window manager program. If it is absent, the
    // constructor returns with no child process, fReady false and fPid -1, so the destructor does
    // nothing.
    if (system("command -v openbox >/dev/null 2>&1") != 0) return;
    PlatformInitialize(0, nullptr);
    fPid = fork();
    // fork returns 0 in the child, which replaces itself with the window manager.
    if (fPid == 0) {
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      // If exec fails, the child exits at once instead of running the rest of the test binary.
      _exit(127);
    }
    // The interface is null when Qt is not running on X11, and then readiness is never set.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    // This polls up to 300 times at 10 ms, about 3 seconds, until the root window carries the
    // property that a running window manager sets.
    for (int i = 0; atom && i < 300 && !fReady; ++i) {
      xcb_get_property_reply_t* p = xcb_get_property_reply(
          c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
      fReady = p && xcb_get_property_value_length(p) > 0;
      // xcb replies are allocated for the caller, who must free them.
      free(p);
      if (!fReady) QThread::msleep(10);
    }
    free(atom);
    // Qt learns what the manager supports from the root window's properties.
    for (int i = 0; fReady && i < 20; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
  }
  ~WindowManager() {
    // fPid is -1 when no manager was started, and 0 only in the child, which never returns here.
    if (fPid <= 0) return;
    kill(fPid, SIGTERM);
    // waitpid reaps the terminated manager so no zombie is left behind.
    waitpid(fPid, nullptr, 0);
  }
  bool Ready() const { return fReady; }

 private:
  pid_t fPid = -1;
  bool fReady = false;
};

// A window made active while hidden takes the system's keyboard focus from the window that
// had it when it shows, also under a window manager, which gives it only on request.
TEST(Windows, AWindowMadeActiveWhileHiddenTakesTheSystemFocusWhenItShows) {
  WindowManager manager;
  if (!manager.Ready()) GTEST_SKIP() << "no window manager to run under";
  // The lambda polls up to 200 times, about 2 seconds or more. Each round runs this layer's queue
  // and Qt's events until Qt's focus window is the window's widget. It returns false if the window
  // has no widget.
  const auto focusedOn = [](HWND window) {
    QWidget* widget = PlatformWidget(window);
    for (int i = 0; i < 200 && widget; ++i) {
      if (QGuiApplication::focusWindow() == widget->windowHandle()) return true;
      RunPasses();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
    return false;
  };
  HWND a = MakeTopLevel(WS_OVERLAPPEDWINDOW, {100, 100, 420, 340});
  ShowWindow(a, SW_SHOW);
  EXPECT_TRUE(focusedOn(a));
  // Made active while still hidden, as a new document window is, then shown.
  HWND b = MakeTopLevel(WS_OVERLAPPEDWINDOW, {150, 150, 470, 390});
  // b is activated before it is shown, so focus has to move to it when ShowWindow runs.
  SetActiveWindow(b);
  ShowWindow(b, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_TRUE(focusedOn(b));
  DestroyWindow(b);
  DestroyWindow(a);
  // This drains the messages that destruction queued before the next test starts.
  RunPasses();
}

TEST(Windows, MinimizeMaximizeRestore) {
  HWND w = MakeTopLevel();
  ShowWindow(w, SW_SHOW);
  RECT before;
  GetWindowRect(w, &before);
  Log().clear();
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  ASSERT_FALSE(Only(WM_SIZE).empty());
  EXPECT_EQ(Only(WM_SIZE).back().wParam, SIZE_MINIMIZED);
  // A minimized window reports a client size of 0 by 0.
  EXPECT_EQ(Only(WM_SIZE).back().lParam, 0);
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w));
  ShowWindow(w, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(w));
  EXPECT_EQ(Only(WM_SIZE).back().wParam, SIZE_MAXIMIZED);
  ShowWindow(w, SW_RESTORE);
  RECT after;
  GetWindowRect(w, &after);
  // Restoring after a maximize brings back the rectangle the window had before it was minimized.
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);
  DestroyWindow(w);
}

TEST(Windows, MonitorsAndMetrics) {
  MONITORINFO mi{sizeof mi, {}, {}, 0};
  // (5, 5) lies on the primary monitor, whose width must equal the screen metric.
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint({5, 5}, MONITOR_DEFAULTTONULL), &mi));
  EXPECT_TRUE(mi.dwFlags & MONITORINFOF_PRIMARY);
  EXPECT_EQ(mi.rcMonitor.right - mi.rcMonitor.left, GetSystemMetrics(SM_CXSCREEN));
  // A point far off to the left has no monitor unless the nearest one is requested.
  EXPECT_EQ(MonitorFromPoint({-100000, 5}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_NE(MonitorFromPoint({-100000, 5}, MONITOR_DEFAULTTONEAREST), nullptr);
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  // The full-screen client height is the work area height minus one caption.
  EXPECT_EQ(work.bottom - work.top - GetSystemMetrics(SM_CYCAPTION),
            GetSystemMetrics(SM_CYFULLSCREEN));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

}  // namespace
