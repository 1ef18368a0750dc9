/*
 * Keeps one rotation per reference frame, each taking that frame's vectors into the frame the view
 * is oriented on. All of them are rebuilt from the location, precession and nutation once the
 * localizer is marked changed. Conversions pass through the orientation frame: ToOrientation
 * multiplies by a frame's matrix, FromOrientation by its transpose, and Convert chains the two.
 * Orientation commands arrive as messages, and changes are announced by broadcasts.
 */
#include "scene/TLocalizer.h"

#include <algorithm>
#include <cmath>

#include "application/TPreferences.h"
#include "layers/TSituation.h"
#include "time/TLocation.h"
#include "time/TTime.h"
#include "utilities/TValueList.h"

// Rebuild uses this as g, where fM2 = fM4 g takes galactic vectors through J2000 into the
// orientation frame.
const TMatrix3 kGalacticToJ2000 = [] {
  TMatrix3 g;
  g.Set(-0.0548755475575, 0.49411049741, -0.867665538968,   //
        -0.873437132627, -0.444829318414, -0.198076897393,  //
        -0.483834946288, 0.746981717994, 0.455984703943);
  return g;
}();

namespace {

// The columns are the supergalactic axes in J2000 longitude and latitude; the matrix is turned
// into a quaternion and back so that the result is an exact rotation.
TMatrix3 BuildSupergalactic() {
  TCartesian axes[3];
  axes[0].FromSpherical(TCartesian(0.7384490576716802, 1.038964412316058, 1));
  axes[1].FromSpherical(TCartesian(3.247754158707481, 0.44314832306631924, 1));
  axes[2].FromSpherical(TCartesian(4.952444821092111, 0.27417277282025954, 1));
  TMatrix3 a;
  a.SetColumns(axes[0], axes[1], axes[2]);
  const auto& m = a.m;
  double w, x, y, z;
  const double trace = m[0][0] + m[1][1] + m[2][2];
  // Each branch divides by an h taken from the trace or from the greatest diagonal term, so no
  // branch divides by a value near zero.
  if (1 + trace > 0) {
    const double h = 0.5 / std::sqrt(1 + trace);
    w = 0.25 / h;
    x = (m[2][1] - m[1][2]) * h;
    y = (m[0][2] - m[2][0]) * h;
    z = (m[1][0] - m[0][1]) * h;
  } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
    const double h = 2 * std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]);
    w = (m[2][1] - m[1][2]) / h;
    x = 0.25 * h;
    y = (m[0][1] + m[1][0]) / h;
    z = (m[0][2] + m[2][0]) / h;
  } else if (m[1][1] >= m[2][2]) {
    const double h = 2 * std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]);
    w = (m[0][2] - m[2][0]) / h;
    x = (m[0][1] + m[1][0]) / h;
    y = 0.25 * h;
    z = (m[1][2] + m[2][1]) / h;
  } else {
    const double h = 2 * std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]);
    w = (m[1][0] - m[0][1]) / h;
    x = (m[0][2] + m[2][0]) / h;
    y = (m[1][2] + m[2][1]) / h;
    z = 0.25 * h;
  }
  // The rotation helper turns frames, so the angle of the vector rotation is negated.
  const double angle = -2 * std::acos(std::clamp(w, -1.0, 1.0));
  TCartesian axis(x, y, z);
  axis.Normalise();
  return TMatrix3::MakeRotationAboutVector(axis, angle);
}

TMatrix3 Transposed(const TMatrix3& a) {
  TMatrix3 t;
  t.SetTransposeOf(a);
  return t;
}

TMatrix3 Product(const TMatrix3& a, const TMatrix3& b) {
  TMatrix3 p;
  MultiplyMatrices(p, a, b);
  return p;
}

bool IsOrientation(SInt32 command) {
  return command >= kOrientLocal && command <= kOrientSupergalactic;
}

}  // namespace

void GetSupergalacticMatrix(TMatrix3& out) {
  // The matrix is built once, on the first call.
  static const TMatrix3 s = BuildSupergalactic();
  out = s;
}

TLocalizer::TLocalizer(TSituation* situation)
    : fOrientation(CurrentPreferences().fLocalizerSetting), fSituation(situation) {
  if (!IsOrientation(fOrientation)) fOrientation = kOrientLocal;
  // The localizer starts with fDirty set and one change counted.
  MarkChanged();
  if (situation) situation->Subscribe(this);
  TMatrix3 s;
  GetSupergalacticMatrix(s);
}

