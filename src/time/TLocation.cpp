/*
 * Implements the shared behaviour of every location kind: reference counting, the follower
 * registry linking locations to the panes that follow them, and the lazy update of position and
 * orientation through the situation's localizer. Reads mark the location changed and Update
 * recomputes only when marked and attached to a situation. The name is stored in one of two stream
 * layouts chosen by version. Info atoms give the panel the name and the ecliptic-of-date position
 * in metres. AnimateElevation flies the observer to an elevation frame by frame while turning the
 * gaze.
 */
#include "time/TLocation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LStream.h"
#include "graphics/TOpenGLTexture.h"
#include "layers/TSituation.h"
#include "layers/UStandardFolders.h"
#include "planets/TSolarSystemBodies.h"
#include "platform/win32/WinKeyboard.h"
#include "scene/TLocalizer.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"
#include "selection/TInfoAtom.h"
#include "utilities/CivilDateTime.h"
#include "time/TTime.h"
#include "utilities/TValueList.h"
#include "utilities/UAngles.h"
#include "utilities/UFormatAngles.h"
#include "utilities/UFormatQuantities.h"

namespace {

// Value-list keys in kLocationKeyList, the 32-byte name field of the older stream layout, and the
// string list of atom labels.
constexpr SInt16 kNameKey = 5;
constexpr SInt16 kDescriptionKey = 26;
constexpr SInt32 kNameFieldBytes = 32;
constexpr SInt16 kAtomLabelList = 10172;

// Reads the name as a stream of the given version holds it.
void ReadName(LStream& stream, SInt32 version, LStr255& name) {
  // From the counted-name version on, the name is a counted string. Before it, the name fills a
  // fixed 32-byte field.
  if (version >= kLocationCountedNameVersion) {
    stream.ReadPString(name);
    return;
  }
  char field[kNameFieldBytes];
  stream.ReadOrThrow(field, kNameFieldBytes);
  // strnlen stops at the first zero byte, or at 32 when the field holds none, so an unterminated
  // field reads at most 32 bytes.
  name.AssignBytes(field, static_cast<SInt32>(strnlen(field, kNameFieldBytes)));
}

// The version of the stream being read, kept by the document reader.
SInt32 ReaderVersion() {
  return GetDocumentReadVersion();
}

}  // namespace

void TRetainReleaseMixin::Release() {
  // A count of 1 means this is the last holder. For example, after two Retain calls the count is
  // 3, and the third Release deletes the object.
  if (fCount == 1)
    delete this;
  else
    --fCount;
}

TLocation::TLocation() = default;

// The copy gets its own broadcaster, listener and a count of 1. Followers and the situation are
// not copied. MarkChanged makes the copy recompute on its first read.
TLocation::TLocation(const TLocation& other)
    : LBroadcaster(),
      LListener(),
      TRetainReleaseMixin(),
      fName(other.fName),
      fKind(other.fKind),
      fChanged(other.fChanged),
      fPosition(other.fPosition),
      fTimeZoneSeconds(other.fTimeZoneSeconds),
      fOrientation(other.fOrientation) {
  MarkChanged();
}

TLocation::TLocation(LStream* stream) {
  if (stream) ReadName(*stream, ReaderVersion(), fName);
}

TLocation::~TLocation() {
  TLocationAssociationMixin* follower = nullptr;
  // Each pass takes the first follower and clears its location, which normally removes it through
  // RemoveFollower. If an override leaves the count unchanged, it is removed here so the loop
  // still ends.
  while (fFollowers.GetCount() > 0) {
    const SInt32 before = fFollowers.GetCount();
    fFollowers.GetItemAt(1, follower);
    follower->SetLocation(nullptr);
    if (fFollowers.GetCount() == before) fFollowers.Remove(follower);
  }
  Broadcast(TLocationMessage(kMsgLocationDestroyed, this));
}

TLocationAssociationMixin::~TLocationAssociationMixin() {
  if (fFollowedLocation) fFollowedLocation->RemoveFollower(this);
}

void TLocationAssociationMixin::SetLocation(TLocation* location) {
  // Returning early for the same location keeps the follower from being removed and appended
  // again.
  if (location == fFollowedLocation) return;
  if (fFollowedLocation) fFollowedLocation->RemoveFollower(this);
  fFollowedLocation = location;
  if (location) location->AddFollower(this);
}

