/*
 * Holds the gaze as longitude and latitude with radius 1, broadcasts when it changes, and builds
 * the view matrix lazily from the angles the subclass reports.
 */
#include "scene/TGaze.h"

#include <cmath>

#include "framework/core/TMessage.h"

namespace {

double WrapLongitude(double longitude) {
  longitude = std::fmod(longitude, 2 * M_PI);
  if (longitude < 0) longitude += 2 * M_PI;
  // Rounding can make a tiny negative remainder plus 2 pi equal 2 pi exactly, and that value is
  // folded to 0.
  if (longitude >= 2 * M_PI) longitude = 0;
  return longitude;
}

}  // namespace

TGaze::TGaze(const TCartesian& direction)
    : fDirection(WrapLongitude(std::isnan(direction.x) ? 0 : direction.x),
                 std::isnan(direction.y) ? 0 : direction.y, 1) {}

void TGaze::SetSpherical(const TCartesian& direction, bool announce) {
  // The comparison uses the raw input, before wrapping and NaN replacement.
  if (direction.x == fDirection.x && direction.y == fDirection.y) return;
  fDirection.x = WrapLongitude(std::isnan(direction.x) ? 0 : direction.x);
  fDirection.y = std::isnan(direction.y) ? 0 : direction.y;
  fDirection.z = 1;
  fMatrixDirty = true;
  Broadcast(TMessage(kMsgGazeChanged));
  if (announce) Broadcast(TMessage(kMsgGazeSettled));
}

void TGaze::SetVector(const TCartesian& vector, bool announce) {
  TCartesian v = vector;
  v.Normalise();
  TCartesian spherical;
  // Along the z axis the longitude is undefined, so the stored one is kept and the sign of z picks
  // the pole.
  if (std::fabs(v.x) < 1e-9 && std::fabs(v.y) < 1e-9)
    spherical.Set(fDirection.x, v.z > 0 ? M_PI / 2 : -M_PI / 2, 1);
  else
    CartesianToSpherical(v, spherical);
  SetSpherical(spherical, announce);
}

const TMatrix3& TGaze::GetViewMatrix() const {
  if (fMatrixDirty) RebuildViewMatrix();
  return fViewMatrix;
}

void TGaze::RebuildViewMatrix() const {
  double b = 0, a = 0;
  GetViewAngles(b, a);
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
  // Row 2 is the gaze direction itself; at longitude and latitude 0 the rows are (0, 0, -1), (0,
  // 1, 0) and (1, 0, 0).
  fViewMatrix.Set(ca * sb, sa * sb, -cb,  //
                  -sa, ca, 0,             //
                  cb * ca, cb * sa, sb);
  fMatrixDirty = false;
}

void TGaze::BroadcastGazeSettled() {
  Broadcast(TMessage(kMsgGazeSettled));
}
