// Kernel system information: the version record (an NT-family workstation of version 6 or
// later), the processor record as a 32-bit program on this machine sees it, and the end of the
// process. Tests may script the records.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
inline constexpr BYTE VER_NT_WORKSTATION = 1;
inline constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr WORD PROCESSOR_ARCHITECTURE_MIPS = 1;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ALPHA = 2;
inline constexpr WORD PROCESSOR_ARCHITECTURE_PPC = 3;

struct OSVERSIONINFOEXA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};
static_assert(sizeof(OSVERSIONINFOEXA) == 156);

struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  void* lpMinimumApplicationAddress;
  void* lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};

// FALSE unless the size field is that of the extended record.
BOOL GetVersionExA(OSVERSIONINFOEXA* info);
void GetSystemInfo(SYSTEM_INFO* info);
// Ends the process at once with the code; standard output and error are flushed first.
[[noreturn]] void ExitProcess(UINT code);

// Tests: the records answered from now on (null: the machine's again).
void PlatformSetVersionInfo(const OSVERSIONINFOEXA* info);
void PlatformSetSystemInfo(const SYSTEM_INFO* info);
