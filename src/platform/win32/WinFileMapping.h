// Read-only mapping of whole files into memory. A mapping object is made from an open file
// handle and a view from the mapping; the view stays valid after both handles are closed,
// until UnmapViewOfFile. An empty file cannot be mapped.
#pragma once

#include <cstddef>

#include "platform/win32/WinHandles.h"
#include "platform/win32/WinTypes.h"

typedef size_t SIZE_T;

enum : DWORD {
  PAGE_READONLY = 0x02,
  FILE_MAP_READ = 0x0004,
};
enum : DWORD { ERROR_FILE_INVALID = 1006 };

// Only PAGE_READONLY, a size of 0 (the whole file) and no name are supported; null on failure
// (ERROR_FILE_INVALID for an empty file).
HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect,
                          DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name);
// Only FILE_MAP_READ of the whole mapping (offset 0, size 0 or the file's size); null on
// failure.
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
// FALSE for an address that is no view's start.
BOOL UnmapViewOfFile(LPCVOID address);
