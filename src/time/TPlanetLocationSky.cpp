// The sky of a planet location: daylight colours and level, the horizon dip and the scenery.
#include <algorithm>
#include <cmath>

#include "application/TProduct.h"
#include "graphics/TOpenGLTexture.h"
#include "layers/TSituation.h"
#include "layers/UStandardFolders.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TLocalizer.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"
#include "skylayers/UDaylightSwitch.h"
#include "time/TPlanetLocation.h"
#include "utilities/UAngles.h"

namespace {

constexpr double kEclipseDarkening = 0.85;
constexpr SInt16 kSceneryList = 10068;

UInt16 Channel(double value) {
  // Clamping before the cast keeps out-of-range values from wrapping.
  return static_cast<UInt16>(std::clamp(value, 0.0, 65535.0));
}

void Night(QDColour& zenith, QDColour& horizon, SInt16& level) {
  zenith = QDColour{0, 0, 0};
  horizon = QDColour{0, 0, 0};
  level = 32767;
}

}  // namespace

bool TPlanetLocation::HasAtmosphere() const {
  // Body index 6 counts as having an atmosphere whatever its static record says.
  if (IsOnEarth() || fPlanetIndex == 6) return true;
  const TStaticPlanet* body = GetStaticPlanet();
  return body && body->HasAtmosphere();
}

void TPlanetLocation::GetSkyColours(QDColour& zenith, QDColour& horizon, SInt16& level,
                                    double* eclipse, double* atmosphereOut) {
  // fEclipsed is reset on each call and set again only when body 5 reports an eclipse magnitude.
  fEclipsed = false;
  if (eclipse) *eclipse = 0;
  if (atmosphereOut) *atmosphereOut = 1;
  const TStaticPlanet* body = GetStaticPlanet();
  const bool otherAtmosphere = fPlanetIndex == 6 || (body && body->HasAtmosphere());
  // Black sky when there is no situation, no atmosphere or the observer is below the surface.
  if (!fSituation || (!IsOnEarth() && !otherAtmosphere) || IsBelowSurface()) {
    Night(zenith, horizon, level);
    return;
  }
  QDColour sky;
  double low, high;
  if (IsOnEarth()) {
    sky = QDColour{0x9999, 0xCCCC, 0xFFFF};
    low = 5000;
    high = 40000;
  } else {
    sky = QDColour{0xFFFF, 0xCCCC, 0x9999};
    const double radiusKm = (body ? body->GetRadius() : 0) * kMetresPerAstronomicalUnit / 1000;
    low = 0.9 * radiusKm;
    high = 10 * radiusKm;
  }
  // The atmosphere fades from 1 at low to 0 at high elevation. On the Earth that is 5000 m to
  // 40000 m.
  const double atmosphere = 1 - LinearStep(low, high, fElevation);
  if (atmosphereOut) *atmosphereOut = atmosphere;
  double daylightSwitch = 1;
  bool visible = true;
  FindDaylightSwitch(fSituation, daylightSwitch, visible);
  // The Sun's altitude in the local frame.
  double h = -90;
  if (TDynamicPlanet* sun = fSituation->FindDynamicPlanet(1)) {
    TCartesian apparent, local, spherical;
    sun->GetApparentPosition(apparent);
    TLocalizer::ForSituation(fSituation)
        .Convert(kFrameEquatorialOfDate, kFrameLocal, apparent, local);
    CartesianToSpherical(local, spherical);
    // Radians to degrees. h stays -90 when there is no body 1.
    h = spherical.y * 57.29577951308232;
  }
  TLocation* observer = fSituation->GetLocation();
  // The eclipse dimming is applied only when the situation's observer is on the Earth, whatever
  // this location is.
  if (observer && observer->IsOnEarth()) {
    double m = 0;
    if (TDynamicPlanet* moon = fSituation->FindDynamicPlanet(5)) {
      TCartesian position;
      GetPositionInFrame(kFrameEquatorialOfDate, position);
      if (moon->GetSolarEclipseMagnitude(m, position)) fEclipsed = true;
    }
    const double clipped = std::min(h, 15.0);
    h = clipped - m * kEclipseDarkening * (clipped + 18);
    if (eclipse) *eclipse = m;
  }
  // Full daylight comes at 15° of solar altitude and none at -18°. For example, h = -1.5 gives
  // 16.5 / 33 = 0.5.
  const double daylight = LinearStep(-18, 15, h) * daylightSwitch;
  const double d = daylight * atmosphere;
  if (d <= 0) {
    Night(zenith, horizon, level);
    return;
  }
  // Level runs from -300 at d = 1 to 200 at d = 0.5.
  level = static_cast<SInt16>((1 - d) * 1000 - 300);
  // Each channel drops by (1 - d) times the brightest channel, floored at 0.
  const double e = (1 - d) * std::max({sky.red, sky.green, sky.blue});
  auto darken = [e](UInt16 c) { return static_cast<UInt16>(c >= e ? c - e : 0); };
  zenith = QDColour{darken(sky.red), darken(sky.green), darken(sky.blue)};
  horizon = zenith;
  if (daylight > 0) {
    // Red rises where the atmosphere outweighs the daylight. The horizon channels are then scaled
    // by daylight squared.
    const double r = std::clamp(zenith.red + (atmosphere - daylight) * 100000, 0.0, 65535.0);
    // Mixed with the night colour (black) by 1 - daylight.
    horizon =
        QDColour{Channel(daylight * r * daylight), Channel(daylight * horizon.green * daylight),
                 Channel(daylight * horizon.blue * daylight)};
  }
  if (h >= 0 && h < 15 && level == -300) level = -150;
}

