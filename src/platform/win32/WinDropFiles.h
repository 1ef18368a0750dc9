// The shell's list of dropped files (CF_HDROP): a global block holding a DROPFILES header and
// the paths, each NUL-terminated, with one more NUL at the end. Paths are the program's
// Windows-1252 texts; the layer converts them from and to the file system's names.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/WinMemory.h"
#include "platform/win32/WinTypes.h"

ORVANE_DECLARE_HANDLE(HDROP);

struct DROPFILES {
  DWORD pFiles;  // offset of the first path from the start of the block
  POINT pt;      // the drop point in the target's client coordinates
  BOOL fNC;      // the point is in the non-client area
  BOOL fWide;    // paths are UTF-16
};

// With index 0xFFFFFFFF, the number of paths; with no buffer, the length of the path; else
// copies the path, cut to fit size - 1 characters, and answers the characters copied.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the block.
void DragFinish(HDROP drop);
// Whether the window takes files dropped from other programs (WS_EX_ACCEPTFILES).
void DragAcceptFiles(HWND window, BOOL accept);

// A new movable block listing the paths (native UTF-8 paths, converted to the program's code
// page); null when no memory is left.
HGLOBAL PlatformMakeDropFiles(const std::vector<std::string>& nativePaths, POINT point);
// The native paths a CF_HDROP block lists; empty for a malformed block.
std::vector<std::string> PlatformDropFilePaths(HGLOBAL block);
