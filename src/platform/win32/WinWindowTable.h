// Internal to the window layer: the records behind window and class handles.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/win32/WinWindows.h"

namespace WinLayer {

struct WindowClass {
  std::string name;  // as registered
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;       // child windows only
  HWND owner = nullptr;        // top-level windows only
  std::vector<HWND> children;  // z-order, top first
  RECT rect{};  // outer rectangle: parent client coordinates for a child, else screen
  std::string text;
  std::vector<uint8_t> extra;
  DWORD thread = 0;
  bool minimized = false;
  bool maximized = false;
  RECT normalRect{};  // the outer rectangle to restore to
  bool destroying = false;
  // Painting.
  QRegion update;
  bool erase = false;
  bool painting = false;  // between BeginPaint and EndPaint
  QRegion paintRegion;    // what BeginPaint took from the update region
  QImage buffer;
  QPointer<QWidget> widget;
  // Qt geometry we asked for last, to tell our own changes from the window system's.
  QRect qtGeometry;
};

// A live window of any thread, or null. Records change only on their owner's thread.
Window* Find(HWND window);
// The thread that owns the window; false when there is no such window (any thread).
bool OwnerThread(HWND window, DWORD* thread);
WindowClass* FindClass(LPCSTR name);
std::vector<HWND>& TopLevels();  // z-order, top first
// Every live window in creation order.
std::vector<HWND> AllWindows();

// Insets of the client area inside the outer rectangle for these styles.
RECT FrameInsets(DWORD style, DWORD exStyle, bool hasMenu);
RECT FrameInsets(const Window& w);
// Client rectangle size, and its origin in screen coordinates.
SIZE ClientSize(const Window& w);
POINT ClientOrigin(const Window& w);
bool IsTopLevel(const Window& w);
// Visible itself and all its parents.
bool ReallyVisible(const Window& w);
bool ReallyEnabled(const Window& w);
HWND RootOf(HWND window);

// Moves the window within its siblings' z-order (insertAfter as SetWindowPos takes it).
void PlaceInZOrder(Window& w, HWND insertAfter);

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace WinLayer
