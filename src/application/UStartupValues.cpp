/*
 * Reads the performance-counter frequency and the total physical memory once, under
 * std::call_once, and serves them afterwards. Each getter triggers the read itself, so callers
 * need no set-up order.
 */
#include "application/UStartupValues.h"

#include <mutex>

#include "platform/win32/WinMemory.h"
#include "platform/win32/WinSystem.h"

namespace {
std::once_flag gReadOnce;
double gFrequency = 1;
UInt64 gTotalPhysical = 0;

void ReadValues() {
  LARGE_INTEGER frequency;
  // gFrequency keeps its initial 1 when the query fails or reports zero.
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
    gFrequency = static_cast<double>(frequency.QuadPart);
  MEMORYSTATUS status;
  GlobalMemoryStatus(&status);
  gTotalPhysical = status.dwTotalPhys;
}
}  // namespace

void ReadStartupSystemValues() {
  std::call_once(gReadOnce, ReadValues);
}

double GetPerformanceCounterFrequency() {
  ReadStartupSystemValues();
  return gFrequency;
}

UInt64 GetTotalPhysicalMemory() {
  ReadStartupSystemValues();
  return gTotalPhysical;
}
