// The view quadrilateral: four corner directions around a gaze, with the angular width, height
// and roll of the view. Corners 0 and 1 are the top side, 2 and 3 the bottom; 0 and 2 share one
// lateral side, 1 and 3 the other.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

struct TViewQuad {
  TCartesian corners[4];
  TCartesian centre;
  double width = 0;
  double height = 0;
  double roll = 0;

  TViewQuad() = default;
  TViewQuad(const TCartesian& gaze, double inWidth, double inHeight, double inRoll) {
    InitFromAngles(gaze, inWidth, inHeight, inRoll);
  }
  TViewQuad(const TCartesian& inCentre, const TCartesian& c0, const TCartesian& c1,
            const TCartesian& c2, const TCartesian& c3) {
    InitFromCorners(inCentre, c0, c1, c2, c3);
  }

  // Angles in radians; neither side exceeds a quarter turn (the aspect ratio is kept).
  void InitFromAngles(const TCartesian& gaze, double inWidth, double inHeight, double inRoll);
  void InitFromCorners(const TCartesian& inCentre, const TCartesian& c0, const TCartesian& c1,
                       const TCartesian& c2, const TCartesian& c3);
  // Turn code 1 or 2 (see TurnDirection); 0 leaves the quadrilateral. Mirrors the corners left
  // to right when the top side turns the other way.
  void SetOrientation(SInt16 code);
  void MatchOrientation(const TCartesian& a, const TCartesian& p, const TCartesian& q);
};

// The screen's up and side directions for a gaze and roll.
void GetViewUpAndSide(const TCartesian& gaze, double roll, TCartesian& up, TCartesian& side);
