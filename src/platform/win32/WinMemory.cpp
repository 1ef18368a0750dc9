/*
 * Answers the system's memory status, read from /proc/meminfo unless tests have set one, and hands
 * out global memory blocks whose handle is the address of their GlobalBlock record. Every handle a
 * caller passes is looked up in gBlocks, so a pointer that was never allocated, or was already
 * freed, is refused instead of read. gMutex guards both the block set and the status override, so
 * these calls may come from any thread.
 */
#include "platform/win32/WinMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/win32/WinSystem.h"

namespace {

// One allocation. size is the size asked for, even 0, while bytes always points at one byte or
// more. locks counts GlobalLock calls not yet matched by GlobalUnlock.
struct GlobalBlock {
  SIZE_T size;
  int locks;
  unsigned char* bytes;
};

std::mutex gMutex;
std::set<GlobalBlock*> gBlocks;
bool gHasStatusOverride = false;
MEMORYSTATUSEX gStatusOverride;

// The caller must hold gMutex. Answers null when the handle is not a live block.
GlobalBlock* BlockOf(HGLOBAL memory) {
  auto* block = static_cast<GlobalBlock*>(memory);
  return gBlocks.count(block) ? block : nullptr;
}

// Values missing from the file stay 0, so without /proc/meminfo the totals are 0 and the load is
// 0. For example, MemTotal 8388608 kB with MemAvailable 2097152 kB gives 8 GiB and 2 GiB, and a
// load of 100 - 25 = 75.
void ReadSystemStatus(MEMORYSTATUSEX& s) {
  DWORDLONG total = 0, available = 0, freeMemory = 0, swapTotal = 0, swapFree = 0;
  bool haveAvailable = false;
  if (FILE* f = std::fopen("/proc/meminfo", "r")) {
    char key[64];
    unsigned long long kilobytes;
    while (std::fscanf(f, "%63s %llu kB\n", key, &kilobytes) == 2) {
      DWORDLONG bytes = static_cast<DWORDLONG>(kilobytes) * 1024;
      if (!std::strcmp(key, "MemTotal:")) total = bytes;
      if (!std::strcmp(key, "MemFree:")) freeMemory = bytes;
      if (!std::strcmp(key, "MemAvailable:")) {
        available = bytes;
        haveAvailable = true;
      }
      if (!std::strcmp(key, "SwapTotal:")) swapTotal = bytes;
      if (!std::strcmp(key, "SwapFree:")) swapFree = bytes;
    }
    std::fclose(f);
  }
  // Without a MemAvailable line, MemFree stands in for it. The clamp below keeps the load between
  // 0 and 100.
  if (!haveAvailable) available = freeMemory;
  if (available > total) available = total;
  s.dwMemoryLoad = total ? static_cast<DWORD>(100 - available * 100 / total) : 0;
  s.ullTotalPhys = total;
  s.ullAvailPhys = available;
  s.ullTotalPageFile = total + swapTotal;
  s.ullAvailPageFile = available + swapFree;
  s.ullTotalVirtual = static_cast<DWORDLONG>(1) << 47;  // the user address space of x86-64
  s.ullAvailVirtual = s.ullTotalVirtual;
  s.ullAvailExtendedVirtual = 0;
}

}  // namespace

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
  if (!status || status->dwLength != sizeof(MEMORYSTATUSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(gMutex);
    // The override is copied under the lock so that a concurrent PlatformSetMemoryStatus cannot
    // tear it. Its dwLength is set again because the stored record's may hold anything.
    if (gHasStatusOverride) {
      *status = gStatusOverride;
      status->dwLength = sizeof(MEMORYSTATUSEX);
      return TRUE;
    }
  }
  // The system read needs no lock. dwLength stays as the caller's, which was just checked.
  ReadSystemStatus(*status);
  return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  MEMORYSTATUSEX s;
  s.dwLength = sizeof s;
  // The answer is not checked: the call cannot fail, because s.dwLength was set just above.
  GlobalMemoryStatusEx(&s);
  status->dwLength = sizeof(MEMORYSTATUS);
  status->dwMemoryLoad = s.dwMemoryLoad;
  status->dwTotalPhys = s.ullTotalPhys;
  status->dwAvailPhys = s.ullAvailPhys;
  status->dwTotalPageFile = s.ullTotalPageFile;
  status->dwAvailPageFile = s.ullAvailPageFile;
  status->dwTotalVirtual = s.ullTotalVirtual;
  status->dwAvailVirtual = s.ullAvailVirtual;
}

void PlatformSetMemoryStatus(const MEMORYSTATUSEX* status) {
  std::lock_guard<std::mutex> lock(gMutex);
  gHasStatusOverride = status != nullptr;
  if (status) gStatusOverride = *status;
}

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  auto* block =
      new GlobalBlock{bytes, 0, static_cast<unsigned char*>(std::malloc(bytes ? bytes : 1))};
  if (!block->bytes) {
    delete block;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Only GMEM_ZEROINIT has an effect; moveable and fixed blocks are made alike.
  if (flags & GMEM_ZEROINIT) std::memset(block->bytes, 0, bytes);
  std::lock_guard<std::mutex> lock(gMutex);
  gBlocks.insert(block);
  return block;
}

LPVOID GlobalLock(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(gMutex);
  GlobalBlock* block = BlockOf(memory);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++block->locks;
  return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(gMutex);
  GlobalBlock* block = BlockOf(memory);
  if (!block || block->locks == 0) return FALSE;
  // TRUE while locks remain. FALSE when the count goes from 1 to 0, and also when there was no
  // lock to release.
  return --block->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(gMutex);
  GlobalBlock* block = BlockOf(memory);
  return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  std::lock_guard<std::mutex> lock(gMutex);
  GlobalBlock* block = BlockOf(memory);
  // An unknown handle is handed back unchanged, which is the failure answer.
  if (!block) return memory;
  gBlocks.erase(block);
  std::free(block->bytes);
  delete block;
  return nullptr;
}
