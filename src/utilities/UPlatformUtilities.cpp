#include "utilities/UPlatformUtilities.h"

#include <cstring>

#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinMemory.h"
#include "utilities/UStartupValues.h"

double MemoryBudget() {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  double total = static_cast<double>(GetTotalPhysicalMemory());
  double budget = (92.0 - status.dwMemoryLoad) / 100.0 * total;
  if (budget < -total / 15) budget = -total / 15;
  double available = static_cast<double>(status.ullAvailPhys);
  if (budget > 0 && budget > available) budget = available;
  return budget;
}

Handle GetClipboardHandle(UInt32 format) {
  if (!OpenClipboard(nullptr)) return nullptr;
  Handle copy = nullptr;
  if (IsClipboardFormatAvailable(format)) {
    HANDLE data = GetClipboardData(format);
    SIZE_T size = data ? GlobalSize(data) : 0;
    const void* bytes = size > 0 && size <= 0x7FFFFFFF ? GlobalLock(data) : nullptr;
    if (bytes) {
      copy = NewHandle(static_cast<SInt32>(size));
      if (copy) {
        SInt8 state = HGetState(copy);
        HLock(copy);
        std::memcpy(*copy, bytes, size);
        HSetState(copy, state);
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return copy;
}

void LockHandle(Handle handle) {
  HLock(handle);
}
