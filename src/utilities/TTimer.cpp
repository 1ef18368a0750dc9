/*
 * Converts performance-counter readings into microseconds and seconds. TTimer stores one start
 * reading, and every elapsed unit it reports is derived from ElapsedMicroseconds.
 * FrameTimeAverager restarts itself on each Update to smooth frame durations into one average.
 */
#include "utilities/TTimer.h"

#include "platform/win32/WinSystem.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UStartupValues.h"

double GetMicroseconds() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / GetPerformanceCounterFrequency() * 1e6;
}

double GetSeconds() {
  return GetMicroseconds() * 1e-6;
}

void SleepMs(UInt32 milliseconds) {
  Sleep(milliseconds);
}

void TTimer::Start() {
  start = GetMicroseconds();
}

double TTimer::ElapsedSeconds() {
  return ElapsedMicroseconds() * 1e-6;
}

double TTimer::ElapsedTicks() {
  return ElapsedSeconds() * 60;
}

double TTimer::ElapsedMilliseconds() {
  return ElapsedMicroseconds() * 0.001;
}

double TTimer::ElapsedMicroseconds() {
  return GetMicroseconds() - start;
}

void FrameTimeAverager::Update() {
  double elapsed = ElapsedSeconds();
  // Restarting right after the reading makes the next Update measure exactly the interval since
  // this one.
  Start();
  const double limit = 1.0 / 12;
  // Moving average with weight 0.02. For example, an elapsed 0.5 s is clamped to 1/12 ≈ 0.0833, so
  // an average of 0.1 becomes 0.098 + 0.00167 ≈ 0.0997.
  average = average - average * 0.02 + (elapsed < limit ? elapsed : limit) * 0.02;
}

double FrameTimeAverager::FrameTime() const {
  if (FormatSettings().usesFixedFrameStep()) return 1.0 / 30;
  return average;
}
