/*
 * Computes a label's rotation from its direction to the dome's centre, which moves up from the
 * view's centre as the dome tilt drops below 90 degrees.
 */
#include "scene/UDomeLabels.h"

#include <algorithm>
#include <cmath>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "scene/TScene.h"

double DomeLabelAngle(const TScene* scene, const FPoint& point) {
  if (!scene || !scene->IsOpenGLAvailable() || !TProduct::GetProduct(true)->UsesDomeProjection())
    return 0;
  const FRect view = scene->GetViewFrameF();
  const double side = std::min(view.Width(), view.Height());
  const double centreH = (view.left + view.right) / 2.0;
  // Tilt 90 gives no shift, 65 half the shorter side, and 40 or less the whole side.
  const double tiltShift = std::clamp((90.0 - CurrentPreferences().fDomeTilt) / 50.0, 0.0, 1.0);
  const double centreV = (view.top + view.bottom) / 2.0 - side * tiltShift;
  const double dh = point.h - centreH, dv = point.v - centreV;
  if (std::hypot(dh, dv) <= 5) return 0;
  return -std::atan2(dh, dv);
}
