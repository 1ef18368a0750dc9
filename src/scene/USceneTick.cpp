/*
 * Pure computations for the scene tick: the frame rate to aim at, a correction of that rate from
 * measured frame times, and the crossings of a line with the dome circle or with a rectangle's
 * border.
 */
#include "scene/USceneTick.h"

#include <algorithm>
#include <cmath>

double ComputeFrameRate(const SFrameRateInputs& in) {
  double rate;
  if (in.limitOn) {
    rate = in.limitRate;
  } else {
    // E.g. stopped time in real time, behind other applications: 0.001 × 0.5 × 0.2 = 0.0001,
    // raised to 0.001 by the clamp.
    rate = in.timeStopped ? 0.001 : 60;
    if (in.realTime) rate *= 0.5;
  }
  if (!in.inFront) rate *= in.backgroundFactor;
  return std::clamp(rate, in.domeEdition ? 2.0 : 0.001, 2000.0);
}

double PaceFrame(std::deque<double>& history, double frameStart, double targetRate) {
  history.push_front(frameStart);
  double rate = targetRate;
  // 31 starts span 30 intervals.
  if (history.size() > 30) {
    const double span = history.front() - history.back();
    history.pop_back();
    if (span > 0 && targetRate > 0) {
      const double measured = 30 / span;
      double ratio = measured / targetRate;
      // E.g. a target of 60 and a span of 0.6 s: measured 50, ratio 0.833 × 0.95 = 0.79, so the
      // next frame aims at 75.8 to catch up.
      ratio *= ratio >= 1 ? 1.05 : 0.95;
      rate = targetRate / ratio;
    }
  }
  return rate;
}

SInt32 IntersectDomeEdge(const FPoint& centre, double r, const FPoint& p1, const FPoint& p2,
                         FPoint& q1, FPoint& q2) {
  // A frame centred on the dome, y up.
  const double x1 = p1.h - centre.h, y1 = centre.v - p1.v;
  const double x2 = p2.h - centre.h, y2 = centre.v - p2.v;
  const bool inside1 = std::hypot(x1, y1) < r, inside2 = std::hypot(x2, y2) < r;
  if (inside1 && inside2) return 0;
  const double dx = x2 - x1, dy = y2 - y1, d2 = dx * dx + dy * dy;
  if (d2 == 0) return 0;
  // D is the cross product of the ends; the discriminant delta tells whether the line misses the
  // circle (negative), touches it (zero) or cuts it (positive).
  const double D = x1 * y2 - x2 * y1;
  const double delta = r * r * d2 - D * D;
  auto toWindow = [&centre](double x, double y) {
    return FPoint(float(x + centre.h), float(centre.v - y));
  };
  if (delta < 0) return 0;
  if (delta == 0) {
    q1 = toWindow(D * dy / d2, -D * dx / d2);
    return 1;
  }
  const double s = dy > 0 ? 1 : -1, root = std::sqrt(delta);
  double ax = (D * dy - s * dx * root) / d2, ay = (-D * dx - std::fabs(dy) * root) / d2;
  const double bx = (D * dy + s * dx * root) / d2, by = (-D * dx + std::fabs(dy) * root) / d2;
  const bool outside1 = std::hypot(x1, y1) > r, outside2 = std::hypot(x2, y2) > r;
  if (outside1 && outside2) {
    q1 = toWindow(ax, ay);
    q2 = toWindow(bx, by);
    return 2;
  }
  // The crossing between the two points, along x (along y for a vertical line).
  const bool alongX = x1 != x2;
  const double a = alongX ? ax : ay, e1 = alongX ? x1 : y1, e2 = alongX ? x2 : y2;
  // When both ends lie on one side of the first root, the second root is the one between them.
  if ((e1 < a && e2 < a) || (e1 > a && e2 > a)) {
    ax = bx;
    ay = by;
  }
  q1 = toWindow(ax, ay);
  return 1;
}

SInt32 IntersectRectEdge(const FRect& rect, const FPoint& p1, const FPoint& p2, FPoint& q1,
                         FPoint& q2) {
  if (rect.Outcode(p1.v, p1.h) == rect.Outcode(p2.v, p2.h)) return 0;
  return rect.IntersectSegment(p1.v, p1.h, p2.v, p2.h, q1, q2, false);
}
