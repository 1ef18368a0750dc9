// The clipboard calls the program makes, on the system clipboard through Qt. Data are global
// memory blocks (WinMemory.h). What the program puts there is kept byte for byte under its
// format number, so the program reads back exactly what it wrote; text, bitmaps (CF_DIB) and
// file lists (CF_HDROP) are also offered to and taken from other programs in their own forms.
// Opening is exclusive within the program.
#pragma once

#include "platform/win32/WinMemory.h"
#include "platform/win32/WinTypes.h"

enum : UINT {
  CF_TEXT = 1,
  CF_BITMAP = 2,
  CF_OEMTEXT = 7,
  CF_DIB = 8,
  CF_UNICODETEXT = 13,
  CF_HDROP = 15,
};

// FALSE when another caller has it open, or off the toolkit's thread.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Clears the clipboard; the program becomes its owner.
BOOL EmptyClipboard();
// Text formats answer for any text, CF_DIB for any image, CF_HDROP for local files.
BOOL IsClipboardFormatAvailable(UINT format);
// The block of the format, owned by the clipboard until it is closed; null when there is none
// or the clipboard is not open. Text comes with CR LF line ends and a terminating NUL; images
// as a packed DIB with the 40-byte header, 32 bits with alpha, else 24.
HANDLE GetClipboardData(UINT format);
// Takes ownership of the block (freed at once; the bytes are kept); null when the clipboard
// is not open.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// A format number of 0xC000 or above for the name (the same name, the same number); 0 for no
// name.
UINT RegisterClipboardFormatA(LPCSTR name);
