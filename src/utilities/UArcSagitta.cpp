/*
 * Measures how far an arc's projected midpoint lies from its projected chord, by dropping a
 * perpendicular from the midpoint onto the line through the projected endpoints.
 */
#include "utilities/UArcSagitta.h"

#include <cmath>

#include "utilities/FGeometry.h"

double ArcSagittaOnScreen(const DirectionToWindowPoint& project, const TCartesian& a,
                          const TCartesian& b, double& runningLength) {
  TCartesian m;
  m.SetNormalisedSum(a, b);
  FPoint pa, pb, pm;
  project(a, pa);
  project(b, pb);
  project(m, pm);
  double dh = static_cast<double>(pb.h) - pa.h;
  double dv = static_cast<double>(pb.v) - pa.v;
  double chordSquared = dh * dh + dv * dv;
  runningLength += std::sqrt(chordSquared);
  // The length is added first, so a near-zero chord still counts; the function then answers 0
  // rather than divide by it.
  if (chordSquared <= 1e-9) return 0;
  // t is the midpoint's position along the chord. For A = (0,0), B = (10,0), M = (5,2): t = 0.5,
  // the foot is (5,0), the sagitta is 2, and 10 is added.
  double t = (dh * (static_cast<double>(pm.h) - pa.h) + dv * (static_cast<double>(pm.v) - pa.v)) /
             chordSquared;
  double footH = pa.h + t * dh;
  double footV = pa.v + t * dv;
  return std::hypot(pm.h - footH, pm.v - footV);
}
