/*
 * Implements an observer fixed at a centre plus an offset, with the centre held in the J2000 frame
 * and an orientation of its own that eases toward a target orientation. Value lists and versioned
 * streams store the position, orientation and centre; positions in stream versions 21 to 30 are in
 * an older frame that OldStoredFrameMatrix converts. ComputePosition produces the position on each
 * update, and beyond kCoRotationDistance it turns the offset once per simulated day.
 * UpdateOrientation advances the turn by elapsed wall-clock time. SetElevation, SetDirection and
 * ClampElevation keep the offset length between a floor that grows with the centre's distance and
 * kMaximumObserverDistance.
 */
#include "time/TStationaryLocation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "application/TOrvaneDoc.h"
#include "application/TProduct.h"
#include "framework/core/LStream.h"
#include "framework/core/TMessage.h"
#include "framework/core/URegistrar.h"
#include "layers/TSituation.h"
#include "scene/TLocalizer.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"
#include "selection/TInfoLH.h"
#include "selection/TInfoLayer.h"
#include "selection/TSpotSelection.h"
#include "time/TTime.h"
#include "utilities/TQuaternion.h"
#include "utilities/TValueList.h"
#include "utilities/UAngles.h"
#include "utilities/UFormatAngles.h"
#include "utilities/UFormatQuantities.h"

namespace {

// Value-list keys inside list kLocationKeyList; kStationaryKindText is the string item written
// under kKindKey and compared by MatchesStoredKind.
enum : SInt16 {
  kKindKey = 1,
  kStationaryKindText = 2,
  kOldPositionKey = 6,
  kMovingKey = 7,
  kOrientationKey = 8,
  kCentreKey = 24,
  kPositionKey = 25,
};

// String list that holds the name templates GetName chooses between (items 10 and 22).
constexpr SInt16 kSpaceTextList = 10143;
// Streams from this version on hold the orientation, from kCentreVersion on the centre; the
// versions in between hold the position in the old frame.
constexpr SInt32 kOrientationVersion = 21;
constexpr SInt32 kCentreVersion = 31;
// The largest turn towards the target, radians per second.
constexpr double kTurnRate = 0.5;
// The application's animation-speed factor (no preference holds it yet).
constexpr double kAnimationSpeedFactor = 1.0;

// True only for versions 21 through 30: those streams store the position pre-multiplied by the
// transpose of OldStoredFrameMatrix, and the reader must undo it.
bool InOldFrame(SInt32 version) {
  return version >= kOrientationVersion && version < kCentreVersion;
}

// Replaces only the first occurrence; a template without the token is left unchanged, so the
// templates use each placeholder once.
void ReplaceFirst(std::string& text, const std::string& token, const std::string& value) {
  const auto at = text.find(token);
  if (at != std::string::npos) text.replace(at, token.size(), value);
}

// Rounds to whole degrees, e.g. 0.5 rad gives "29".
std::string Degrees(double radians) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", radians * 180 / M_PI);
  return buffer;
}

// Three doubles in x, y, z order; WriteVector writes the same order, so the two must change
// together.
TCartesian ReadVector(LStream& stream) {
  TCartesian v;
  v.x = stream.ReadDouble();
  v.y = stream.ReadDouble();
  v.z = stream.ReadDouble();
  return v;
}

void WriteVector(LStream& stream, const TCartesian& v) {
  stream.WriteDouble(v.x);
  stream.WriteDouble(v.y);
  stream.WriteDouble(v.z);
}

}  // namespace

// Built once on first use from a TTime set to J2000.0 and reused for every conversion; it is the
// ecliptic matrix that GetNutationMatrix returns for that date.
const TMatrix3& OldStoredFrameMatrix() {
  static const TMatrix3 matrix = [] {
    TTime time;
    time.SetJulianDate(2451545.0);
    TMatrix3 m;
    time.GetNutationMatrix(m);
    return m;
  }();
  return matrix;
}

// The target starts equal to the orientation, so UpdateOrientation does nothing until a new target
// is set.
TStationaryLocation::TStationaryLocation() {
  ResetDefaults();
  fKind = kLocationStationary;
  fCentre.SetZero();
  fOrientation.SetIdentity();
  fTargetOrientation = fOrientation;
  fTurnTimer.Start();
}

