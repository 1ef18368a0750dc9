/*
 * Answers the version and processor records. Each comes from a test-scripted copy when one is set,
 * or otherwise from fixed values plus this machine's page size, processor count and /proc/cpuinfo
 * family. The PlatformSet functions replace or clear the scripted copies, and they affect only
 * later calls. ExitProcess flushes the C streams and then ends at once.
 */
#include "platform/win32/WinSystemInfo.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

// Empty means the real or fixed values are answered.
std::optional<OSVERSIONINFOEXA> sScriptedVersion;
std::optional<SYSTEM_INFO> sScriptedSystem;

// The "cpu family" of the first processor in /proc/cpuinfo; 6 when it cannot be read.
WORD ProcessorFamily() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // rfind(..., 0) tests for the prefix only.
    if (line.rfind("cpu family", 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) break;
    // Only the first "cpu family" line is read. A value that does not parse (stoi throws) or falls
    // out of range gives 6.
    try {
      const int family = std::stoi(line.substr(colon + 1));
      if (family > 0 && family < 0x10000) return WORD(family);
    } catch (...) {
    }
    break;
  }
  return 6;
}

}  // namespace

BOOL GetVersionExA(OSVERSIONINFOEXA* info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA)) return FALSE;
  if (sScriptedVersion) {
    *info = *sScriptedVersion;
    // The size field is restored, in case the scripted record carried a different one.
    info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    return TRUE;
  }
  std::memset(info, 0, sizeof *info);
  info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
  // Fixed at 6.1, build 7601, whatever the host.
  info->dwMajorVersion = 6;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 7601;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  info->wProductType = VER_NT_WORKSTATION;
  return TRUE;
}

void GetSystemInfo(SYSTEM_INFO* info) {
  if (!info) return;
  if (sScriptedSystem) {
    *info = *sScriptedSystem;
    return;
  }
  std::memset(info, 0, sizeof *info);
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
  const long page = sysconf(_SC_PAGESIZE);
  // A failed sysconf gives 4096.
  info->dwPageSize = page > 0 ? DWORD(page) : 4096;
  info->lpMinimumApplicationAddress = reinterpret_cast<void*>(0x10000);
  info->lpMaximumApplicationAddress = reinterpret_cast<void*>(0x7FFEFFFF);
  const unsigned count = std::thread::hardware_concurrency();
  info->dwNumberOfProcessors = count > 0 ? count : 1;
  // One bit per processor: 4 processors give 0xF, and 32 or more set all 32 bits. The count is at
  // least 1, so the shift is at least 1.
  info->dwActiveProcessorMask = count >= 32 ? 0xFFFFFFFFu : (DWORD_PTR(1) << info->dwNumberOfProcessors) - 1;
  info->dwProcessorType = 586;
  info->dwAllocationGranularity = 65536;
  info->wProcessorLevel = ProcessorFamily();
}

void ExitProcess(UINT code) {
  std::fflush(nullptr);
  // _exit skips atexit handlers and static destructors; the fflush(nullptr) before it flushes
  // every open output stream.
  _exit(int(code));
}

void PlatformSetVersionInfo(const OSVERSIONINFOEXA* info) {
  if (info)
    sScriptedVersion = *info;
  else
    sScriptedVersion.reset();
}

void PlatformSetSystemInfo(const SYSTEM_INFO* info) {
  if (info)
    sScriptedSystem = *info;
  else
    sScriptedSystem.reset();
}
