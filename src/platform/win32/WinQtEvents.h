// Internal to the window layer: Qt input and window events turned into messages.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/win32/WinTypes.h"

namespace WinLayer {

// Handles an event of the window's widget; true when Qt is to do nothing more with it.
bool HandleQtEvent(HWND window, QWidget* widget, QEvent* event);
// Application activation and deactivation by the window system.
void ConnectApplicationState(QApplication* app);
// Our own activation requests, so that Qt's late reports of them are not taken for the
// window system's.
void NoteActivationRequest(HWND window);

}  // namespace WinLayer
