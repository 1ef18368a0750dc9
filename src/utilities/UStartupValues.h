// System values the start-up reads once and the rest of the program reads from here.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Total physical memory and page file in bytes as 32-bit figures (a size above 4 GiB is
// 0xFFFFFFFF, never wrapped); 0 until read.
extern UInt32 gTotalPhysicalMemory;
extern UInt32 gTotalPageFile;
extern bool gMemoryStatusKnown;
// The platform is of the NT family; major version 6 or later on a workstation.
extern bool gIsWindowsNT;
extern bool gIsWindowsVistaOrLater;

// Fills the globals above once (nothing when both memory figures are already non-zero), with
// the counter frequency and the 64-bit memory size.
void GatherSystemInformation();
// How many times GatherSystemInformation read the memory status (tests).
int SystemInformationReadCount();

// Reads the performance-counter frequency and the total physical memory; later calls do
// nothing. Start-up calls it through GatherSystemInformation; programs without a start-up (tools,
// tests) read on first use.
void ReadStartupSystemValues();
// Counts per second of the performance counter.
double GetPerformanceCounterFrequency();
// Bytes of physical memory.
UInt64 GetTotalPhysicalMemory();
