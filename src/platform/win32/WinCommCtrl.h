// The common controls the framework uses outside the native-control classes: the shared
// tooltip window ("tooltips_class32"). Tools are rectangles of an owner window or child windows;
// the tip text shows through the toolkit's tooltips while the mouse rests on a tool.
#pragma once

#include "platform/win32/WinMessages.h"
#include "platform/win32/WinTypes.h"

inline constexpr const char* TOOLTIPS_CLASSA = "tooltips_class32";

// Styles and tool flags.
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_SUBCLASS = 0x0010;

// Messages.
inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_ADDTOOLA = WM_USER + 4;
inline constexpr UINT TTM_DELTOOLA = WM_USER + 5;
inline constexpr UINT TTM_NEWTOOLRECTA = WM_USER + 6;
inline constexpr UINT TTM_GETTOOLINFOA = WM_USER + 8;
inline constexpr UINT TTM_HITTESTA = WM_USER + 10;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_ENUMTOOLSA = WM_USER + 14;
inline constexpr UINT TTM_POP = WM_USER + 28;

struct TOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;     // the owner window
  UINT_PTR uId;  // the tool's id, or its window with TTF_IDISHWND
  RECT rect;     // in the owner's client coordinates; unused with TTF_IDISHWND
  HINSTANCE hinst;
  LPSTR lpszText;  // copied when the tool is added
  LPARAM lParam;
};
// The record size of the tool records the framework passes.
inline constexpr UINT TTTOOLINFOA_V2_SIZE = 48;

struct TTHITTESTINFOA {
  HWND hwnd;
  POINT pt;
  TOOLINFOA ti;
};

// Registers the common control classes; later calls do nothing.
void InitCommonControls();

// The text the tooltip window shows now (empty when none); for tests.
const char* PlatformShownTooltipText();

// Toolbar buttons ("ToolbarWindow32").
inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
inline constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  DWORD_PTR dwData;
  INT_PTR iString;
};
