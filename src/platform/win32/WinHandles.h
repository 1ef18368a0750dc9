// Kernel object handles. A HANDLE of the kernel calls points at a WinKernelObject that the
// layer registers when it hands the handle out; CloseHandle destroys it. Other kernel objects
// (mutexes, events, threads) derive from WinKernelObject too.
#pragma once

#include "platform/win32/WinTypes.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

class WinKernelObject {
 public:
  WinKernelObject() = default;
  WinKernelObject(const WinKernelObject&) = delete;
  WinKernelObject& operator=(const WinKernelObject&) = delete;
  virtual ~WinKernelObject() = default;
};

// Registers an object and answers its handle; the table owns it until CloseHandle.
HANDLE RegisterKernelObject(WinKernelObject* object);
// The object of a live handle, or null (also for INVALID_HANDLE_VALUE and closed handles).
WinKernelObject* KernelObjectOf(HANDLE handle);

template <class T>
T* KernelObjectAs(HANDLE handle) {
  return dynamic_cast<T*>(KernelObjectOf(handle));
}

// Closes a handle; FALSE with ERROR_INVALID_HANDLE for one that is not open.
BOOL CloseHandle(HANDLE handle);
