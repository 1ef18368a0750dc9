// What the azimuthal projections share: a view vector of depth z lies at k(z) scale (x, -y) from
// the centre, the sky is a disc about the centre and anything in front of z = -0.1 projects. The
// radial factor k comes from the subclass without a virtual call, since it runs once a vector.
#pragma once

#include "scene/TProjector.h"

template <class Derived>
class TAzimuthalProjector : public TProjector {
 public:
  using TProjector::TProjector;

  double GetMaxFieldOfView() const override { return kMaxAzimuthalFieldOfView; }
  bool IsAzimuthal() const override { return true; }
  bool IsInFront(double z) const override { return z >= -0.1; }

  bool ViewVectorToWindow(const TCartesian& view, FPoint& out) const override {
    Place(view.x, view.y, view.z, out);
    return IsInFront(view.z);
  }

  bool WindowPointToViewVector(const FPoint& point, TCartesian& out) const override {
    if (!IsWindowPointOnSky(point)) return false;
    WindowToViewVector(point, out);
    return true;
  }

  bool IsWindowPointOnSky(const FPoint& point) const override {
    const double r = GetSkyRadius();
    const double dv = point.v - fCentre.v, dh = fCentre.h - point.h;
    return r * r >= dv * dv + dh * dh;
  }

  bool VectorToWindowPointInRect(SInt32 frameType, const TCartesian& vector, const FRect& rect,
                                 FPoint& out) const override {
    EnsureFrame(frameType);
    const auto& m = fFrameMatrix.m;
    const double x = m[0][0] * vector.x + m[0][1] * vector.y + m[0][2] * vector.z;
    const double y = m[1][0] * vector.x + m[1][1] * vector.y + m[1][2] * vector.z;
    const double z = m[2][0] * vector.x + m[2][1] * vector.y + m[2][2] * vector.z;
    Place(x, y, z, out);
    return IsInFront(z) && rect.Contains(out);
  }

 private:
  void Place(double x, double y, double z, FPoint& out) const {
    const double k = static_cast<const Derived*>(this)->RadialFactorAt(z) * fScale;
    out.v = static_cast<float>(fCentre.v + x * k);
    out.h = static_cast<float>(fCentre.h - y * k);
  }
};
