// The system clock as Windows hands it out: the present moment broken down into a SYSTEMTIME,
// in UTC or in the machine's local time zone, with milliseconds and the day of the week; and the
// test hook of the performance counter.
#pragma once

#include <cstdint>

#include "platform/win32/WinTypes.h"

// The present moment in UTC.
void GetSystemTime(SYSTEMTIME* time);
// The present moment in the local time zone (the TZ setting of the process).
void GetLocalTime(SYSTEMTIME* time);

// Test hook: while scripted, both calls read this moment (seconds and nanoseconds since
// 1970-01-01 00:00:00 UTC) instead of the real clock; false returns to the real clock.
void SetScriptedSystemClock(bool scripted, std::int64_t seconds = 0, std::int32_t nanoseconds = 0);

// Test hook: while scripted, QueryPerformanceCounter reads this count of nanoseconds instead of
// the monotonic clock; false returns to the real counter.
void SetScriptedPerformanceCounter(bool scripted, std::int64_t nanoseconds = 0);
// The scripted count, when the counter is scripted.
bool GetScriptedPerformanceCounter(std::int64_t& nanoseconds);