// The orientation is fetched through GetOrientationMatrix rather than copied from the field, which
// needs the const_cast because that getter is not const.
TStationaryLocation::TStationaryLocation(const TStationaryLocation& other) : TLocation(other) {
  ResetDefaults();
  auto& source = const_cast<TStationaryLocation&>(other);
  source.GetOrientationMatrix(fOrientation);
  fTargetOrientation = fOrientation;
  fTurnTimer = other.fTurnTimer;
  fCentre = other.fCentre;
  fCockpitShown = other.fCockpitShown;
  // Cleared so the copy's first ComputePosition only records the date instead of co-rotating by
  // the gap since the source last ran.
  fFollowClockStarted = false;
}

// The stream may be null, in which case only the defaults apply.
TStationaryLocation::TStationaryLocation(LStream* stream) : TLocation(stream) {
  ResetDefaults();
  fKind = kLocationStationary;
  if (stream) ReadStationaryFields(*stream);
  MarkChanged();
  fCockpitShown = false;
  fFollowClockStarted = false;
  // Set after reading so a loaded view does not turn toward a stale target.
  fTargetOrientation = fOrientation;
}

// Restarting the turn timer keeps the first UpdateOrientation step from covering the time since
// construction.
void TStationaryLocation::ResetDefaults() {
  fReadOutColour = QDColour{25600, 25600, 25600};
  fReadOutFont.SetDefault();
  fReadOutFont.SetSize(12);
  fCockpitShown = false;
  fFollowClockStarted = false;
  fPreviousJulianDate = 0;
  fTargetOrientation = fOrientation;
  fTurnTimer.Start();
}

// Without a situation there is no localizer, so the centre is stored as given whatever frameType
// says.
void TStationaryLocation::SetCentre(SInt32 frameType, const TCartesian& centre) {
  if (frameType == kFrameJ2000 || !fSituation)
    fCentre = centre;
  else
    TLocalizer::ForSituation(fSituation).Convert(frameType, kFrameJ2000, centre, fCentre);
  MarkChanged();
}

// Setting both makes the change immediate: UpdateOrientation returns early when they are nearly
// equal.
void TStationaryLocation::SetOrientation(const TMatrix3& orientation) {
  fOrientation = orientation;
  fTargetOrientation = orientation;
}

// Only the target changes; UpdateOrientation moves fOrientation toward it at kTurnRate.
void TStationaryLocation::SetTargetOrientation(const TMatrix3& target) {
  fTargetOrientation = target;
}

// Coordinates are cast to SInt16, so a view frame beyond that range wraps.
QDPoint TStationaryLocation::GetCockpitBox(TScene* scene, QDRect& box) const {
  QDPoint centre;
  if (scene) {
    const FRect frame = scene->GetViewFrameF();
    centre.h = static_cast<SInt16>((frame.left + frame.right) / 2);
    centre.v = static_cast<SInt16>((frame.top + frame.bottom) / 2);
  }
  box.top = static_cast<SInt16>(centre.v - 100);
  box.bottom = static_cast<SInt16>(centre.v + 100);
  box.left = static_cast<SInt16>(centre.h - 120);
  box.right = static_cast<SInt16>(centre.h + 120);
  return centre;
}

// Saved forms.

void TStationaryLocation::ReadFromValueList(const TValueList& list) {
  // The base reads first; the position key 25 in the current frame wins, and only when it is
  // absent is the legacy key 6 converted from the old stored frame.
  TLocation::ReadFromValueList(list);
  TCartesian position = fPosition;
  if (position.ReadFromValueListAt(list, kLocationKeyList, kPositionKey)) {
    fPosition = position;
  } else if (position.ReadFromValueListAt(list, kLocationKeyList, kOldPositionKey)) {
    MultiplyMatrixVector(fPosition, OldStoredFrameMatrix(), position);
  }
  // The orientation is read only when its key exists, so older lists keep the current orientation;
  // the target follows it to avoid a turn.
  if (list.FindPair(TValueList::KeyAt(kLocationKeyList, kOrientationKey))) {
    fOrientation.ReadFromValueList(list, kLocationKeyList, kOrientationKey);
    fTargetOrientation = fOrientation;
  }
  TCartesian centre = fCentre;
  if (centre.ReadFromValueListAt(list, kLocationKeyList, kCentreKey)) fCentre = centre;
  MarkChanged();
}

