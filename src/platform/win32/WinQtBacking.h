// Internal to the window layer: the Qt widgets that show windows on screen, and the
// translation of Qt's input and window events into messages.
#pragma once

#include "platform/win32/WinWindowTable.h"

namespace WinLayer {

// Whether the Qt application exists and the caller runs on its thread.
bool OnQtThread();
// Delivers pending Qt events (input becomes posted messages).
void PumpQt();
// Blocks the Qt thread for at most the given time or until a Qt event arrives.
void WaitForQt(int milliseconds);

void QtCreate(Window& w);
void QtDestroy(Window& w);
void QtSyncGeometry(Window& w);
void QtSyncVisible(Window& w);
void QtSyncTitle(Window& w);
void QtSyncParent(Window& w);
void QtSyncStack(const Window& changed);
// A top-level window's caption and border follow its style (after SWP_FRAMECHANGED).
void QtSyncFrame(Window& w);
void QtActivate(Window& w);
void QtFocus(Window& w);
void QtSetOpacity(Window& w, double opacity);
void QtApplyCursor(const QCursor* cursor);
void QtStartSystemMove(Window& w, int hitCode);

// Resizes the back buffer to the client size, keeping what overlaps.
void ResizeBuffer(Window& w);

}  // namespace WinLayer
