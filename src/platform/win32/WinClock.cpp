/*
 * Answers the Windows time calls from the real-time clock or from a scripted instant, and keeps a
 * scripted performance counter that GetScriptedPerformanceCounter reports. The state is in atomics
 * so setters and readers may be on different threads; each setter stores the values before the
 * flag.
 */
#include "platform/win32/WinClock.h"

#include <time.h>

#include <atomic>

namespace {

std::atomic<bool> gScripted{false};
std::atomic<std::int64_t> gScriptedSeconds{0};
std::atomic<std::int32_t> gScriptedNanoseconds{0};
std::atomic<bool> gCounterScripted{false};
std::atomic<std::int64_t> gCounterNanoseconds{0};

// The scripted instant while scripting is on, else CLOCK_REALTIME.
timespec Now() {
  timespec now{};
  if (gScripted.load()) {
    now.tv_sec = static_cast<time_t>(gScriptedSeconds.load());
    now.tv_nsec = gScriptedNanoseconds.load();
  } else {
    clock_gettime(CLOCK_REALTIME, &now);
  }
  return now;
}

// tm counts years from 1900 and months from 0; wDayOfWeek takes tm_wday, 0 for Sunday.
// Milliseconds are truncated: 999999999 ns gives 999.
void Fill(const tm& broken, long nanoseconds, SYSTEMTIME* time) {
  time->wYear = static_cast<WORD>(broken.tm_year + 1900);
  time->wMonth = static_cast<WORD>(broken.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(broken.tm_wday);
  time->wDay = static_cast<WORD>(broken.tm_mday);
  time->wHour = static_cast<WORD>(broken.tm_hour);
  time->wMinute = static_cast<WORD>(broken.tm_min);
  time->wSecond = static_cast<WORD>(broken.tm_sec);
  time->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

}  // namespace

void GetSystemTime(SYSTEMTIME* time) {
  if (!time) return;
  const timespec now = Now();
  tm broken{};
  // UTC broken-down time.
  gmtime_r(&now.tv_sec, &broken);
  Fill(broken, now.tv_nsec, time);
}

void GetLocalTime(SYSTEMTIME* time) {
  if (!time) return;
  const timespec now = Now();
  tm broken{};
  // Broken down in the local time zone.
  localtime_r(&now.tv_sec, &broken);
  Fill(broken, now.tv_nsec, time);
}

void SetScriptedSystemClock(bool scripted, std::int64_t seconds, std::int32_t nanoseconds) {
  gScriptedSeconds.store(seconds);
  // Nanoseconds out of range become 0 rather than carrying into the seconds: 1000000000 gives 0.
  gScriptedNanoseconds.store(nanoseconds < 0 || nanoseconds > 999999999 ? 0 : nanoseconds);
  gScripted.store(scripted);
}

void SetScriptedPerformanceCounter(bool scripted, std::int64_t nanoseconds) {
  gCounterNanoseconds.store(nanoseconds);
  gCounterScripted.store(scripted);
}

// False while the counter is not scripted, leaving nanoseconds untouched.
bool GetScriptedPerformanceCounter(std::int64_t& nanoseconds) {
  if (!gCounterScripted.load()) return false;
  nanoseconds = gCounterNanoseconds.load();
  return true;
}