// Writes both the current position (key 25) and its old-frame form (key 6) so readers of either
// key find a position; the moving flag is always false here.
void TStationaryLocation::WriteToValueList(TValueList& list) {
  TLocation::WriteToValueList(list);
  list.SetStringAt(kLocationKeyList, kKindKey, LStr255(kLocationKeyList, kStationaryKindText),
                   false);
  // Brings fPosition up to date before it is written.
  Update();
  fPosition.WriteToValueListAt(list, kLocationKeyList, kPositionKey, false);
  TCartesian old;
  MultiplyTransposedMatrixVector(old, OldStoredFrameMatrix(), fPosition);
  old.WriteToValueListAt(list, kLocationKeyList, kOldPositionKey, false);
  list.SetBoolAt(kLocationKeyList, kMovingKey, false, false);
  fOrientation.WriteToValueList(list, kLocationKeyList, kOrientationKey, false);
  fCentre.WriteToValueListAt(list, kLocationKeyList, kCentreKey, false);
}

// Stream layout: position vector; from version 21 one skipped byte and nine orientation doubles
// row by row; from version 31 the centre vector. Older streams keep the default centre and
// orientation.
void TStationaryLocation::ReadStationaryFields(LStream& stream) {
  const SInt32 version = GetDocumentReadVersion();
  TCartesian position = ReadVector(stream);
  if (version >= kOrientationVersion) {
    stream.ReadUInt8();
    for (auto& row : fOrientation.m)
      for (double& entry : row) entry = stream.ReadDouble();
  }
  if (version >= kCentreVersion) fCentre = ReadVector(stream);
  // Applied after all fields are read; only versions 21 to 30 need it, matching the transposed
  // product in WriteToStream.
  if (InOldFrame(version)) MultiplyMatrixVector(position, OldStoredFrameMatrix(), position);
  fPosition = position;
  fTargetOrientation = fOrientation;
}

void TStationaryLocation::ReadFromStream(LStream& stream) {
  TLocation::ReadFromStream(stream);
  ReadStationaryFields(stream);
  MarkChanged();
}

// Mirrors ReadStationaryFields field by field; the byte written as 0 is the one the reader skips.
void TStationaryLocation::WriteToStream(LStream& stream, SInt32 version) {
  WriteBaseToStream(stream, version);
  Update();
  TCartesian position = fPosition;
  if (InOldFrame(version))
    MultiplyTransposedMatrixVector(position, OldStoredFrameMatrix(), position);
  WriteVector(stream, position);
  if (version >= kOrientationVersion) {
    stream.WriteUInt8(0);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) stream.WriteDouble(fOrientation.m[row][column]);
  }
  if (version >= kCentreVersion) WriteVector(stream, fCentre);
}

// A list with no kind entry counts as a match; otherwise the stored text must equal the stationary
// kind string exactly.
bool TStationaryLocation::MatchesStoredKind(const TValueList& list) const {
  std::string kind;
  if (!list.GetStdStringAt(kLocationKeyList, kKindKey, kind)) return true;
  return kind == LStr255(kLocationKeyList, kStationaryKindText).ToStdString();
}

// Sameness.

bool TStationaryLocation::IsSamePlace(const TLocation& other) const {
  // Space-ship locations also pass because they share this class's fields; both centre and
  // position must nearly match.
  if (other.GetKind() != kLocationStationary && other.GetKind() != kLocationSpaceShip) return false;
  const auto& stationary = static_cast<const TStationaryLocation&>(other);
  return fCentre.IsNearlyEqual(stationary.fCentre) && fPosition.IsNearlyEqual(stationary.fPosition);
}

// Also compares the target, so two views at one place differ while one of them is still turning.
bool TStationaryLocation::IsSameAs(const TLocation& other) const {
  if (!IsSamePlace(other)) return false;
  auto& stationary =
      const_cast<TStationaryLocation&>(static_cast<const TStationaryLocation&>(other));
  TMatrix3 orientation;
  stationary.GetOrientationMatrix(orientation);
  return orientation.IsNearlyEqual(fOrientation) &&
         stationary.fTargetOrientation.IsNearlyEqual(fTargetOrientation);
}

TSelection* TStationaryLocation::MakeSelection() {
  TCartesian position;
  GetPositionInFrame(kFrameJ2000, position);
  return new TSpotSelection3D(position, fCentre);
}

