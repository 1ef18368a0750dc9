/*
 * Three selections that stand for a place instead of a catalogued object: a direction held as
 * spherical coordinates in a given frame, a field of view to zoom to, and a point in space with an
 * offset. Each can be built from values, copied, or read from a saved form. The stream
 * constructors read the base fields and then their own fields in the order WriteToStream writes
 * them. Without a stream they read the numbered keys of the value-list entry being read, which
 * WriteToValueList writes. Each class keys itself by position or by field numbers, and IsSameAs
 * accepts only another object of its own class with exactly equal fields.
 */
#include "selection/TSpotSelection.h"

#include <cmath>

#include "framework/core/LStream.h"
#include "layers/TSituation.h"
#include "scene/TLocalizer.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"
#include "selection/USelectionStorage.h"
#include "time/TLocation.h"
#include "utilities/TValueList.h"

namespace {

// Radians per degree, so 90 times this is about 1.5708.
constexpr double kDegrees = M_PI / 180.0;
// Turns a position length into metres for GetDistance, which reports metres: a length of 1 gives
// this many metres.
constexpr double kMetresPerAU = 149597870660.0;

// Reads a vector item of the entry being read; the numbers present are kept.
void ReadEntryVector(SInt16 item, TCartesian& out) {
  // Without an entry list the vector is left untouched, so callers preset their default before
  // calling.
  const TValueList* list = GetSelectionEntryList();
  if (list) out.ReadFromValueList(*list, NumberedKey(item, GetSelectionEntryNumber()));
}

void ReadEntryDouble(SInt16 item, double& out) {
  const TValueList* list = GetSelectionEntryList();
  if (list) list->GetDouble(NumberedKey(item, GetSelectionEntryNumber()), out);
}

void WriteField(TValueList& list, SInt16 item, SInt32 entry, double value) {
  list.SetDouble(NumberedKey(item, entry), value, true, 18, false);
}

// Both angles given: the angles in radians; else the projector's limit field, (1, 1) without
// a scene.
void ZoomField(TScene* scene, double firstField, double secondField, double& first,
               double& second) {
  // Both angles must be positive. A zero, or the -1 that TZoomSelection stores for a negative
  // field, falls through to the projector. For example, 2 and 1 degrees give about 0.0349 and
  // 0.0175 radians.
  if (firstField > 0 && secondField > 0) {
    first = firstField * kDegrees;
    second = secondField * kDegrees;
    return;
  }
  first = second = 1;
  // The projector's bool result is discarded; only the two fields it fills matter here.
  if (scene) scene->GetProjector()->IsAtMaxFieldOfView(first, second);
}

TScene* SceneOf(TSituation* situation) {
  // A null situation yields null, so callers need to test only the scene.
  return situation ? situation->FindScene() : nullptr;
}

}  // namespace

// Spot.

TSpotSelection::TSpotSelection(const TCartesian& spherical, SInt32 frameType, double firstField,
                               double secondField)
    : TSelection(0, 0, 0),
      fSpherical(spherical),
      fFrameType(frameType),
      fFirstField(firstField),
      fSecondField(secondField) {}

TSpotSelection::TSpotSelection(const TSpotSelection& other)
    : TSelection(other),
      fSpherical(other.fSpherical),
      fFrameType(other.fFrameType),
      fFirstField(other.fFirstField),
      fSecondField(other.fSecondField) {}

// The field order here must match WriteToStream exactly, after the base fields read by
// TSelection(stream).
TSpotSelection::TSpotSelection(LStream* stream) : TSelection(stream) {
  if (stream) {
    fSpherical.x = stream->ReadDouble();
    fSpherical.y = stream->ReadDouble();
    fSpherical.z = stream->ReadDouble();
    fFrameType = static_cast<SInt32>(stream->ReadUInt32());
    fFirstField = stream->ReadDouble();
    fSecondField = stream->ReadDouble();
    fCentring = stream->ReadUInt8() != 0;
    return;
  }
  const TValueList* list = GetSelectionEntryList();
  if (!list) return;
  const SInt32 entry = GetSelectionEntryNumber();
  // (0, 0, 1) is the direction kept when the entry has no position. The saved Cartesian vector is
  // then turned back into the spherical triple.
  TCartesian v(0, 0, 1);
  ReadEntryVector(kSelKeyPosition, v);
  CartesianToSpherical(v, fSpherical);
  list->GetLong(NumberedKey(kSelKeyFrame, entry), fFrameType);
  ReadEntryDouble(kSelKeyFirstField, fFirstField);
  ReadEntryDouble(kSelKeySecondField, fSecondField);
  list->GetBool(NumberedKey(kSelKeyCentring, entry), fCentring);
}

