/*
 * Shows a modal Qt message box in place of the Windows one, or hands the whole call to an
 * installed handler. The caption and text are converted from Windows-1252. The icon bits and
 * button bits of the type pick a Qt icon and an ordered list of Qt buttons. The button the user
 * presses is mapped back to its Windows ID.
 */
#include "platform/win32/WinMessageBox.h"

#include <QMessageBox>

#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {
// Empty until PlatformSetMessageBoxHandler installs one; while it is set, MessageBoxA shows no
// dialog at all.
PlatformMessageBoxHandler gHandler;
}

void PlatformSetMessageBoxHandler(PlatformMessageBoxHandler handler) {
  gHandler = std::move(handler);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!caption) caption = "Error";
  if (!text) text = "";
  // The handler gets the defaulted strings, so it never sees a null caption or text.
  if (gHandler) return gHandler(owner, text, caption, type);
  PlatformInitialize(0, nullptr);
  QMessageBox box(nullptr);
  box.setWindowTitle(PlatformFromWindows1252(caption));
  box.setText(PlatformFromWindows1252(text));
  switch (type & 0xF0) {
    case MB_ICONERROR:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONWARNING:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONINFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  struct Button {
    QMessageBox::StandardButton qt;
    int id;
  };
  std::vector<Button> buttons;
  switch (type & 0xF) {
    case MB_OKCANCEL:
      buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT},
                 {QMessageBox::Retry, IDRETRY},
                 {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {
          {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
      break;
    case MB_RETRYCANCEL:
      buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    default:
      buttons = {{QMessageBox::Ok, IDOK}};
      break;
  }
  QMessageBox::StandardButtons all;
  for (const Button& b : buttons) all |= b.qt;
  box.setStandardButtons(all);
  // Only the second-button flag is looked at. With MB_YESNO and MB_DEFBUTTON2, No becomes the
  // default; a one-button box ignores the flag because index 1 is out of range.
  const size_t defaultIndex = (type & MB_DEFBUTTON2) ? 1 : 0;
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].qt);
  const int chosen = box.exec();
  for (const Button& b : buttons)
    if (b.qt == chosen) return b.id;
  // Reached when the value from exec matches none of the listed buttons: a box with several
  // buttons answers IDCANCEL, a lone OK box answers IDOK.
  return buttons.size() > 1 ? IDCANCEL : IDOK;
}
