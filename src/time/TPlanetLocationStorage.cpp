// The saved forms of a planet location: value-list keys of list 10089 and the stream record.
#include <cmath>

#include "application/TOrvaneDoc.h"
#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "planets/TSolarSystemBodies.h"
#include "time/TPlanetLocation.h"
#include "utilities/TValueList.h"

namespace {

// Keys of the location list L; kPlanetKindWord and kDefaultCountryWord are items of that same list
// read as texts rather than keys, and the gaps in the numbering are keys this file neither reads
// nor writes.
enum : SInt16 {
  kKindKey = 1,
  kPlanetKindWord = 4,
  kBodyNameKey = 9,
  kElevationKey = 10,
  kLatitudeKey = 11,
  kLongitudeKey = 12,
  kTimeZoneKey = 13,
  kDaylightKey = 14,
  kAboveSurfaceKey = 15,
  kHorizonKey = 17,
  kViewModeKey = 18,
  kCountryKey = 20,
  kPlaceNameKey = 21,
  kPostalCodeKey = 22,
  kDefaultCountryWord = 23,
  kPlaceExtraKey = 29,
  kBodyClassKey = 30,
};
constexpr SInt16 L = kLocationKeyList;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Versions up to this one store the body index in one byte and no reserved word.
constexpr SInt32 kShortIndexVersion = 2;

// Raises eofErr before any read when fewer than count bytes remain, so a short record fails as a
// whole instead of part-way.
void Need(const LStream& stream, SInt32 count) {
  if (stream.BytesLeft() < count) RaiseError(eofErr);
}

}  // namespace

// A list with no kind entry counts as a match; otherwise the stored kind must equal the text
// kPlanetKindWord of list L.
bool TPlanetLocation::MatchesStoredKind(const TValueList& list) const {
  std::string kind;
  if (!list.GetStdStringAt(L, kKindKey, kind)) return true;
  return kind == LStr255(L, kPlanetKindWord).ToStdString();
}

// Writes the base entries first, then the planet ones; latitude and longitude are stored in
// degrees (a y of 0.5 radian becomes about 28.65) and ReadFromValueList turns them back into
// radians.
void TPlanetLocation::WriteToValueList(TValueList& list) {
  TLocation::WriteToValueList(list);
  list.SetStringAt(L, kKindKey, LStr255(L, kPlanetKindWord), false);
  const TStaticPlanet* body = GetStaticPlanet();
  list.SetStdStringAt(L, kBodyNameKey, body ? body->GetName() : std::string(), false);
  list.SetDoubleAt(L, kElevationKey, fElevation, true, 18, false);
  // Name and class are both written so reading can tell apart bodies sharing a name; with no body
  // the name is empty and the class 0.
  list.SetLongAt(L, kBodyClassKey, body ? body->GetBodyClass() : 0, false);
  // Both the above-surface flag and the view mode are written; ReadFromValueList prefers the mode
  // and uses the flag only when the mode key is absent.
  list.SetBoolAt(L, kAboveSurfaceKey, fViewMode != kOnSurface, false);
  list.SetLongAt(L, kViewModeKey, fViewMode, false);
  list.SetDoubleAt(L, kLatitudeKey, fSurfaceCoordinates.y * kDegreesPerRadian, true, 18, false);
  list.SetDoubleAt(L, kLongitudeKey, fSurfaceCoordinates.x * kDegreesPerRadian, true, 18, false);
  list.SetLongAt(L, kTimeZoneKey, fTimeZoneSeconds, false);
  list.SetBoolAt(L, kDaylightKey, fDaylightSaving, false);
  list.SetStdStringAt(L, kHorizonKey, fHorizonFile ? fHorizonFile->name : std::string(), false);
  list.SetStdStringAt(L, kPlaceExtraKey, fPlaceExtra, false);
}

