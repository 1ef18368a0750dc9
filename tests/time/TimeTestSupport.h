// What the time tests share: the program's resource file open (the value-list keys, tag words
// and atom titles come from it), the system clock fixed at a chosen moment and a clock that
// moves the performance counter and the system clock together.
#pragma once

#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinClock.h"
#include "support/TestPaths.h"

namespace OrvaneTimeTest {

// Opens the program's resource file for the whole process on first use.
inline void OpenProgramResources() {
  static const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  if (ref == -1) std::abort();
}

// The system clock reads one moment (seconds since 1970 UTC) while this lives.
class ScriptedClock {
 public:
  explicit ScriptedClock(std::int64_t seconds, std::int32_t nanoseconds = 0) {
    SetScriptedSystemClock(true, seconds, nanoseconds);
  }
  ~ScriptedClock() { SetScriptedSystemClock(false); }
  ScriptedClock(const ScriptedClock&) = delete;
  ScriptedClock& operator=(const ScriptedClock&) = delete;
};

// The performance counter and the system clock, scripted and moved together by the test. The
// counter starts at an arbitrary 1000 s, the system clock at the given moment.
class ScriptedClocks {
 public:
  explicit ScriptedClocks(std::int64_t systemSeconds)
      : fSystemNanoseconds(systemSeconds * kBillion) {
    Apply();
  }
  ~ScriptedClocks() {
    SetScriptedPerformanceCounter(false);
    SetScriptedSystemClock(false);
  }
  ScriptedClocks(const ScriptedClocks&) = delete;
  ScriptedClocks& operator=(const ScriptedClocks&) = delete;

  void Advance(double seconds) {
    AdvanceCounterOnly(seconds);
    AdvanceSystemOnly(seconds);
  }
  void AdvanceCounterOnly(double seconds) {
    fCounterNanoseconds += static_cast<std::int64_t>(seconds * kBillion);
    Apply();
  }
  void AdvanceSystemOnly(double seconds) {
    fSystemNanoseconds += static_cast<std::int64_t>(seconds * kBillion);
    Apply();
  }

 private:
  static constexpr std::int64_t kBillion = 1000000000;
  void Apply() {
    SetScriptedPerformanceCounter(true, fCounterNanoseconds);
    SetScriptedSystemClock(true, fSystemNanoseconds / kBillion,
                           static_cast<std::int32_t>(fSystemNanoseconds % kBillion));
  }
  std::int64_t fCounterNanoseconds = 1000 * kBillion;
  std::int64_t fSystemNanoseconds;
};

// The process's time zone set to a POSIX TZ text while this lives.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      fHad = true;
      fOld = old;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (fHad)
      setenv("TZ", fOld.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool fHad = false;
  std::string fOld;
};

}  // namespace OrvaneTimeTest