bool TPlanetLocation::IsSunEclipsedInDaylight() const {
  if (!fSituation) return false;
  double level = 0;
  bool visible = false;
  // Depends on the eclipse state left by the last GetSkyColours, which MarkChanged clears.
  return FindDaylightSwitch(fSituation, level, visible) && visible && fEclipsed;
}

TOpenGLTexture* TPlanetLocation::GetLocationImage() {
  if (!IsOnEarth() || fElevation > 30000) return TLocation::GetLocationImage();
  // One texture shared by all instances and loaded on first use. If the file is not found, the
  // empty texture is kept and the lookup is not retried.
  static TOpenGLTexture* image = nullptr;
  if (!image) {
    image = new TOpenGLTexture;
    LFile file;
    if (LocateFileInStandardFolder(1, LStr255(SInt16(5001), SInt16(1)),
                                   LStr255(SInt16(10005), SInt16(1)), file, false) == 0)
      image->LoadFromFile(file, false);
  }
  return image;
}

double TPlanetLocation::GetHorizonAltitude(TScene* scene) {
  constexpr double kNone = -M_PI / 2;
  // -90° means no horizon to draw.
  if (!fSituation || !fBody || !scene) return kNone;
  const THorizonOptions* options = FindHorizonOptions(fSituation);
  if (!options || !options->horizonOn) return kNone;
  const TProduct* product = TProduct::GetProduct(true);
  if (product && product->UsesDomeProjection() && !options->horizonOn && !options->domeHorizonOn)
    return kNone;
  if (IsBelowSurface() || !scene->GetProjector()->IsHorizonLocked()) return kNone;
  if (options->drawMode != 1 && !scene->IsHorizonShown()) return kNone;
  const TStaticPlanet* body = GetStaticPlanet();
  if (body && (body->GetBodyClass() == 4 || body->GetBodyClass() == 8)) return kNone;
  const double radius = fBody->GetScaledRadius();
  if (radius < 5 * 6.68458712405579e-09 || fElevation < 0) return kNone;
  const double h = fElevation / kMetresPerAstronomicalUnit;
  const double ratio = h / radius;
  if (ratio >= 5) return kNone;
  // On the Earth's radius, h = R gives asin(1/7) ≈ 8.2°. This angle fades linearly to nothing as
  // h/R nears 5, so here it is 8.2° × 0.8 ≈ 6.6° and the result is about -83.4°.
  double a = std::asin(std::clamp(radius / (radius + 6 * h), 0.0, 1.0));
  if (ratio > 0) a *= 1 - ratio / 5;
  double result = a - M_PI / 2;
  // No panorama here: its lower edge is 0.
  const double f = 0;
  const FRect frame = scene->GetViewFrameF();
  const double scale = scene->GetProjector()->GetScale();
  const double half = scale > 0 ? (frame.bottom - frame.top) / 2 / scale : 0;
  // v is half the view height, in projection angle, less the result. It lifts the horizon by up to
  // 0.5 rad, and the lift fades out as the observer rises toward 4000 m.
  double v = f - (result - half);
  TLocation* observer = fSituation->GetLocation();
  const double k =
      std::clamp((4000 - (observer ? observer->GetElevation() : fElevation)) / 4000, 0.0, 1.0);
  v = std::clamp(v * k, 0.0, 0.5);
  result += v;
  return std::clamp(result, -M_PI / 2, M_PI / 4);
}

void TPlanetLocation::SetHorizonFile(const std::string& name) {
  fHorizonFile = nullptr;
  if (!HasSceneryList()) return;
  const std::string defaultName = LStr255(kSceneryList, 3).ToStdString();
  // An empty name goes straight to the default scenery. A named file that is missing falls back to
  // the body's own scenery first.
  if (!name.empty()) {
    fHorizonFile = FindSceneryFile(name);
    const TStaticPlanet* body = GetStaticPlanet();
    if (!fHorizonFile && body) fHorizonFile = FindSceneryFile(body->GetName());
  }
  if (!fHorizonFile) fHorizonFile = FindSceneryFile(defaultName);
}

void TPlanetLocation::SetDefaultHorizonFile() {
  fHorizonFile = nullptr;
  if (!HasSceneryList()) return;
  const TStaticPlanet* body = GetStaticPlanet();
  // The body's own scenery is tried before the default entry of list 10068.
  if (body) fHorizonFile = FindSceneryFile(body->GetName());
  if (!fHorizonFile) fHorizonFile = FindSceneryFile(LStr255(kSceneryList, 3).ToStdString());
}

const TSceneryFile* TPlanetLocation::GetSceneryFile(bool& isDefault) const {
  isDefault = false;
  if (!fHorizonFile) return nullptr;
  // Default is judged by name, so a body scenery that happens to have the default name also
  // counts.
  isDefault = fHorizonFile->name == LStr255(kSceneryList, 3).ToStdString();
  return fHorizonFile;
}
