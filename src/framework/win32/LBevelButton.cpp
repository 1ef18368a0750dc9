/*
 * A control that pops up a Win32 popup menu on any click and makes the chosen item's position its
 * value. The constructor reads the record and builds the native menu once, copying item texts from
 * a Mac-style menu resource. PopUp tracks that menu and reads the choice back from the owner
 * window's message queue. The destructor destroys the native menu.
 */
#include "framework/win32/LBevelButton.h"

#include "framework/core/LStream.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWin32Control.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTMenuRecords.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinWindows.h"

LBevelButton::LBevelButton(LStream* stream) : LControl(stream) {
  // The menu id is the low 16 bits of the value read with the control record; e.g. a value of
  // 0x000100C8 gives id 200.
  fMenuId = SInt16(fValue & 0xFFFF);
  fMinimumBits = SInt16(fMinValue & 0x300);
  for (SInt16& w : fWords) w = stream->ReadInt16();
  ReadLayoutTitle(stream, fTitle);
  for (SInt16& w : fMoreWords) w = stream->ReadInt16();
  for (SInt16& w : fPair) w = stream->ReadInt16();
  fByte = stream->ReadUInt8();
  // Item n carries command n, so the command a choice posts is the item's position.
  fMenu = CreatePopupMenu();
  if (MenuHandle menu = ::GetMenu(fMenuId)) {
    const SInt16 count = CountMenuItems(menu);
    for (SInt16 i = 1; i <= count; ++i) {
      Str255 text;
      GetMenuItemText(menu, i, text);
      // The item text is length-prefixed: byte 0 holds the length and the characters follow it.
      const std::string item(reinterpret_cast<const char*>(text + 1), text[0]);
      if (item == "-")
        AppendMenuA(fMenu, MF_SEPARATOR, 0, nullptr);
      else
        AppendMenuA(fMenu, MF_STRING, UINT_PTR(i), item.c_str());
    }
    // The resource menu is only needed for its texts; the Win32 copy in fMenu is the one that is
    // shown.
    DisposeMenu(menu);
  }
}

LBevelButton::~LBevelButton() {
  if (fMenu) DestroyMenu(fMenu);
}

void LBevelButton::SetCurrentItem(SInt16 item) {
  fValue = item;
}

void LBevelButton::OnDraw() {
  QDRect frame;
  GetLocalFrameRect(frame);
  StColourSaver colours;
  gGDI.SetForeColour(QDColour{0, 0, 0});
  gGDI.FillRect(FRect(frame));
}

void LBevelButton::OnClick(const SMouseDownRecord&) {
  PopUp();
}

void LBevelButton::OnRightClick(const SMouseDownRecord&) {
  PopUp();
}

void LBevelButton::PopUp() {
  if (!fMenu) return;
  QDRect frame;
  GetPortFrameRect(frame);
  QDPoint corner(frame.left, frame.top);
  PortToGlobal(corner);
  HWND owner = GetPortWindowHandle();
  // The choice is not taken from this call's answer; the code removes the WM_COMMAND the menu
  // sends to the owner.
  const BOOL chosen = TrackPopupMenuEx(fMenu, TPM_BOTTOMALIGN, corner.h, corner.v, owner, nullptr);
  ResetDrawingFocus(nullptr);
  MSG msg;
  // Removing the WM_COMMAND keeps the owner from also handling the choice as a menu command; its
  // low word is the item position, which the constructor set as the command id.
  if (chosen && PeekMessageA(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    fValue = SInt32(LOWORD(msg.wParam));
    BroadcastValue();
  } else {
    // When nothing was chosen, a left button press left in the queue is dropped, so it does not
    // reach the owner as a new click.
    PeekMessageA(&msg, owner, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
  }
}