void TLocation::AddFollower(TLocationAssociationMixin* follower) {
  // IndexOf returns 0 for a follower that is absent (indices start at 1), so the same follower is
  // never listed twice and null is ignored.
  if (follower && fFollowers.IndexOf(follower) == 0) fFollowers.Append(follower);
}

void TLocation::RemoveFollower(TLocationAssociationMixin* follower) {
  fFollowers.Remove(follower);
}

void TLocation::SetName(const LString& name) {
  // CharAt(1) is the first character, and the string is copied without its length byte.
  fName.AssignBytes(name.CharAt(1), name.GetLength());
}

void TLocation::SetTimeZoneSeconds(SInt32 seconds) {
  if (seconds == fTimeZoneSeconds) return;
  fTimeZoneSeconds = seconds;
  Broadcast(TLocationMessage(kMsgLocationTimeZoneChanged, this));
}

void TLocation::Update() {
  // Nothing is computed while the location is unchanged or detached. The orientation is computed
  // both before and after the position, and the localizer is marked changed around each step.
  // Clearing the flag last keeps the next read from recomputing.
  if (!fChanged || !fSituation) return;
  const TLocalizer& localizer = TLocalizer::ForSituation(fSituation);
  localizer.MarkChanged();
  UpdateOrientation();
  ComputePosition(fPosition);
  localizer.MarkChanged();
  UpdateOrientation();
  localizer.MarkChanged();
  ClearChanged();
}

void TLocation::GetPositionInFrame(SInt32 frameType, TCartesian& out) {
  Update();
  // Positions are held in J2000, and without a situation there is no localizer to convert them.
  if (frameType == kFrameJ2000 || !fSituation) {
    out = fPosition;
    return;
  }
  TLocalizer::ForSituation(fSituation).Convert(kFrameJ2000, frameType, fPosition, out);
}

void TLocation::SetPosition(SInt32 frameType, const TCartesian& position) {
  // The position is converted to J2000 for storage. Observers get 9600 before the location is
  // marked changed.
  if (frameType == kFrameJ2000 || !fSituation)
    fPosition = position;
  else
    TLocalizer::ForSituation(fSituation).Convert(frameType, kFrameJ2000, position, fPosition);
  Broadcast(TMessage(kMsgLocationPositionSet));
  MarkChanged();
}

void TLocation::GetOrientationMatrix(TMatrix3& out) {
  Update();
  out = fOrientation;
}

double TLocation::GetDistanceFromOrigin() {
  Update();
  return fDistance;
}

void TLocation::OnMessage(const TMessage& message) {
  // Each of these messages only marks the location; the next read through Update recomputes it.
  switch (message.GetMessageNumber()) {
    case kMsgLocationReplaced:
    case kMsgLocationPositionSet:
    case kMsgLocationPlaceChanged:
    case kMsgLocationElevationChanged:
    case kMsgTimeChanged:
      MarkChanged();
      break;
    default:
      break;
  }
}

void TLocation::SetSituation(TSituation* situation) {
  // Leaves the old situation. If that situation still holds this location, it is detached from it.
  // The location is marked changed because conversions depend on the situation.
  TSituation* old = fSituation;
  if (old) {
    old->Unsubscribe(this);
    if (old->GetLocation() == this) old->SetLocation(nullptr, false, false);
  }
  fSituation = situation;
  MarkChanged();
  if (fSituation) fSituation->Subscribe(this);
}

void TLocation::ReadFromValueList(const TValueList& list) {
  LStr255 name;
  if (list.GetStringAt(kLocationKeyList, kNameKey, name)) SetName(name);
}

void TLocation::WriteToValueList(TValueList& list) {
  list.SetStringAt(kLocationKeyList, kNameKey, fName, false);
  LStr255 description;
  // The description comes from GetName, which kinds may override, while the name key keeps the
  // stored name.
  GetName(description, false);
  list.SetStringAt(kLocationKeyList, kDescriptionKey, description, false);
}

void TLocation::ReadFromStream(LStream& stream) {
  LStr255 name;
  ReadName(stream, ReaderVersion(), name);
  fName = name;
  MarkChanged();
}

void TLocation::WriteToStream(LStream& stream, SInt32 version) {
  WriteBaseToStream(stream, version);
}

