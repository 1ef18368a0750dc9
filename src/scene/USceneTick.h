// The pure rules of the scene's idle tick and frame pacing: the frame rate aimed at, the
// adaptive spacing of frames when the rate is limited, and where a line crosses the edge of
// the drawn sky.
#pragma once

#include <deque>

#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

// What the frame rate depends on.
struct SFrameRateInputs {
  bool limitOn = false;      // the frame-rate limit preference
  double limitRate = 60;     // frames per second aimed at with the limit on
  bool timeStopped = false;  // flow mode 2
  bool realTime = false;     // the clock runs in real time
  bool inFront = true;       // the application is on the target chain
  double backgroundFactor = 0.2;
  bool domeEdition = false;
};
// The frames per second aimed at: the limit's rate, else 60 (0.001 with the time stopped,
// halved in real time), times the background factor behind other applications, within
// [0.001, 2000] ([2, 2000] in dome editions).
double ComputeFrameRate(const SFrameRateInputs& in);

// One frame start under the frame-rate limit: pushes the start onto the history (newest
// first); from the 31st frame on, the measured rate over the last 30 frames corrects the
// target (5 % beyond the measured ratio). Answers the rate that spaces the next frame.
double PaceFrame(std::deque<double>& history, double frameStart, double targetRate);

// Crossings of the line through p1 and p2 with the dome circle of the centre and radius:
// 0 when both points lie inside or the line misses; 2 when both lie outside (the crossings of
// the whole line); else 1, the crossing between the points.
SInt32 IntersectDomeEdge(const FPoint& centre, double radius, const FPoint& p1, const FPoint& p2,
                         FPoint& q1, FPoint& q2);
// Crossings of the segment with the rectangle's border, at most two; 0 when both ends lie in
// one outcode region.
SInt32 IntersectRectEdge(const FRect& rect, const FPoint& p1, const FPoint& p2, FPoint& q1,
                         FPoint& q2);
