// A stopwatch on the high-resolution performance counter, and the running average of frame times
// that animations step by.
#pragma once

#include "platform/quicktime/MacTypes.h"

// The performance counter in microseconds, and in seconds.
double GetMicroseconds();
double GetSeconds();
void SleepMs(UInt32 milliseconds);

class TTimer {
 public:
  TTimer() { Start(); }
  virtual ~TTimer() = default;

  virtual void Start();
  // The elapsed forms call one another through the object: overriding ElapsedMicroseconds
  // changes them all.
  virtual double ElapsedSeconds();
  // In sixtieths of a second.
  virtual double ElapsedTicks();
  virtual double ElapsedMilliseconds();
  virtual double ElapsedMicroseconds();

 protected:
  double start = 0;  // microseconds on the counter's time line
};

class FrameTimeAverager : public TTimer {
 public:
  // Folds the time since the previous update (at most 1/12 s) into the average and restarts.
  void Update();
  // 1/30 s while the current scene steps in fixed frames, else the average in seconds.
  double FrameTime() const;
  double Average() const { return average; }

 private:
  double average = 0.1;
};
