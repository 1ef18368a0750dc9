#include "platform/win32/WinHandles.h"

#include <mutex>
#include <unordered_set>

#include "platform/win32/WinSystem.h"

namespace {

// The table and its lock are never destroyed: handles are closed by objects that the exit
// handlers end, in whatever order those run.
std::mutex& TableLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::unordered_set<WinKernelObject*>& Table() {
  static auto* table = new std::unordered_set<WinKernelObject*>;
  return *table;
}

}  // namespace

HANDLE RegisterKernelObject(WinKernelObject* object) {
  if (!object) return INVALID_HANDLE_VALUE;
  std::lock_guard<std::mutex> guard(TableLock());
  Table().insert(object);
  return object;
}

WinKernelObject* KernelObjectOf(HANDLE handle) {
  std::lock_guard<std::mutex> guard(TableLock());
  auto* object = static_cast<WinKernelObject*>(handle);
  return Table().count(object) ? object : nullptr;
}

BOOL CloseHandle(HANDLE handle) {
  WinKernelObject* object = nullptr;
  {
    std::lock_guard<std::mutex> guard(TableLock());
    object = static_cast<WinKernelObject*>(handle);
    if (!Table().erase(object)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  delete object;
  return TRUE;
}
