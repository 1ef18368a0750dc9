// System values the start-up reads once and the rest of the program reads from here.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Reads the performance-counter frequency and the total physical memory; later calls do nothing.
void ReadStartupSystemValues();
// Counts per second of the performance counter.
double GetPerformanceCounterFrequency();
// Bytes of physical memory.
UInt64 GetTotalPhysicalMemory();