// kFrameOrientation has no entry here; callers handle it as the identity before they ask.
const TMatrix3* TLocalizer::MatrixOf(SInt32 frame) const {
  switch (frame) {
    case kFrameLocal:
      return &fM1;
    case kFrameGalactic:
      return &fM2;
    case kFrameEclipticOfDate:
      return &fM3;
    case kFrameJ2000:
      return &fM4;
    case kFrameEquatorialOfDate:
      return &fM5;
    case kFrameSupergalactic:
      return &fM7;
    default:
      return nullptr;
  }
}

void TLocalizer::ToOrientation(SInt32 frame, const TCartesian& in, TCartesian& out) const {
  if (frame == kFrameOrientation) {
    out = in;
    return;
  }
  // The pointer refers to a member, so after Update it reads the rebuilt values; an unknown frame
  // leaves out untouched.
  const TMatrix3* m = MatrixOf(frame);
  if (!m) return;
  Update();
  MultiplyMatrixVector(out, *m, in);
}

void TLocalizer::FromOrientation(SInt32 frame, const TCartesian& in, TCartesian& out) const {
  if (frame == kFrameOrientation) {
    out = in;
    return;
  }
  const TMatrix3* m = MatrixOf(frame);
  if (!m) return;
  Update();
  // For a rotation the transpose is the inverse, so this undoes ToOrientation.
  MultiplyTransposedMatrixVector(out, *m, in);
}

void TLocalizer::Convert(SInt32 fromFrame, SInt32 toFrame, const TCartesian& in,
                         TCartesian& out) const {
  // Both frames are checked first, so an unknown one leaves out as it was.
  if ((fromFrame != kFrameOrientation && !MatrixOf(fromFrame)) ||
      (toFrame != kFrameOrientation && !MatrixOf(toFrame)))
    return;
  TCartesian v;
  ToOrientation(fromFrame, in, v);
  FromOrientation(toFrame, v, out);
}

void TLocalizer::GetMatrix(SInt32 frame, TMatrix3& out) const {
  if (frame == kFrameOrientation) {
    out.SetIdentity();
    return;
  }
  const TMatrix3* m = MatrixOf(frame);
  if (!m) return;
  Update();
  out = *m;
}

void TLocalizer::OfDateToJ2000(TCartesian& v) const {
  Update();
  // The vector enters the orientation frame through fM5 and leaves for J2000 through the transpose
  // of fM4; swapping the two steps gives a different result.
  MultiplyMatrixVector(v, fM5, v);
  MultiplyTransposedMatrixVector(v, fM4, v);
}

void TLocalizer::J2000ToOfDate(TCartesian& v) const {
  Update();
  MultiplyMatrixVector(v, fM4, v);
  MultiplyTransposedMatrixVector(v, fM5, v);
}

void TLocalizer::EquatorialToEcliptic(TCartesian& v) const {
  TMatrix3 n;
  if (fSituation && fSituation->GetTime())
    const_cast<TTime*>(fSituation->GetTime())->GetNutationMatrix(n);
  // In Rebuild, n takes ecliptic vectors into equatorial of date, so its transpose goes back.
  // Without a situation or time, n stays default-constructed, like Rebuild's identity.
  MultiplyTransposedMatrixVector(v, n, v);
}

void TLocalizer::EclipticToEquatorial(TCartesian& v) const {
  TMatrix3 n;
  if (fSituation && fSituation->GetTime())
    const_cast<TTime*>(fSituation->GetTime())->GetNutationMatrix(n);
  MultiplyMatrixVector(v, n, v);
}

SInt32 TLocalizer::GetOrientationFrame() const {
  switch (fOrientation) {
    case kOrientEquatorial:
      return kFrameEquatorialOfDate;
    case kOrientEcliptic:
      return kFrameEclipticOfDate;
    case kOrientGalactic:
      return kFrameGalactic;
    case kOrientSupergalactic:
      return kFrameSupergalactic;
    default:
      return kFrameLocal;
  }
}

void TLocalizer::SetOrientation(SInt32 command) {
  if (command == fOrientation) return;
  // Listeners hear the changing message while the old frames still hold, and the changed message
  // after the frames are marked for rebuild.
  Broadcast(TMessage(kMsgOrientationChanging, 0, this));
  fOrientation = command;
  MarkChanged();
  Broadcast(TMessage(kMsgOrientationChanged, 0, this));
  // The horizon's free mode belongs to the local orientation; nothing keeps one yet.
}