// Geometry.

void TStationaryLocation::GetDirectionFrameMatrix(TProjector* projector, TMatrix3& out) {
  TMatrix3 frame, orientation;
  frame.SetIdentity();
  if (projector) projector->GetFrameToViewMatrix(kFrameLocal, frame);
  GetOrientationMatrix(orientation);
  MultiplyMatrices(out, frame, orientation);
}

// Unit vector from the centre to the observer.
void TStationaryLocation::GetDirection(TCartesian& out) {
  SubtractVectors(out, fPosition, fCentre);
  out.Normalise();
}

// The direction's own length is ignored: the offset is rescaled to the current elevation in AU, so
// only the bearing changes.
void TStationaryLocation::SetDirection(const TCartesian& direction) {
  TCartesian offset = direction;
  offset.SetLength(GetElevation() / kMetresPerAstronomicalUnit);
  AddVectors(fPosition, fCentre, offset);
  Broadcast(TMessage(kMsgLocationPositionSet));
  MarkChanged();
}

void TStationaryLocation::GetCentre(TCartesian& out, SInt32& frameType) {
  out = fCentre;
  frameType = kFrameJ2000;
}

// Co-rotation needs a situation and an offset beyond kCoRotationDistance AU. The first qualifying
// call only records the date. Later calls turn by (date change in days) times 2 pi, e.g. 0.01 day
// gives 0.0628 rad, clamped to kLargestCoRotation, so any jump over about 0.0417 day turns only
// that far.
void TStationaryLocation::ComputePosition(TCartesian& out) {
  const double d = GetElevation() / kMetresPerAstronomicalUnit;
  if (fSituation && d > kCoRotationDistance) {
    const double julianDate = fSituation->GetTime()->GetJulianDate();
    // Changes under 1e-7 day are skipped, but the date is still recorded below.
    if (fFollowClockStarted && std::fabs(julianDate - fPreviousJulianDate) > 1e-7) {
      const double angle = std::clamp((julianDate - fPreviousJulianDate) * 2 * M_PI,
                                      -kLargestCoRotation, kLargestCoRotation);
      const TMatrix3 rotation = TMatrix3::MakeAxisRotation(angle, 0);
      TCartesian direction;
      GetDirection(direction);
      MultiplyMatrixVector(direction, rotation, direction);
      // Broadcasting is suspended so SetDirection's position message is not sent from inside the
      // position computation; it is resumed only if it was on before.
      const bool broadcasting = IsBroadcasting();
      StopBroadcasting();
      SetDirection(direction);
      if (broadcasting) StartBroadcasting();
    }
    fFollowClockStarted = true;
    fPreviousJulianDate = julianDate;
  }
  out = fPosition;
  // fDistance is the distance from the frame origin, not from the centre.
  fDistance = fPosition.GetLength();
  ClearChanged();
}

// Clamps first, then rescales the existing offset, so the direction is kept; the notify flag is
// ignored.
void TStationaryLocation::SetElevation(double metres, bool) {
  ClampElevation(metres);
  TCartesian offset;
  SubtractVectors(offset, fPosition, fCentre);
  offset.SetLength(metres / kMetresPerAstronomicalUnit);
  AddVectors(fPosition, fCentre, offset);
  Broadcast(TLocationMessage(kMsgLocationElevationChanged, this));
}

// Grows with the centre's distance: a centre at 1 AU gives about 2e-10 times 1.496e11, roughly 30
// m, and centres nearer than about 0.033 AU hit the 1 m floor.
double TStationaryLocation::GetMinimumElevation() const {
  return std::max(2e-10 * fCentre.GetLength() * kMetresPerAstronomicalUnit, 1.0);
}

double TStationaryLocation::GetElevation() const {
  TCartesian offset;
  SubtractVectors(offset, fPosition, fCentre);
  return offset.GetLength() * kMetresPerAstronomicalUnit;
}

// The upper bound is checked first, so when both bounds apply the result is
// kMaximumObserverDistance minus the centre distance, even if that is below the minimum.
void TStationaryLocation::ClampElevation(double& metres) const {
  const double a = fCentre.GetLength() * kMetresPerAstronomicalUnit;
  if (a + metres > kMaximumObserverDistance)
    metres = kMaximumObserverDistance - a;
  else if (metres < GetMinimumElevation())
    metres = GetMinimumElevation();
}