// Writes the class id, then the name. The older layout keeps at most 31 bytes in a zero-filled
// field, so the field always ends in a zero. For example, a 40-byte name is written as its first
// 31 bytes plus a zero.
void TLocation::WriteBaseToStream(LStream& stream, SInt32 version) const {
  stream.WriteUInt32(GetClassID());
  if (version >= kLocationCountedNameVersion) {
    stream.WritePString(fName);
    return;
  }
  char field[kNameFieldBytes] = {};
  const SInt32 length = std::min<SInt32>(fName.GetLength(), kNameFieldBytes - 1);
  std::memcpy(field, fName.CharAt(1), static_cast<size_t>(length));
  stream.WriteOrThrow(field, kNameFieldBytes);
}

void TLocation::GetName(LString& out, bool) {
  out.AssignBytes(fName.CharAt(1), fName.GetLength());
}

void TLocation::GetSkyColours(QDColour& zenith, QDColour& horizon, SInt16& level, double*,
                              double*) {
  zenith = QDColour{0, 0, 0};
  horizon = QDColour{0, 0, 0};
  level = 32767;
}

TOpenGLTexture* TLocation::GetLocationImage() {
  // One texture is shared by all locations and created once. If the file is not found, the empty
  // texture stays and no further load is tried.
  static TOpenGLTexture* image = nullptr;
  if (!image) {
    image = new TOpenGLTexture;
    LFile file;
    if (LocateFileInStandardFolder(1, LStr255(SInt16(5001), SInt16(1)),
                                   LStr255(SInt16(10005), SInt16(2)), file, false) == 0)
      image->LoadFromFile(file, false);
  }
  return image;
}

void TLocation::AddInfoAtoms(TSituation* situation, TArray<TInfoAtom*>& atoms) {
  // Atom 7000 (the name) is always added. The six position atoms are added only when the product
  // offers advanced info.
  AddInfoAtom(7000, situation, atoms);
  const TProduct* product = TProduct::GetProduct(true);
  if (!product || !product->HasAdvancedInfo()) return;
  for (SInt32 id : {7100, 7110, 7120, 7200, 7210, 7220}) AddInfoAtom(id, situation, atoms);
}

void TLocation::AddInfoAtom(SInt32 atomID, TSituation*, TArray<TInfoAtom*>& atoms) {
  SInt16 label = 0;
  // Labels from list 10172: 7000 → 1, 7100–7120 → 4–6, 7200–7220 → 7–9. Any other id adds no atom.
  switch (atomID) {
    case 7000:
      label = 1;
      break;
    case 7100:
      label = 4;
      break;
    case 7110:
      label = 5;
      break;
    case 7120:
      label = 6;
      break;
    case 7200:
      label = 7;
      break;
    case 7210:
      label = 8;
      break;
    case 7220:
      label = 9;
      break;
    default:
      return;
  }
  TInfoAtom* atom = new TLocationAtom(atomID, 9, LStr255(kAtomLabelList, label), this);
  atoms.Append(atom);
}

void TLocation::GetInfoAtomText(SInt32 atomID, LString& text) {
  if (atomID == 7000) {
    GetName(text, true);
    return;
  }
  // The position is read in the ecliptic of date and converted from AU to metres. The atoms give
  // x, y, z, distance, latitude asin(z / r) (0 at the origin) and the longitude angle of (x, y).
  // For example, p = (0, 1, 1) AU gives latitude 45°.
  if (atomID < 7100 || atomID > 7220) return;
  TCartesian p;
  GetPositionInFrame(kFrameEclipticOfDate, p);
  p.Scale(kMetresPerAstronomicalUnit);
  const double r = p.GetLength();
  switch (atomID) {
    case 7100:
      FormatDistance(p.x, 9, text, 0, true);
      break;
    case 7110:
      FormatDistance(p.y, 9, text, 0, true);
      break;
    case 7120:
      FormatDistance(p.z, 9, text, 0, true);
      break;
    case 7200:
      FormatDistance(r, 9, text, 0, true);
      break;
    case 7210:
      FormatAngleDMS(r > 0 ? std::asin(p.z / r) : 0, text, 9, false);
      break;
    case 7220:
      FormatAngleDMS(FullCircleAtan(p.y, p.x), text, 9, false);
      break;
    default:
      break;
  }
}

double TLocation::GetLocalJulianDate() const {
  // Without a situation, the date is J2000.0. The kind's time-zone offset, 0 in the base kind, is
  // then added.
  const double julianDate = fSituation ? fSituation->GetTime()->GetJulianDate() : 2451545.0;
  return julianDate + GetTimeZoneOffset();
}

