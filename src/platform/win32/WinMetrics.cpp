/*
 * Answers screen, monitor and system-metric queries from Qt's screen list, or from a test list of
 * monitors once one is set. Every monitor query rebuilds the list through Monitors and names
 * monitors by position: a handle is the list index plus one, so a null handle is never valid.
 * Display device names use the same one-based number after a fixed prefix. Fixed sizes such as
 * scroll bars and borders are constants; screen sizes come from the primary screen or the union of
 * all screens, with 1024x768 when there is no screen.
 */
#include "platform/win32/WinMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/WinWindowTable.h"

namespace {

QList<QScreen*> Screens() {
  // Starts the platform first, so Qt has screens to report even when no window exists yet.
  PlatformInitialize(0, nullptr);
  return QGuiApplication::screens();
}

RECT ToRECT(const QRect& r) {
  // RECT's right and bottom are exclusive: a 1920-wide screen at x 0 gives left 0, right 1920.
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

RECT PrimaryRect(bool work) {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) {
    Screens();
    s = QGuiApplication::primaryScreen();
  }
  // Used when Qt still has no primary screen after starting.
  if (!s) return RECT{0, 0, 1024, 768};
  return ToRECT(work ? s->availableGeometry() : s->geometry());
}

HMONITOR MonitorHandle(int index) {
  // Index 0 becomes handle 1, so a null handle never names a monitor; GetMonitorInfoA subtracts 1
  // to get the index back.
  return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(index + 1));
}

// 64-bit: points far off the screens (tens of thousands of pixels) overflow a LONG square.
int64_t DistanceSquared(const RECT& r, POINT p) {
  // Zero means p lies inside r. For example, p.x = 1925 with right = 1920 gives dx = 6, because
  // right itself is already outside.
  const int64_t dx = p.x < r.left     ? int64_t(r.left) - p.x
                     : p.x >= r.right ? int64_t(p.x) - r.right + 1
                                      : 0;
  const int64_t dy = p.y < r.top       ? int64_t(r.top) - p.y
                     : p.y >= r.bottom ? int64_t(p.y) - r.bottom + 1
                                       : 0;
  return dx * dx + dy * dy;
}

// The program's own setting: the window system does not say whether the buttons are swapped.
bool gButtonsSwapped = false;

// Empty by default; the static list lasts until PlatformSetTestMonitors replaces it.
std::vector<PlatformMonitor>& TestMonitors() {
  static std::vector<PlatformMonitor> monitors;
  return monitors;
}

// The monitors in the system's order: the test list when set, else Qt's screens with their
// physical sizes.
std::vector<PlatformMonitor> Monitors() {
  if (!TestMonitors().empty()) return TestMonitors();
  std::vector<PlatformMonitor> monitors;
  for (QScreen* s : Screens()) {
    PlatformMonitor m;
    m.bounds = ToRECT(s->geometry());
    m.work = ToRECT(s->availableGeometry());
    // Qt gives physical size in millimetres as a real number; adding 0.5 rounds it to the nearest
    // millimetre.
    m.widthMM = int(s->physicalSize().width() + 0.5);
    m.heightMM = int(s->physicalSize().height() + 0.5);
    m.primary = s == QGuiApplication::primaryScreen();
    monitors.push_back(m);
  }
  return monitors;
}

// Falls back to index 0 when no monitor is flagged primary, including for an empty list.
int PrimaryIndex(const std::vector<PlatformMonitor>& monitors) {
  for (size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].primary) return int(i);
  return 0;
}

}  // namespace

void PlatformSetTestMonitors(const std::vector<PlatformMonitor>& monitors) {
  TestMonitors() = monitors;
}

std::vector<PlatformMonitor> PlatformMonitors() {
  return Monitors();
}

