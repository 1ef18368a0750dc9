// The Window menu's list of open windows, and weekday and month names in the user's language.
#include <cstring>

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LString.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"
#include "platform/win32/WinLocale.h"
#include "platform/win32/WinText.h"
#include "platform/win32/WinWindows.h"

namespace {

// The Window menu is looked up again on each call rather than kept; with no application menu bar,
// or no menu with gWindowMenuID, it yields null, and each caller below checks for that before
// using it.
LMenu* WindowMenu() {
  LMenuBar* bar = LMenuBar::GetAppMenuBar();
  return bar ? bar->FindMenuWithId(gWindowMenuID) : nullptr;
}

// The title goes to the Win32 search through a 256-byte C-string buffer; only a top-level window
// of the framework's window class whose caption matches exactly is found, and it is then mapped
// back to its LWindow.
LWindow* FindFrameworkWindowTitled(const LString& title) {
  char text[256];
  return FindWindowByHWND(FindWindowA(kLWindowClassName, title.ToCString(text)));
}

// A system date name by picture, cut to what a counted string holds.
bool FormatDateName(const SYSTEMTIME& date, const char* picture, LStr255& name) {
  // The buffer is zero-filled and the call is allowed 260 characters, so an empty result still
  // reads as an empty C string.
  char text[261] = {};
  const int written = GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, picture, text, 260);
  // The name is cleared first, so a failed format leaves it empty rather than holding an older
  // name.
  name = LStr255();
  if (written <= 0 || text[0] == 0) return false;
  // The counted string holds at most 255 bytes, so a longer localized name is cut to its first
  // 255.
  const size_t length = std::min<size_t>(std::strlen(text), 255);
  name.AssignBytes(text, SInt32(length));
  return true;
}

}  // namespace

void TXApplication::AddWindowMenuItem(LWindow* window) {
  LMenu* menu = WindowMenu();
  if (!menu || !window) return;
  LStr255 title;
  window->GetTitleText(title);
  // Each window is appended after the last item with the next command number; the counter only
  // grows, so no two items added here share a command.
  menu->InsertItem(title, fNextWindowCommand, menu->GetItemCount());
  ++fNextWindowCommand;
}

SInt16 TXApplication::FindWindowMenuItem(LWindow* window) {
  LMenu* menu = WindowMenu();
  if (!menu || !window) return 0;
  LStr255 title;
  window->GetTitleText(title);
  // Only items after the menu's fixed fWindowMenuBaseCount entries are searched, by exact title;
  // the first match wins, so of two windows with the same title the earlier item is returned, and
  // 0 means not found.
  for (SInt16 i = SInt16(fWindowMenuBaseCount + 1); i <= menu->GetItemCount(); ++i) {
    LStr255 text;
    menu->GetItemText(i, text);
    if (text == title) return i;
  }
  return 0;
}

void TXApplication::RemoveWindowMenuItem(LWindow* window) {
  // A nonzero index comes only from a menu that was found, so the second WindowMenu call here is
  // not null.
  if (const SInt16 index = FindWindowMenuItem(window)) WindowMenu()->RemoveItemAt(index);
}

LWindow* TXApplication::FindWindowForMenuCommand(SInt32 command) {
  LMenu* menu = WindowMenu();
  if (!menu) return nullptr;
  const SInt16 index = menu->IndexOfCommand(command);
  if (index == 0) return nullptr;
  LStr255 text;
  menu->GetItemText(index, text);
  // The item text is tried as a caption first; failing that, the product builds a window title
  // from it and that title is tried, for windows whose caption differs from the menu text.
  if (LWindow* window = FindFrameworkWindowTitled(text)) return window;
  LStr255 title;
  TProduct::GetProduct(true)->MakeWindowTitle(text, title);
  return FindFrameworkWindowTitled(title);
}

void TXApplication::BringWindowToFront(SInt32 command) {
  LWindow* window = FindWindowForMenuCommand(command);
  if (!window) return;
  window->BringToFront();
  // A minimized window is restored after it is brought to the front.
  if (window->IsMinimized()) ShowWindow(window->GetWindowHandle(), SW_RESTORE);
}

bool GetLocalizedDayName(SInt16 weekday, LStr255& name) {
  SYSTEMTIME date{};
  date.wYear = 2002;
  date.wMonth = 1;
  // weekday runs from 1 (Sunday) to 7; 6 January 2002 was a Sunday, so weekday 1 gives day 6 with
  // wDayOfWeek 0, and weekday 7 gives day 12, a Saturday, with 6.
  date.wDay = WORD(weekday + 5);
  date.wDayOfWeek = WORD(weekday - 1);
  return FormatDateName(date, "dddd", name);
}

bool GetLocalizedMonthName(SInt16 month, LStr255& name) {
  SYSTEMTIME date{};
  date.wYear = 1999;
  // month runs from 1 to 12; the first day of that month in 1999 is formatted with the full-month
  // picture.
  date.wMonth = WORD(month);
  date.wDay = 1;
  return FormatDateName(date, "MMMM", name);
}