void TLocation::GetLocalCivilDate(CivilDateTime& out) const {
  const double julianDate = fSituation ? fSituation->GetTime()->GetJulianDate() : 2451545.0;
  JulianDateToCivil(julianDate, out);
}

double TLocation::LocalCivilToJulianDate(const CivilDateTime& civil) const {
  return CivilToJulianDate(civil);
}

double TLocation::GetElevationStep(TScene* scene, bool rising) {
  if (!scene) return 0;
  // When below the surface, rising jumps straight to 1 m and sinking stays put. Otherwise the
  // speed is twice the elevation, bounded to 8 m/s at least, then scaled by a preference factor
  // and the frame time. For example, 100 m with factor 1 and 0.02 s frames gives 200 × 0.02 = 4 m.
  if (IsBelowSurface()) return rising ? 1 - GetElevation() : 0;
  const double e = std::clamp(GetElevation(), 1.0, kMaximumObserverDistance);
  double rate = std::clamp(2 * e, 8.0, kMaximumObserverDistance / 10);
  const TPreferences& preferences = CurrentPreferences();
  rate *= rising ? preferences.fElevationRisingFactor : -preferences.fElevationSinkingFactor;
  double step = rate * scene->GetFrameSeconds();
  // Shift quadruples the step; otherwise Control quarters it. Any step smaller than 1 cm is raised
  // to 1 cm in its direction.
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000)
    step *= 4;
  else if (GetAsyncKeyState(VK_CONTROL) & 0x8000)
    step /= 4;
  if (std::fabs(step) < 0.01) step = rising ? 0.01 : -0.01;
  return step;
}

void TLocation::AnimateElevation(TScene* scene, double target) {
  if (!scene) return;
  // The target is at least 1 m. Nothing is animated when the start is within 10% of the target;
  // for example, 95 m to 100 m gives |1 − 0.95| = 0.05.
  target = std::max(target, 1.0);
  const double start = GetElevation();
  if (std::fabs(1 - start / target) < 0.1) return;
  const bool rising = start < target;
  if (!scene->BeginLiveDrawing()) return;
  TDynamicPlanet* planet = GetPlanet();
  const double radius = planet ? planet->GetScaledRadius() * kMetresPerAstronomicalUnit : 0;
  TProjector* projector = scene->GetProjector();
  TCartesian spherical;
  projector->GetLocalGaze(spherical);
  double longitude = spherical.x, latitude = spherical.y;
  // The longitude moves towards the nearer end of 0 to 2π: down below π and up from π on.
  const double s = longitude < M_PI ? -1 : 1;
  SInt16 code = 0;
  for (;;) {
    const double e = GetElevation();
    // The loop ends once the elevation reaches or passes the target, or when PollAnimationKeys
    // answers a nonzero code.
    if (rising ? target <= e : target >= e) break;
    const double next = e + GetElevationStep(scene, rising);
    SetElevation(next, true);
    scene->DrawFrameNow();
    code = PollAnimationKeys();
    if (code != 0) break;
    const double q = next / target;
    // dip is the angle to the planet's limb from height next, asin(R / (next + R)) − π/2, or
    // straight down without a radius. The gaze latitude sinks towards it faster as next approaches
    // the target.
    const double dip = radius > 0 ? std::asin(radius / (next + radius)) - M_PI / 2 : -M_PI / 2;
    const double d = std::fabs(latitude - dip);
    latitude = std::clamp(latitude - d * (0.01 + q), dip, M_PI / 2);
    const double t = M_PI - std::fabs(longitude - M_PI);
    longitude = std::clamp(longitude + s * t * (0.001 + q), 0.0, 2 * M_PI);
    projector->SetGazeDirection(kFrameLocal, TCartesian(longitude, latitude, 1), false);
  }
  // Code 2 places the observer at the target at once and resets the gaze longitude to 0, keeping
  // its latitude.
  if (code == 2) {
    SetElevation(target, true);
    scene->DrawFrameNow();
    projector->GetLocalGaze(spherical);
    projector->SetGazeDirection(kFrameLocal, TCartesian(0, spherical.y, 1), false);
  }
  // Pairs with BeginLiveDrawing and is reached after a key break as well.
  scene->EndLiveDrawing();
}
