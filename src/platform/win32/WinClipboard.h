// The clipboard calls the program makes. Data are global memory blocks (WinMemory.h); the
// clipboard owns a block once SetClipboardData has taken it.
#pragma once

#include "platform/win32/WinMemory.h"
#include "platform/win32/WinTypes.h"

enum : UINT {
  CF_TEXT = 1,
  CF_BITMAP = 2,
  CF_DIB = 8,
  CF_UNICODETEXT = 13,
  CF_HDROP = 15,
};

// FALSE when another caller has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// The block of the format, owned by the clipboard; null when there is none or the clipboard is
// not open.
HANDLE GetClipboardData(UINT format);
// Takes ownership of the block; null when the clipboard is not open.
HANDLE SetClipboardData(UINT format, HANDLE memory);
