// Kernel memory services: the system's memory status (from /proc/meminfo) and movable global
// memory blocks, the form in which the clipboard hands data over.
#pragma once

#include <cstddef>

#include "platform/win32/WinTypes.h"

typedef uint64_t DWORDLONG;
typedef size_t SIZE_T;

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;  // percent of physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};

struct MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  DWORDLONG ullTotalPhys;
  DWORDLONG ullAvailPhys;
  DWORDLONG ullTotalPageFile;
  DWORDLONG ullAvailPageFile;
  DWORDLONG ullTotalVirtual;
  DWORDLONG ullAvailVirtual;
  DWORDLONG ullAvailExtendedVirtual;
};

void GlobalMemoryStatus(MEMORYSTATUS* status);
// FALSE when dwLength is not the size of the record.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

enum : UINT {
  GMEM_FIXED = 0x0000,
  GMEM_MOVEABLE = 0x0002,
  GMEM_ZEROINIT = 0x0040,
  GMEM_DDESHARE = 0x2000,
  GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
};

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes; every lock must be matched by an unlock.
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
// Null on success, the handle when it was not a block.
HGLOBAL GlobalFree(HGLOBAL memory);

// Tests: answer this memory status instead of the system's (null: the system's again).
void PlatformSetMemoryStatus(const MEMORYSTATUSEX* status);