void TPlanetLocation::ReadFromValueList(const TValueList& list) {
  TLocation::ReadFromValueList(list);
  std::string bodyName;
  // Without a body name the index keeps its current value, and so does a name that matches no body
  // with or without its class.
  if (list.GetStdStringAt(L, kBodyNameKey, bodyName)) {
    const TSolarSystemTree& tree = TSolarSystemTree::Get();
    SInt32 bodyClass = 0;
    const TStaticPlanet* body = list.GetLongAt(L, kBodyClassKey, bodyClass)
                                    ? tree.FindBodyByNameAndClass(bodyName, bodyClass)
                                    : tree.FindBodyByName(bodyName);
    // A class that matches no body of this name falls back to a lookup by name alone.
    if (!body) body = tree.FindBodyByName(bodyName);
    if (body) fPlanetIndex = body->GetBodyNumber();
  }
  // Runs whether or not the list named a body, so the index in force is applied before the
  // position lookups below.
  SetPlanetIndex(fPlanetIndex);
  double elevation = 0;
  // A missing or non-finite elevation leaves the current one in place.
  if (list.GetDoubleAt(L, kElevationKey, elevation) && std::isfinite(elevation))
    StoreElevation(elevation, false);
  double latitude = 0, longitude = 0;
  const bool hasLatitude = list.GetDoubleAt(L, kLatitudeKey, latitude) && std::isfinite(latitude);
  const bool hasLongitude =
      list.GetDoubleAt(L, kLongitudeKey, longitude) && std::isfinite(longitude);
  // Stored coordinates are used only when both are present and finite; otherwise the position is
  // looked up from a place name or postal code.
  if (hasLatitude && hasLongitude) {
    latitude *= kRadiansPerDegree;
    longitude *= kRadiansPerDegree;
    SInt32 zone = 0;
    const bool hasZone = list.GetLongAt(L, kTimeZoneKey, zone);
    // The stored zone goes into fTimeZoneSeconds before SetLongitude, whose second argument is
    // false exactly when such a zone was read.
    if (hasZone) fTimeZoneSeconds = zone;
    SetLatitude(latitude, true, true);
    SetLongitude(longitude, !hasZone, true, true);
  } else {
    std::string country, placeName, postalCode;
    // Without a country key the lookups use the text kDefaultCountryWord; a place name wins over a
    // postal code, which is tried only when no place-name key exists.
    if (!list.GetStdStringAt(L, kCountryKey, country))
      country = LStr255(L, kDefaultCountryWord).ToStdString();
    bool found = false;
    if (list.GetStdStringAt(L, kPlaceNameKey, placeName)) {
      // The city lookup needs fBody and its static planet; without them found stays false and the
      // position is left as it was.
      if (fBody && fBody->GetStaticPlanet())
        found = fBody->GetStaticPlanet()->FindCityPosition(placeName, country, latitude, longitude);
    } else if (list.GetStdStringAt(L, kPostalCodeKey, postalCode)) {
      std::string name;
      // The name the postal lookup answers is discarded.
      found = FindPostalCodePosition(postalCode, country, latitude, longitude, name);
    }
    if (found) {
      SetLatitude(latitude, true, true);
      SetLongitude(longitude, true, true, true);
    }
  }
  bool daylight = false;
  if (list.GetBoolAt(L, kDaylightKey, daylight)) fDaylightSaving = daylight;
  // Daylight saving survives only for planet index 4; any other index clears it even when the list
  // stored true.
  if (fPlanetIndex != 4) fDaylightSaving = false;
  SInt32 mode = 0;
  bool above = false;
  // The view-mode key wins; the above-surface flag is consulted only without it, and only a true
  // flag changes the mode.
  if (list.GetLongAt(L, kViewModeKey, mode)) {
    fViewMode = mode;
    SetViewMode(fViewMode, nullptr);
  } else if (list.GetBoolAt(L, kAboveSurfaceKey, above) && above) {
    SetViewMode(kAboveFixedInSpace, nullptr);
  }
  std::string horizon;
  // A list without a horizon key gets the default horizon rather than keeping the current one.
  if (list.GetStdStringAt(L, kHorizonKey, horizon))
    SetHorizonFile(horizon);
  else
    SetDefaultHorizonFile();
  std::string extra;
  if (list.GetStdStringAt(L, kPlaceExtraKey, extra)) SetPlaceExtra(extra);
  MarkChanged();
}

