#include "utilities/UStartupValues.h"

#include <mutex>

#include "platform/win32/WinMemory.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinSystemInfo.h"

UInt32 gTotalPhysicalMemory = 0;
UInt32 gTotalPageFile = 0;
bool gMemoryStatusKnown = false;
bool gIsWindowsNT = false;
bool gIsWindowsVistaOrLater = false;

namespace {
std::once_flag gReadOnce;
double gFrequency = 1;
UInt64 gTotalPhysical = 0;
int gSystemInformationReads = 0;

void ReadValues() {
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
    gFrequency = static_cast<double>(frequency.QuadPart);
  MEMORYSTATUS status;
  GlobalMemoryStatus(&status);
  gTotalPhysical = status.dwTotalPhys;
}

UInt32 Saturated(UInt64 bytes) {
  return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : UInt32(bytes);
}
}  // namespace

void GatherSystemInformation() {
  ReadStartupSystemValues();
  if (gTotalPageFile != 0 && gTotalPhysicalMemory != 0) return;
  ++gSystemInformationReads;
  MEMORYSTATUS status{};
  status.dwLength = 32;
  GlobalMemoryStatus(&status);
  gTotalPhysicalMemory = Saturated(status.dwTotalPhys);
  gTotalPageFile = Saturated(status.dwTotalPageFile);
  gMemoryStatusKnown = true;
  OSVERSIONINFOEXA version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version)) return;
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  gIsWindowsNT = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
  gIsWindowsVistaOrLater =
      version.dwMajorVersion >= 6 && version.wProductType == VER_NT_WORKSTATION;
}

int SystemInformationReadCount() {
  return gSystemInformationReads;
}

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
