// The windows' Qt side, for the other parts of the platform layer (drawing, OpenGL, native
// controls, menus): back buffers, widgets and cursors.
#pragma once

#include <QCursor>
#include <QImage>
#include <QRegion>
#include <string>

#include "platform/win32/WinTypes.h"

class QWidget;
class QMenuBar;

// The window's back buffer: a QImage (Format_RGB32) of the client size, in client
// coordinates, kept across paints and resized with the window. Draw into it at any time
// (GetDC semantics), then call PlatformPresent for the drawn part to reach the screen.
// Null for a window that does not exist. A client area larger than PlatformBackBufferLimit has
// a buffer of that limit at its top left: drawing beyond it is clipped.
QImage* PlatformBackBuffer(HWND window);
// The largest back buffer a window gets: what the screens can show together (the virtual
// screen's size), and never more than kPlatformBackBufferMaxSide pixels a side, so a window
// sized from a bad layout or message costs no more memory than a full-screen one.
inline constexpr LONG kPlatformBackBufferMaxSide = 16384;
SIZE PlatformBackBufferLimit();
// Shows the given client rectangle (null: all) of the back buffer at the next pass of the
// queue.
void PlatformPresent(HWND window, const RECT* rect);
// Shows the back buffer at once, without waiting for a pass (for loops that pump nothing).
void PlatformPresentNow(HWND window);

// The widget that stands for the window on screen; null for a window without one (windows
// made on threads other than the Qt application's have none).
QWidget* PlatformWidget(HWND window);
// The window a widget stands for, or the nearest window among its parents (native controls
// live in widgets inside their window's widget).
HWND PlatformWindowFromWidget(const QWidget* widget);

// The window's current update region in client coordinates.
QRegion PlatformUpdateRegion(HWND window);
// Between BeginPaint and EndPaint: the region being painted (the clip of the paint DC);
// empty otherwise.
QRegion PlatformPaintRegion(HWND window);
// The region being painted while the window paints, else null. Every context of the window
// keeps its drawing inside it then, as a window's own context does between BeginPaint and
// EndPaint: the panes drawing through their cached context touch only what was invalidated.
const QRegion* PlatformPaintingRegion(HWND window);

// A cursor handle for a Qt cursor; handles live for the whole run.
HCURSOR PlatformMakeCursor(const QCursor& cursor);
const QCursor* PlatformCursorOf(HCURSOR cursor);

// The Qt menu bar that shows the window's menu, or null (tests open its menus).
QMenuBar* PlatformMenuBarWidget(HWND window);

// Text conversion at the edge to Qt: the program's strings are Windows-1252.
QString PlatformFromWindows1252(const char* text);
std::string PlatformToWindows1252(const QString& text);