// Record after the base: planet index (1 byte up to kShortIndexVersion, else 4), elevation,
// latitude and longitude as doubles in radians, zone in 4 bytes, a zero reserved word after
// kShortIndexVersion, daylight byte, view-mode byte, then the horizon name as a counted string
// from kLocationCountedNameVersion.
void TPlanetLocation::WriteToStream(LStream& stream, SInt32 version) {
  WriteBaseToStream(stream, version);
  // The short layout keeps only the low byte of the index.
  if (version <= kShortIndexVersion)
    stream.WriteUInt8(static_cast<UInt8>(fPlanetIndex));
  else
    stream.WriteInt32(fPlanetIndex);
  stream.WriteDouble(fElevation);
  stream.WriteDouble(fSurfaceCoordinates.y);
  stream.WriteDouble(fSurfaceCoordinates.x);
  // The zone is written as its unsigned bit pattern; ReadRecordFields casts it back, so negative
  // zones round-trip.
  stream.WriteUInt32(static_cast<UInt32>(fTimeZoneSeconds));
  // The reserved word and the horizon name only in the layouts that hold them.
  if (version > kShortIndexVersion) stream.WriteInt32(0);
  stream.WriteUInt8(fDaylightSaving ? 1 : 0);
  stream.WriteInt8(static_cast<SInt8>(fViewMode));
  if (version >= kLocationCountedNameVersion) {
    LStr255 horizon(fHorizonFile ? fHorizonFile->name.c_str() : "");
    stream.WritePString(horizon);
  }
}

void TPlanetLocation::ReadRecordFields(LStream& stream, SInt32 version) {
  // Everything is read into locals and assigned only after the finiteness check, so a record with
  // a non-finite double raises without touching the object.
  const bool shortIndex = version <= kShortIndexVersion;
  // Fixed bytes before the horizon name: index, three doubles (24), zone (4), reserved word,
  // daylight and mode (2); 31 in the short layout, 38 in the long one.
  Need(stream, (shortIndex ? 1 : 4) + 24 + 4 + (shortIndex ? 0 : 4) + 2);
  const SInt32 index = shortIndex ? stream.ReadUInt8() : stream.ReadInt32();
  const double elevation = stream.ReadDouble();
  const double latitude = stream.ReadDouble();
  const double longitude = stream.ReadDouble();
  const SInt32 zone = static_cast<SInt32>(stream.ReadUInt32());
  if (!shortIndex) stream.ReadInt32();
  const bool daylight = stream.ReadUInt8() != 0;
  const SInt8 mode = stream.ReadInt8();
  if (!std::isfinite(elevation) || !std::isfinite(latitude) || !std::isfinite(longitude))
    RaiseError('asrt');
  fPlanetIndex = index;
  fElevation = elevation;
  fSurfaceCoordinates.y = latitude;
  fSurfaceCoordinates.x = longitude;
  fTimeZoneSeconds = zone;
  fDaylightSaving = daylight && index == 4;
  StoreViewMode(mode);
}

// The base record precedes this one and the horizon name follows it, so the three reads must stay
// in this order; unlike the stream constructor, this path ends by broadcasting place and elevation
// changes.
void TPlanetLocation::ReadFromStream(LStream& stream) {
  const SInt32 version = GetDocumentReadVersion();
  TLocation::ReadFromStream(stream);
  ReadRecordFields(stream, version);
  SetPlanetIndex(fPlanetIndex);
  StoreElevation(fElevation, false);
  if (version < kLocationCountedNameVersion) {
    SetDefaultHorizonFile();
  } else {
    LStr255 horizon;
    stream.ReadPString(horizon);
    SetHorizonFile(horizon.ToStdString());
  }
  MarkChanged();
  SetViewMode(fViewMode, nullptr);
  Broadcast(TLocationMessage(kMsgLocationPlaceChanged, this));
  Broadcast(TLocationMessage(kMsgLocationElevationChanged, this));
}

// Reads the same record after the base constructor has consumed the base part, but sets the
// situation and resets the nearest place instead of broadcasting; InitialiseFields runs first so
// fields hold defaults if a null stream raises.
TPlanetLocation::TPlanetLocation(LStream* stream) : TLocation(stream) {
  InitialiseFields();
  if (!stream) RaiseError('nilP');
  const SInt32 version = GetDocumentReadVersion();
  ReadRecordFields(*stream, version);
  SetSituation(fSituation);
  SetPlanetIndex(fPlanetIndex);
  if (version < kLocationCountedNameVersion) {
    SetDefaultHorizonFile();
  } else {
    LStr255 horizon;
    stream->ReadPString(horizon);
    SetHorizonFile(horizon.ToStdString());
  }
  ResetNearestPlace();
  MarkChanged();
}