// Each step turns by at most kTurnRate times the elapsed time, which is clamped to 0.05 s, so a
// long pause turns at most 0.025 rad in one call.
void TStationaryLocation::UpdateOrientation() {
  if (fOrientation.IsNearlyEqual(fTargetOrientation)) return;
  const double seconds = std::clamp(fTurnTimer.ElapsedSeconds(), 0.0, 0.05);
  const double limit = kTurnRate * kAnimationSpeedFactor * seconds;
  TMatrix3 turned;
  // When RotateTowards reports true the target is also replaced by the turned matrix, so both end
  // equal.
  if (RotateTowards(fOrientation, fTargetOrientation, limit, turned)) fTargetOrientation = turned;
  fOrientation = turned;
  // Restarted so the next step measures only the time since this one.
  fTurnTimer.Start();
}

// Texts.

void TStationaryLocation::GetName(LString& out, bool) {
  const TProduct* product = TProduct::GetProduct(false);
  const bool letterI = product && product->GetEditionLetter() == 'i';
  std::string text = LStr255(kSpaceTextList, letterI ? 22 : 10).ToStdString();
  TCartesian p, spherical;
  GetPositionInFrame(kFrameEclipticOfDate, p);
  CartesianToSpherical(p, spherical);
  LStr255 distance;
  FormatDistance(spherical.z * kMetresPerAstronomicalUnit, 3, distance, -1, true);
  ReplaceFirst(text, "<distance>", distance.ToStdString());
  ReplaceFirst(text, "<theta>", Degrees(spherical.y));
  ReplaceFirst(text, "<phi>", Degrees(spherical.x));
  // Truncated to 255 bytes to fit a Pascal string.
  if (text.size() > 255) text.resize(255);
  out.AssignBytes(text.data(), static_cast<SInt32>(text.size()));
}

// The frame rect is written only when a scene is given; the return value says whether the cockpit
// is shown.
bool TStationaryLocation::GetCockpitRects(TScene* scene, QDRect& cockpit, QDRect& frame) {
  GetCockpitBox(scene, cockpit);
  if (scene) {
    const FRect f = scene->GetViewFrameF();
    frame = QDRect(static_cast<SInt16>(f.left), static_cast<SInt16>(f.top),
                   static_cast<SInt16>(f.right), static_cast<SInt16>(f.bottom));
  }
  return fCockpitShown;
}

// With an atom array only atom 7000 is added. Otherwise the info handler's template is filled; the
// position is scaled to metres before the spherical conversion, so spherical.z is already in
// metres here.
void TStationaryLocation::AddToInfoLayer(TInfoLayer* layer, TArray<TInfoAtom*>* atoms) {
  if (atoms) {
    AddInfoAtom(7000, fSituation, *atoms);
    return;
  }
  if (!layer || !layer->GetInfoHandler()) return;
  std::string text = layer->GetInfoHandler()->fSpacePositionTemplate.ToStdString();
  if (text.empty()) return;
  TCartesian p, spherical;
  GetPositionInFrame(kFrameEclipticOfDate, p);
  p.Scale(kMetresPerAstronomicalUnit);
  CartesianToSpherical(p, spherical);
  auto distance = [](double metres) {
    LStr255 value;
    FormatDistance(metres, 5, value, -1, true);
    return value.ToStdString();
  };
  auto angle = [](double radians) {
    LStr255 value;
    FormatAngleDMS(radians, value, 5, false);
    return value.ToStdString();
  };
  ReplaceFirst(text, "@x", distance(p.x));
  ReplaceFirst(text, "@y", distance(p.y));
  ReplaceFirst(text, "@z", distance(p.z));
  ReplaceFirst(text, "@r", distance(spherical.z));
  ReplaceFirst(text, "@t", angle(spherical.y));
  ReplaceFirst(text, "@p", angle(spherical.x));
  // Truncated to 255 bytes before building the Pascal string.
  if (text.size() > 255) text.resize(255);
  layer->AddLine(LStr255(text.c_str()));
}

// Registers the class under 'StLo' so the registrar can create it from that id.
void RegisterStationaryLocationClass() {
  RegisterClass<TStationaryLocation>(TStationaryLocation::kClassID);
}