// Base fields go first, then this class's fields in the reading order; the frame is written as its
// 32-bit pattern.
void TSpotSelection::WriteToStream(LStream& stream) const {
  TSelection::WriteToStream(stream);
  stream.WriteDouble(fSpherical.x);
  stream.WriteDouble(fSpherical.y);
  stream.WriteDouble(fSpherical.z);
  stream.WriteUInt32(static_cast<UInt32>(fFrameType));
  stream.WriteDouble(fFirstField);
  stream.WriteDouble(fSecondField);
  stream.WriteUInt8(fCentring ? 1 : 0);
}

void TSpotSelection::WriteToValueList(TValueList& list, SInt32 entry) const {
  TSelection::WriteToValueList(list, entry);
  TCartesian v;
  // The value list holds the position as a Cartesian vector, not as the spherical triple, so the
  // reading path converts it back.
  v.FromSpherical(fSpherical);
  v.WriteToValueList(list, NumberedKey(kSelKeyPosition, entry), false);
  list.SetLong(NumberedKey(kSelKeyFrame, entry), fFrameType, false);
  WriteField(list, kSelKeyFirstField, entry, fFirstField);
  WriteField(list, kSelKeySecondField, entry, fSecondField);
  list.SetBool(NumberedKey(kSelKeyCentring, entry), fCentring, false);
}

void TSpotSelection::GetZoomField(TScene* scene, double& first, double& second) {
  ZoomField(scene, fFirstField, fSecondField, first, second);
}

void TSpotSelection::GetPositionVector(TSituation* situation, TCartesian& out) {
  TCartesian v;
  v.FromSpherical(fSpherical);
  // When the stored frame is already J2000, or there is no situation to localise against, the
  // unconverted vector is returned.
  if (fFrameType == kFrameJ2000 || !situation) {
    out = v;
    return;
  }
  // Otherwise the situation's localizer converts from the stored frame to J2000.
  TLocalizer::ForSituation(situation).Convert(fFrameType, kFrameJ2000, v, out);
}

void TSpotSelection::GetPositionInFrame(TSituation* situation, SInt32 frameType, TCartesian& out) {
  // For the stored frame the spherical triple is returned as is, with no round trip through
  // Cartesian form; other frames go to the base method.
  if (frameType == fFrameType) {
    out = fSpherical;
    return;
  }
  TSelection::GetPositionInFrame(situation, frameType, out);
}

// The key comes from the Cartesian direction alone, so the frame and field angles do not change
// it.
UInt32 TSpotSelection::GetKey(TSituation*) {
  TCartesian v;
  v.FromSpherical(fSpherical);
  return PositionKey(v);
}

bool TSpotSelection::IsSameAs(const TSelection& other) const {
  // The class id is checked before the downcast. The comparison is exact, with no tolerance, and
  // fCentring takes no part in it.
  if (other.GetClassID() != kClassID) return false;
  const auto& spot = static_cast<const TSpotSelection&>(other);
  return fSpherical == spot.fSpherical && fFrameType == spot.fFrameType &&
         fFirstField == spot.fFirstField && fSecondField == spot.fSecondField;
}

// Zoom.

TZoomSelection::TZoomSelection(double firstField, double secondField)
    : TSelection(0, 0, 0),
      fFirstField(firstField < 0 ? -1 : firstField),
      fSecondField(secondField < 0 ? -1 : secondField) {}

TZoomSelection::TZoomSelection(const TZoomSelection& other)
    : TSelection(other), fFirstField(other.fFirstField), fSecondField(other.fSecondField) {}

TZoomSelection::TZoomSelection(LStream* stream) : TSelection(stream) {
  if (stream) {
    fFirstField = stream->ReadDouble();
    fSecondField = stream->ReadDouble();
    return;
  }
  ReadEntryDouble(kSelKeyFirstField, fFirstField);
  ReadEntryDouble(kSelKeySecondField, fSecondField);
}

void TZoomSelection::WriteToStream(LStream& stream) const {
  TSelection::WriteToStream(stream);
  stream.WriteDouble(fFirstField);
  stream.WriteDouble(fSecondField);
}

void TZoomSelection::WriteToValueList(TValueList& list, SInt32 entry) const {
  TSelection::WriteToValueList(list, entry);
  WriteField(list, kSelKeyFirstField, entry, fFirstField);
  WriteField(list, kSelKeySecondField, entry, fSecondField);
}

void TZoomSelection::GetZoomField(TScene* scene, double& first, double& second) {
  ZoomField(scene, fFirstField, fSecondField, first, second);
}

// A zoom has no position of its own. It reports where the scene's projector gazes in J2000, and
// leaves out untouched when there is no scene.
void TZoomSelection::GetPositionVector(TSituation* situation, TCartesian& out) {
  if (TScene* scene = SceneOf(situation)) scene->GetProjector()->GetGaze(kFrameJ2000, out);
}