void TLocalizer::MarkChanged() const {
  // The method is const so that const code can invalidate the frames; the count rises on every
  // call.
  ++fChangeCount;
  fDirty = true;
  auto* self = const_cast<TLocalizer*>(this);
  self->Broadcast(TMessage(kMsgFramesChanged, 0, self));
}

bool TLocalizer::IsGroundView() const {
  // Without a situation, the view counts as on the ground.
  return !fSituation || !fSituation->IsSpaceshipMode();
}

void TLocalizer::Rebuild() const {
  TMatrix3 l, p, n, s;
  // Without a situation, location or time, l, p and n stay default-constructed.
  if (fSituation) {
    if (TLocation* location = fSituation->GetLocation()) location->GetOrientationMatrix(l);
    if (auto* time = const_cast<TTime*>(fSituation->GetTime())) {
      time->GetPrecessionNutationMatrix(p, true);
      time->GetNutationMatrix(n);
    }
  }
  GetSupergalacticMatrix(s);
  const TMatrix3& g = kGalacticToJ2000;
  const TMatrix3 identity;
  auto* self = const_cast<TLocalizer*>(this);
  // Each orientation fixes the view's frame from J2000 (fM4) and of date (fM5); every other frame
  // follows from those, save the one the view is oriented on, which is the identity.
  switch (fOrientation) {
    case kOrientEquatorial:
      fM5 = identity;
      // Oriented on the equator of date, the of-date frame is the identity and J2000 enters
      // through the transpose of the precession-nutation matrix.
      fM4 = Product(fM5, Transposed(p));
      break;
    case kOrientEcliptic:
      fM5 = Transposed(n);
      fM4 = Product(fM5, Transposed(p));
      break;
    case kOrientGalactic:
      fM4 = Transposed(g);
      fM5 = Product(fM4, p);
      break;
    case kOrientSupergalactic:
      fM4 = Transposed(s);
      fM5 = Product(fM4, p);
      break;
    default:
      // An unknown orientation is reset to local here, which is why the object is reached through
      // the const cast.
      self->fOrientation = kOrientLocal;
      fM4 = l;
      fM5 = Product(fM4, p);
      break;
  }
  // With the equatorial orientation these lines give fM1 = p^T l^T, fM3 = n, fM2 = p^T g and fM7 =
  // p^T s.
  fM1 = fOrientation == kOrientLocal ? identity : Product(fM4, Transposed(l));
  fM3 = fOrientation == kOrientEcliptic ? identity : Product(fM5, n);
  fM2 = fOrientation == kOrientGalactic ? identity : Product(fM4, g);
  fM7 = fOrientation == kOrientSupergalactic ? identity : Product(fM4, s);
  self->Broadcast(TMessage(kMsgFramesRebuilt, 0, self));
  fDirty = false;
}

void TLocalizer::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  if (IsOrientation(number)) {
    if (!fSituation) {
      SetOrientation(number);
      return;
    }
    // With a situation, the command goes through the situation's value-list command with an undo
    // string index instead of straight to SetOrientation.
    auto* list = new TValueList(1, 2);
    list->SetLong(LStr255(kSituationKeys, kOrientationKeyIndex), number, false);
    fSituation->DoValueListCommand(list, 11000, kOrientationUndoIndex, nullptr);
  } else if (number == 9600 || number == 9700) {
    MarkChanged();
  }
}

const TLocalizer& TLocalizer::ForSituation(const TSituation* situation) {
  if (situation) return situation->GetLocalizer();
  // Without a situation, every caller shares one localizer that is built on first use and has no
  // situation of its own.
  static const TLocalizer localizer(nullptr);
  return localizer;
}

bool DoubleRectContains(const double rect[4], const double point[2]) {
  // The rect is top, left, bottom, right, and the point is horizontal then vertical. The bottom
  // and right edges are outside, so {0, 0, 10, 10} holds {9.5, 0} but not {10, 0}.
  return rect[0] <= point[1] && point[1] < rect[2] && rect[1] <= point[0] && point[0] < rect[3];
}

bool DoubleRectsIntersect(const double a[4], const double b[4]) {
  // The overlap must have positive width and height, so rects that only share an edge do not
  // intersect.
  return std::max(a[0], b[0]) < std::min(a[2], b[2]) && std::max(a[1], b[1]) < std::min(a[3], b[3]);
}
