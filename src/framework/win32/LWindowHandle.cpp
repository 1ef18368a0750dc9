// Making a window's handle from its 'WIND' template: styles by window kind, placement by the
// position code, the shared menu bar, the owner and the layered look of floating windows.
#include "framework/win32/LWindowHandle.h"

#include <algorithm>

#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "framework/win32/AppWindow.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowHooks.h"
#include "framework/win32/UWindowList.h"
#include "framework/win32/UWindowProcs.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTWindowRecords.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinWindows.h"

// Fills `out` with the window styles for a template kind, clearing it first so that any field a
// case leaves alone keeps its default. It returns false for any kind not listed, and the caller
// turns that into an 'asrt' error. Kinds 0, 4, 8 and 12 are the only ones that allow a menu bar.
bool StylesForWindowKind(SInt16 kind, UInt32 attributes, SWindowStyles& out) {
  out = SWindowStyles{};
  switch (kind) {
    case 0:
      out.exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
      out.style = WS_CAPTION | WS_THICKFRAME;
      out.menuAllowed = true;
      break;
    case 1:
    case 2:
    case 3:
      out.exStyle = WS_EX_CONTROLPARENT;
      out.style = WS_POPUP | WS_DLGFRAME;
      out.className = kLDialogClassName;
      break;
    case 4:
      out.exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
      out.style = WS_CAPTION;
      out.className = kLDialogClassName;
      out.menuAllowed = true;
      break;
    case 5:
    case 1088:
      out.exStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
      out.style = WS_POPUP | WS_CAPTION;
      // Only the movable-modal kinds (5 and 1088) gain a sizing frame from this attribute.
      if (attributes & kWindowMovableModalResizes) out.style |= WS_THICKFRAME;
      out.className = kLDialogClassName;
      break;
    case 8:
    case 12:
      out.exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
      out.style = WS_OVERLAPPEDWINDOW;
      out.menuAllowed = true;
      break;
    case 1987:
    case 1989:
    case 1991:
    case 1995:
    case 1997:
    case 1999:
      out.exStyle = WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW;
      out.style = WS_CAPTION | WS_THICKFRAME;
      break;
    case 1985:
    case 1993:
      out.exStyle = WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW;
      out.style = WS_POPUP | WS_CAPTION;
      break;
    default:
      return false;
  }
  return true;
}

// Codes in the two groups centre the window horizontally and put its vertical centre at half or a
// third of the screen height; any other code returns the bounds as they are. For example, on a
// 1024 x 768 screen a 300 x 200 window with code 0x280A gets centreY 384, top 284 and left 362,
// giving (284, 362, 484, 662).
Rect PlaceByPositionCode(const Rect& bounds, UInt16 code, SInt32 screenWidth, SInt32 screenHeight) {
  SInt32 centreY;
  switch (code) {
    case 0x280A:
    case 0x680A:
    case 0xA80A:
      centreY = screenHeight / 2;
      break;
    case 0x300A:
    case 0x700A:
    case 0xB00A:
      centreY = screenHeight / 3;
      break;
    default:
      return bounds;
  }
  const SInt32 width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  // Keeps the top at least 40 pixels down, even when the window is taller than the space above the
  // centre line.
  const SInt32 top = std::max<SInt32>(40, centreY - height / 2);
  const SInt32 left = (screenWidth - width) / 2;
  return Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
}

// Raises -192 when the template is missing and the resource call reports no error of its own, or
// when the template can't be read. On success, the handle's user data holds the window's LPane
// pointer.
HWND CreateWindowHandleFromTemplate(LWindow* window, SInt16 templateId, UInt32 attributes) {
  Handle resource = GetResource(kWindowTemplateType, templateId);
  if (!resource) {
    const OSErr error = ResError();
    RaiseError(error != noErr ? error : -192);
  }
  SWindowTemplate record;
  const bool read = ReadWindowTemplate(reinterpret_cast<const UInt8*>(*resource),
                                       SInt32(GetHandleSize(resource)), record);
  ReleaseResource(resource);
  if (!read) RaiseError(-192);
  // Resource texts reach the program through table 129.
  LStr255 title;
  title.AssignBytes(record.title.data(), SInt32(record.title.size()));
  title.TranslateWithTable129();
  SInt16 kind = record.kind;
  // A refCon of 111 forces the movable-modal kind 5, whatever kind the template names.
  if (record.refCon == 111) kind = 5;

  HWND owner = gMainHWND;
  if (WindowHooks().IsMainSkyWindowTemplate(templateId)) owner = nullptr;
  SWindowStyles styles;
  if (!StylesForWindowKind(kind, attributes, styles)) RaiseError('asrt');
  HMENU menu = nullptr;
  // The shared menu goes only to kinds that allow a menu, and only when the template's refCon is
  // nonzero.
  if (record.refCon != 0 && styles.menuAllowed) menu = LMenuBar::GetSharedMenuHandle();
  // Floating windows are made topmost only when no modal window is in front, so they don't end up
  // above it.
  if ((attributes & kWindowFloating) && !IsModalWindowInFront()) styles.exStyle |= WS_EX_TOPMOST;
  if (attributes & kWindowHasCloseBox) styles.style |= WS_SYSMENU;
  // The modal attribute switches to the dialog class even for kinds that would otherwise keep the
  // default class.
  if (attributes & kWindowModal) styles.className = kLDialogClassName;

  const Rect placed =
      PlaceByPositionCode(record.bounds, record.positionCode, GetSystemMetrics(SM_CXFULLSCREEN),
                          GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION));
  RECT outer{placed.left, placed.top, placed.right, placed.bottom};
  // Turns the placed content rectangle into the outer window rectangle. The clip styles are added
  // afterwards and play no part in this calculation.
  AdjustWindowRectEx(&outer, styles.style, menu != nullptr, styles.exStyle);
  styles.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  const bool layered = gWindowAnimationsOn && (attributes & kWindowFloating);
  if (layered) styles.exStyle |= WS_EX_LAYERED;

  char text[256];
  title.ToCString(text);
  const HWND handle =
      CreateWindowExA(styles.exStyle, styles.className, text, styles.style, outer.left, outer.top,
                      outer.right - outer.left, outer.bottom - outer.top, owner, menu,
                      GetModuleHandleA(nullptr), nullptr);
  if (!handle) RaiseError('nilP');
  // The pointer is converted to LPane* first because LWindow also derives from LCommander. Code
  // that reads the user data back as an LPane* then gets the correct base address.
  SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(window)));
  // Floating windows become layered only while window animations are on, and they are then drawn
  // at alpha 220 of 255.
  if (layered) SetLayeredWindowAttributes(handle, 0, 220, LWA_ALPHA);
  return handle;
}
