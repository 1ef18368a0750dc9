// Internal to the native controls: the record behind every control window and the glue that
// keeps its Qt widget in step with it.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinWindowTable.h"

namespace WinLayer {

// Registers the control classes (once).
void RegisterSystemClasses();

struct NativeControl {
  explicit NativeControl(HWND window) : window(window) {}
  virtual ~NativeControl() = default;
  HWND window;
  QPointer<QWidget> widget;  // the Qt widget that shows the control; null off the Qt thread
  HFONT font = nullptr;
  // Applies the font to the widget (and to any widgets of its own).
  virtual void FontChanged();
};

// The control record of a window of the class, or null.
NativeControl* FindControl(HWND window);
template <class T>
T* ControlOf(HWND window) {
  return dynamic_cast<T*>(FindControl(window));
}
// Keeps the record until WM_NCDESTROY.
void AdoptControl(std::unique_ptr<NativeControl> control);
void DropControl(HWND window);

// Puts the widget inside the control window's widget, covering its client area, and routes
// the input Qt gives it (and the given widgets inside it) through the window's messages.
// Answers false when the window has no widget (then the widget is deleted).
bool AttachWidget(NativeControl& control, QWidget* widget,
                  std::initializer_list<QWidget*> inputWidgets = {});
void RouteInput(HWND window, QWidget* widget);
// The control window shows what lies below it where its widget draws nothing (check boxes,
// radio buttons, group boxes and static texts sit on their parent's background).
void MakeSeeThrough(HWND window);

// Delivers a mouse message to the widget as the Qt event it stands for; the point is the
// client point of the message.
void InjectMouse(HWND window, QWidget* target, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers a key to the widget: the Qt key of a virtual key, with the current modifiers and
// no text. Answers false for a key Qt has no counterpart for.
bool InjectKey(QWidget* target, int virtualKey, bool press);

// WM_COMMAND to the parent with the control's id and the code.
void NotifyParent(HWND control, WORD code);
// The parent's answer to a sent message, 0 without a parent.
LRESULT SendToParent(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// What every control does with the messages below; answers true when it handled the message.
// WM_SETFONT, WM_GETFONT, WM_SIZE, WM_ENABLE, WM_NCDESTROY.
bool HandleCommonMessage(NativeControl* control, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* result);

QString FromAnsi(const std::string& text);
std::string ToAnsi(const QString& text);

// The procedures of the classes.
LRESULT ButtonWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolbarWindowProc(HWND, UINT, WPARAM, LPARAM);

// The image of an image list (null for a bad list or index).
QImage ImageListImage(HIMAGELIST list, int index);
// Shows the text as the tooltip at the mouse (empty hides the tooltip shown).
void ShowTooltipText(const std::string& text);

}  // namespace WinLayer