UInt32 TZoomSelection::GetKey(TSituation*) {
  // Saved lists may hold any number: truncate within the 32-bit range.
  auto truncated = [](double x) -> SInt64 {
    if (!(std::fabs(x) < 2e9)) return 0;
    return static_cast<SInt64>(std::trunc(x));
  };
  // Fields 30 and 20 give 30 + 200000 = 200030. Unknown fields of -1 give -10001, which wraps when
  // cast to UInt32. A NaN, or a magnitude of 2e9 or more, counts as 0.
  return static_cast<UInt32>(truncated(fFirstField) + 10000 * truncated(fSecondField));
}

bool TZoomSelection::IsSameAs(const TSelection& other) const {
  if (other.GetClassID() != kClassID) return false;
  const auto& zoom = static_cast<const TZoomSelection&>(other);
  // Only the two fields are compared, and they must be equal exactly.
  return fFirstField == zoom.fFirstField && fSecondField == zoom.fSecondField;
}

// Point in space.

TSpotSelection3D::TSpotSelection3D(const TCartesian& position, const TCartesian& offset)
    : TSelection(0, 0, 0), fPosition(position), fOffset(offset) {}

TSpotSelection3D::TSpotSelection3D(const TSpotSelection3D& other)
    : TSelection(other), fPosition(other.fPosition), fOffset(other.fOffset) {}

// Reads six doubles, position then offset, in the order WriteToStream writes them after the base
// fields.
TSpotSelection3D::TSpotSelection3D(LStream* stream) : TSelection(stream) {
  if (stream) {
    fPosition.x = stream->ReadDouble();
    fPosition.y = stream->ReadDouble();
    fPosition.z = stream->ReadDouble();
    fOffset.x = stream->ReadDouble();
    fOffset.y = stream->ReadDouble();
    fOffset.z = stream->ReadDouble();
    return;
  }
  // An entry without an offset reads it as (0, 0, 0).
  fPosition.Set(0, 0, 1);
  ReadEntryVector(kSelKeyPosition, fPosition);
  ReadEntryVector(kSelKeyOffset, fOffset);
}

void TSpotSelection3D::WriteToStream(LStream& stream) const {
  TSelection::WriteToStream(stream);
  for (double x : {fPosition.x, fPosition.y, fPosition.z, fOffset.x, fOffset.y, fOffset.z})
    stream.WriteDouble(x);
}

void TSpotSelection3D::WriteToValueList(TValueList& list, SInt32 entry) const {
  TSelection::WriteToValueList(list, entry);
  // Both vectors are stored under numbered keys of the same entry, which the value-list
  // constructor reads back.
  fPosition.WriteToValueList(list, NumberedKey(kSelKeyPosition, entry), false);
  fOffset.WriteToValueList(list, NumberedKey(kSelKeyOffset, entry), false);
}

bool TSpotSelection3D::GetRelativePosition(TCartesian& out, TSituation* situation) {
  TCartesian observer;
  // The observer is taken from the situation's location in J2000. Without a situation or a
  // location, the subtraction uses the default-constructed observer. The result is always true.
  if (situation && situation->GetLocation())
    situation->GetLocation()->GetPositionInFrame(kFrameJ2000, observer);
  SubtractVectors(out, fPosition, observer);
  return true;
}

double TSpotSelection3D::GetDistance(TSituation* situation) {
  TCartesian relative;
  GetRelativePosition(relative, situation);
  // The relative length times metres per unit: a length of 0.5 gives about 7.48e10 metres.
  return relative.GetLength() * kMetresPerAU;
}

void TSpotSelection3D::GetPositionVector(TSituation* situation, TCartesian& out) {
  GetRelativePosition(out, situation);
  // The direction from the observer to the point, made unit length.
  out.Normalise();
}

bool TSpotSelection3D::GetOwnPosition(TCartesian& out, TSituation*) {
  // The stored position itself, not relative to the observer and without the offset.
  out = fPosition;
  return true;
}

UInt32 TSpotSelection3D::GetKey(TSituation*) {
  // Keyed by the raw position, so neither the offset nor the observer affects the key.
  return PositionKey(fPosition);
}

bool TSpotSelection3D::IsSameAs(const TSelection& other) const {
  if (other.GetClassID() != kClassID) return false;
  const auto& spot = static_cast<const TSpotSelection3D&>(other);
  // Position and offset must both match exactly.
  return fPosition == spot.fPosition && fOffset == spot.fOffset;
}

void RegisterPointSelectionClasses() {
  // Each class is registered under its own kClassID.
  RegisterSelectionClass<TSpotSelection>(TSpotSelection::kClassID);
  RegisterSelectionClass<TZoomSelection>(TZoomSelection::kClassID);
  RegisterSelectionClass<TSpotSelection3D>(TSpotSelection3D::kClassID);
}
