/*
 * Maps kernel timing and thread calls onto POSIX. Sleep uses nanosleep. GetTickCount and
 * QueryPerformanceCounter read the monotonic clock in nanoseconds, so the frequency is fixed at
 * 10^9; a scripted counter from WinClock takes the clock's place when it supplies a value. The
 * last error is kept per thread.
 */
#include "platform/win32/WinSystem.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "platform/win32/WinClock.h"

namespace {
// Each thread has its own value; SetLastError on one thread is never seen by GetLastError on
// another.
thread_local DWORD tLastError = ERROR_SUCCESS;

int64_t MonotonicNanoseconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

void Sleep(DWORD milliseconds) {
  timespec ts{static_cast<time_t>(milliseconds / 1000),
              static_cast<long>(milliseconds % 1000) * 1000000};
  // When interrupted, nanosleep writes the time left back into ts, so the loop sleeps only the
  // remainder.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

// The cast to 32 bits makes the milliseconds wrap.
DWORD GetTickCount() {
  return static_cast<DWORD>(MonotonicNanoseconds() / 1000000);
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  std::int64_t scripted = 0;
  // The scripted value is used whenever GetScriptedPerformanceCounter reports one.
  count->QuadPart = GetScriptedPerformanceCounter(scripted) ? scripted : MonotonicNanoseconds();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000000;
  return TRUE;
}

// The buffer's last byte stays 0, so name is always terminated. When the buffer is too small, size
// gets length + 1 and the answer is FALSE; on success, size gets the length without the NUL. For
// the name "box": size 4 succeeds with 3, and size 3 fails with 4.
BOOL GetComputerNameA(char* buffer, DWORD* size) {
  if (!buffer || !size || *size == 0) return FALSE;
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return FALSE;
  const size_t length = strlen(name);
  if (length + 1 > *size) {
    *size = static_cast<DWORD>(length + 1);
    return FALSE;
  }
  memcpy(buffer, name, length + 1);
  *size = static_cast<DWORD>(length);
  return TRUE;
}

// The kernel's thread id, obtained through the raw syscall.
DWORD GetCurrentThreadId() {
  return static_cast<DWORD>(syscall(SYS_gettid));
}

DWORD GetLastError() {
  return tLastError;
}

void SetLastError(DWORD error) {
  tLastError = error;
}