// Only records the setting, which SM_SWAPBUTTON reports, and returns the previous state.
BOOL SwapMouseButton(BOOL swap) {
  const bool was = gButtonsSwapped;
  gButtonsSwapped = swap != FALSE;
  return was ? TRUE : FALSE;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: {
      const RECT r = PrimaryRect(false);
      return r.right - r.left;
    }
    case SM_CYSCREEN: {
      const RECT r = PrimaryRect(false);
      return r.bottom - r.top;
    }
    case SM_CXFULLSCREEN: {
      // Uses the work area of the primary screen, not its full geometry.
      const RECT r = PrimaryRect(true);
      return r.right - r.left;
    }
    case SM_CYFULLSCREEN: {
      const RECT r = PrimaryRect(true);
      return r.bottom - r.top - 19;
    }
    case SM_CXMAXIMIZED: {
      const RECT r = PrimaryRect(true);
      return r.right - r.left + 8;
    }
    case SM_CYMAXIMIZED: {
      const RECT r = PrimaryRect(true);
      return r.bottom - r.top + 8;
    }
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: {
      // The virtual screen is the bounding box of all screens: a 1920x1080 screen at 0,0 plus
      // another at 1920,0 gives x 0, width 3840, height 1080.
      QRect all;
      for (QScreen* s : Screens()) all |= s->geometry();
      if (all.isEmpty()) all = QRect(0, 0, 1024, 768);
      return index == SM_XVIRTUALSCREEN    ? all.left()
             : index == SM_YVIRTUALSCREEN  ? all.top()
             : index == SM_CXVIRTUALSCREEN ? all.width()
                                           : all.height();
    }
    case SM_CMONITORS:
      // Never less than 1, even when there are no screens.
      return std::max<int>(1, int(Monitors().size()));
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CYCAPTION:
      return 19;
    case SM_CYSMCAPTION:
      return 16;
    case SM_CYMENU:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
      return 3;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXMIN:
      return 112;
    case SM_CYMIN:
      return 27;
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMINTRACK:
      return 27;
    case SM_CXMAXTRACK:
    case SM_CYMAXTRACK: {
      // Recurses for the virtual screen size on the same axis.
      const int v =
          GetSystemMetrics(index == SM_CXMAXTRACK ? SM_CXVIRTUALSCREEN : SM_CYVIRTUALSCREEN);
      return v + 12;
    }
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
      return 1;
    case SM_CMOUSEBUTTONS:
      return 3;
    case SM_SWAPBUTTON:
      return gButtonsSwapped ? 1 : 0;
    default:
      return 0;
  }
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL hasMenu, DWORD exStyle) {
  if (!rect) return FALSE;
  // Grows the client rectangle outward by the frame insets, turning it into the window rectangle.
  const RECT in = WinLayer::FrameInsets(style, exStyle, hasMenu != FALSE);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

// A monitor containing p wins at once; otherwise the nearest by squared distance is kept, with the
// first index winning ties. MONITOR_DEFAULTTONULL then gives null, MONITOR_DEFAULTTONEAREST gives
// the nearest, and any other flag gives the primary.
HMONITOR MonitorFromPoint(POINT p, DWORD flags) {
  const std::vector<PlatformMonitor> monitors = Monitors();
  int best = -1;
  int64_t bestDistance = 0;
  for (int i = 0; i < int(monitors.size()); ++i) {
    const int64_t d = DistanceSquared(monitors[i].bounds, p);
    if (d == 0) return MonitorHandle(i);
    if (best < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTONEAREST && best >= 0) return MonitorHandle(best);
  return MonitorHandle(PrimaryIndex(monitors));
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  // A null rectangle is treated as the point 0,0.
  if (!rect) return MonitorFromPoint({0, 0}, flags);
  const std::vector<PlatformMonitor> monitors = Monitors();
  const QRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  // The monitor sharing the largest area with the rectangle wins, with the first index winning
  // ties. A rectangle that overlaps none, or is empty, falls back to its centre point and the
  // flags.
  int best = -1, bestArea = 0;
  for (int i = 0; i < int(monitors.size()); ++i) {
    const RECT& b = monitors[i].bounds;
    const QRect common = QRect(b.left, b.top, b.right - b.left, b.bottom - b.top) & r;
    const int area = common.isEmpty() ? 0 : common.width() * common.height();
    if (area > bestArea) best = i, bestArea = area;
  }
  if (best >= 0) return MonitorHandle(best);
  return MonitorFromPoint({(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2}, flags);
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  RECT r;
  // A window whose rectangle cannot be read goes to the primary monitor, unless null was asked
  // for.
  if (!GetWindowRect(window, &r))
    return flags == MONITOR_DEFAULTTONULL ? nullptr
                                          : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
  const std::vector<PlatformMonitor> monitors = Monitors();
  const intptr_t index = reinterpret_cast<intptr_t>(monitor) - 1;
  // Handles are indexes plus one, so null and handles past the end of the list fail.
  if (!info || index < 0 || index >= intptr_t(monitors.size())) return FALSE;
  info->rcMonitor = monitors[index].bounds;
  info->rcWork = monitors[index].work;
  info->dwFlags = monitors[index].primary ? MONITORINFOF_PRIMARY : 0;
  // Only a caller that set cbSize to the extended size gets a device name. It matches the name
  // EnumDisplayDevicesA gives the same monitor, which PlatformDisplayDeviceIndex turns back into
  // an index.
  if (info->cbSize >= sizeof(MONITORINFOEXA))
    std::snprintf(static_cast<MONITORINFOEXA*>(info)->szDevice, CCHDEVICENAME, "%s%d",
                  kDisplayDevicePrefix, int(index + 1));
  return TRUE;
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFOEXA* info) {
  return GetMonitorInfoA(monitor, static_cast<MONITORINFO*>(info));
}

// Ignores the device context and the clip rectangle and passes each monitor's full bounds. A
// callback returning FALSE stops the walk, but the function still answers TRUE.
BOOL EnumDisplayMonitors(HDC, const RECT*, MONITORENUMPROC callback, LPARAM data) {
  if (!callback) return FALSE;
  const std::vector<PlatformMonitor> monitors = Monitors();
  for (int i = 0; i < int(monitors.size()); ++i) {
    RECT bounds = monitors[i].bounds;
    if (!callback(MonitorHandle(i), nullptr, &bounds, data)) break;
  }
  return TRUE;
}

BOOL EnumDisplayDevicesA(LPCSTR device, DWORD index, DISPLAY_DEVICEA* info, DWORD) {
  // Only the top-level list is answered; asking for the devices under a named device fails.
  if (device || !info) return FALSE;
  const std::vector<PlatformMonitor> monitors = Monitors();
  if (index >= monitors.size()) return FALSE;
  std::snprintf(info->DeviceName, sizeof(info->DeviceName), "%s%d", kDisplayDevicePrefix,
                int(index + 1));
  std::snprintf(info->DeviceString, sizeof(info->DeviceString), "Display %d", int(index + 1));
  info->StateFlags = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP |
                     (monitors[index].primary ? DISPLAY_DEVICE_PRIMARY_DEVICE : 0);
  return TRUE;
}

// Reverses the device names: the prefix must be followed by a one-based decimal number with
// nothing after it, so the prefix plus "2" gives index 1. Anything else, including a number past
// the monitor count, gives -1.
int PlatformDisplayDeviceIndex(LPCSTR device) {
  if (!device) return -1;
  const size_t prefix = std::strlen(kDisplayDevicePrefix);
  if (std::strncmp(device, kDisplayDevicePrefix, prefix) != 0) return -1;
  char* end = nullptr;
  const long number = std::strtol(device + prefix, &end, 10);
  if (end == device + prefix || *end || number < 1 || number > long(Monitors().size())) return -1;
  return int(number - 1);
}

BOOL SystemParametersInfoA(UINT action, UINT, void* pvParam, UINT) {
  // Only the work area is supported; every other action fails.
  if (action != SPI_GETWORKAREA || !pvParam) return FALSE;
  *static_cast<RECT*>(pvParam) = PrimaryRect(true);
  return TRUE;
}

DWORD GetSysColor(int index) {
  static const COLORREF kColours[] = {
      RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
      RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
      RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
      RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
      RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
      RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
      RGB(215, 228, 242), RGB(0, 120, 215),   RGB(240, 240, 240),
  };
  // Indexes outside the table answer 0.
  if (index < 0 || index >= static_cast<int>(sizeof kColours / sizeof kColours[0])) return 0;
  return kColours[index];
}
