// The common controls the framework uses outside the native-control classes: the shared
// tooltip window ("tooltips_class32"). Tools are rectangles of an owner window or child windows;
// the tip text shows through the toolkit's tooltips while the mouse rests on a tool.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// Image lists: images of one size kept side by side, added from bitmaps that hold one or more
// of them in a row. Without ILC_MASK every pixel is drawn.
ORVANE_DECLARE_HANDLE(HIMAGELIST);
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;
// Null for a size below 1.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// Adds every whole image of the bitmap's row (the mask is not used); answers the index of the
// first, or -1 when the bitmap cannot be read or holds no whole image.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_Destroy(HIMAGELIST list);

// Toolbars ("ToolbarWindow32"): a row of buttons with images of an image list. A click on an
// enabled button sends WM_COMMAND (the button's command, BN_CLICKED, the toolbar) to the
// parent. With a tooltip window (TB_SETTOOLTIPS) a button the mouse rests on asks the parent
// for its text with WM_NOTIFY TTN_GETDISPINFOA, the tool id being the button's command.
inline constexpr const char* TOOLBARCLASSNAMEA = "ToolbarWindow32";

// Common control styles; the toolbar sits at the top of its parent, as wide as it, unless
// CCS_NOPARENTALIGN is given.
inline constexpr DWORD CCS_TOP = 0x0001;
inline constexpr DWORD CCS_NOMOVEY = 0x0002;
inline constexpr DWORD CCS_BOTTOM = 0x0003;
inline constexpr DWORD CCS_NORESIZE = 0x0004;
inline constexpr DWORD CCS_NOPARENTALIGN = 0x0008;
inline constexpr DWORD CCS_ADJUSTABLE = 0x0020;
inline constexpr DWORD CCS_NODIVIDER = 0x0040;
inline constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;

// Button states and styles.
inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;
inline constexpr BYTE TBSTYLE_BUTTON = 0x00;
inline constexpr BYTE TBSTYLE_SEP = 0x01;
inline constexpr BYTE TBSTYLE_CHECK = 0x02;

// Messages.
inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
inline constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
inline constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
inline constexpr UINT TB_HIDEBUTTON = WM_USER + 4;
inline constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
inline constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
inline constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 11;
inline constexpr UINT TB_SETSTATE = WM_USER + 17;
inline constexpr UINT TB_GETSTATE = WM_USER + 18;
inline constexpr UINT TB_ADDBUTTONSA = WM_USER + 20;
inline constexpr UINT TB_INSERTBUTTONA = WM_USER + 21;
inline constexpr UINT TB_DELETEBUTTON = WM_USER + 22;
inline constexpr UINT TB_GETBUTTON = WM_USER + 23;
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
inline constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
inline constexpr UINT TB_CUSTOMIZE = WM_USER + 27;
inline constexpr UINT TB_GETITEMRECT = WM_USER + 29;
inline constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
inline constexpr UINT TB_AUTOSIZE = WM_USER + 33;
inline constexpr UINT TB_GETTOOLTIPS = WM_USER + 35;
inline constexpr UINT TB_SETTOOLTIPS = WM_USER + 36;
inline constexpr UINT TB_SETIMAGELIST = WM_USER + 48;
inline constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
inline constexpr UINT TB_SETHOTIMAGELIST = WM_USER + 52;
inline constexpr UINT TB_GETHOTIMAGELIST = WM_USER + 53;

struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  DWORD_PTR dwData;
  INT_PTR iString;
};

// Notifications (WM_NOTIFY codes).
inline constexpr UINT TBN_FIRST = UINT(-700);
inline constexpr UINT TBN_GETBUTTONINFOA = TBN_FIRST - 0;
inline constexpr UINT TBN_BEGINADJUST = TBN_FIRST - 3;
inline constexpr UINT TBN_ENDADJUST = TBN_FIRST - 4;
inline constexpr UINT TBN_RESET = TBN_FIRST - 5;
inline constexpr UINT TBN_QUERYINSERT = TBN_FIRST - 6;
inline constexpr UINT TBN_QUERYDELETE = TBN_FIRST - 7;
inline constexpr UINT TBN_TOOLBARCHANGE = TBN_FIRST - 8;
inline constexpr UINT TTN_FIRST = UINT(-520);
inline constexpr UINT TTN_GETDISPINFOA = TTN_FIRST - 0;

// TBN_GETBUTTONINFOA asks for button iItem of the buttons the user may add, the text going
// into pszText (cchText bytes); TBN_QUERYINSERT and TBN_QUERYDELETE ask whether a button may
// go before (or be deleted at) index iItem.
struct NMTOOLBARA {
  NMHDR hdr;
  int iItem;
  TBBUTTON tbButton;
  int cchText;
  LPSTR pszText;
  RECT rcButton;
};

// The parent fills lpszText with a text of its own, points it at szText, or sets hinst and
// puts a string resource id in lpszText (MAKEINTRESOURCEA).
struct NMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};

// Tests: a customisation of the toolbar that TB_CUSTOMIZE runs instead of a dialog. It gets
// the buttons the parent offers (TBN_GETBUTTONINFOA from item 0 on until the parent answers
// 0) and may insert or delete buttons through the functions below, which ask the parent
// first. Null: TB_CUSTOMIZE only collects the offered buttons.
struct ToolbarCustomization {
  HWND toolbar;
  std::vector<TBBUTTON> offered;
  std::vector<std::string> texts;  // the offered buttons' texts
};
using ToolbarCustomizeHandler = std::function<void(ToolbarCustomization&)>;
void PlatformSetToolbarCustomizeHandler(ToolbarCustomizeHandler handler);
// True when the parent allowed it and the button went in (or out).
bool PlatformToolbarInsert(ToolbarCustomization& session, int index, const TBBUTTON& button);
bool PlatformToolbarDelete(ToolbarCustomization& session, int index);
