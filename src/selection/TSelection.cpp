/*
 * Base behaviour of selectable objects: a Pascal-string name and description buffers owned by the
 * selection, and translation of names, types and handler names through one shared translator. It
 * also places objects in the window through the scene's projector and holds the rules for picking
 * the better of two objects and for finding one by name. Most virtual slots answer unknown, false
 * or nothing here. The geometry and picking helpers build on GetPositionVector, GetMagnitude and
 * GetAngularSize.
 */
#include "selection/TSelection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/TMessage.h"
#include "guides/TConstellationDI.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptions.h"
#include "layers/TSituation.h"
#include "layers/UApplicationLHList.h"
#include "scene/TLocalizer.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"
#include "search/TSearchQuery.h"
#include "search/UTypeCodes.h"
#include "selection/UObjectTypes.h"
#include "utilities/TLanguageTranslator.h"

namespace {

// Shared by every selection; while it is null, Translate leaves texts unchanged.
const TLanguageTranslator* sTranslator = nullptr;

// List 10107 holds the selection keys; items 53 to 55 are the translation categories.
constexpr SInt16 kSelectionKeysList = 10107;
constexpr SInt16 kNameCategory = 54;
constexpr SInt16 kTypeCategory = 53;
constexpr SInt16 kHandlerCategory = 55;

// About 0.00175 radians, the smallest zoom field.
constexpr double kSixArcMinutes = 6.0 / 60.0 * M_PI / 180.0;

// Scans the layers in order and answers the first with the identifier; null without a situation or
// a match.
TLayer* FindLayerByID(TSituation* situation, SInt32 layerID) {
  if (!situation) return nullptr;
  for (TLayer* layer : situation->GetLayers().Get())
    if (layer->GetID() == layerID) return layer;
  return nullptr;
}

// The view field: (1, 1) without a scene, else the larger of the current and the limit angle.
void ViewField(TScene* scene, double& first, double& second) {
  first = second = 1.0;
  if (!scene) return;
  TProjector* projector = scene->GetProjector();
  projector->GetFieldOfView(first, second);
  double limitFirst = 0, limitSecond = 0;
  // Only the limits written to the out parameters are used, not the answer.
  projector->IsAtMaxFieldOfView(limitFirst, limitSecond);
  first = std::max(first, limitFirst);
  second = std::max(second, limitSecond);
}

// x scaled to the signed 32-bit range; products beyond it are limited to it.
SInt32 ScaledCoordinate(double x) {
  // E.g. 0.5 becomes 1073741823; 1.5 is limited to 2147483647, and NaN gives 0.
  const double scaled = x * 2147483647.0;
  if (std::isnan(scaled)) return 0;
  if (scaled >= 2147483647.0) return 2147483647;
  if (scaled <= -2147483648.0) return SInt32(-2147483647 - 1);
  return static_cast<SInt32>(scaled);
}

}  // namespace

TSelection::TSelection(SInt16 subID, SInt32 layerID, SInt32 orderKey)
    : fSubID(subID), fOrderKey(orderKey), fLayerID(layerID) {}

// The copy starts with fresh broadcaster and mix-in bases and takes the fade state, picking
// distance, identifiers and a copy of the name; the description buffers are not taken from other.
TSelection::TSelection(const TSelection& other)
    : LBroadcaster(),
      TMenuBuilderMixin(),
      fImagesAllowed(other.fImagesAllowed),
      fPickDistance(other.fPickDistance),
      fSubID(other.fSubID),
      fOrderKey(other.fOrderKey),
      fLayerID(other.fLayerID) {
  fFade.SetOnImmediately(other.fFade.IsOn());
  SetName(other.fName);
}

TSelection::~TSelection() {
  // Listeners hear of the destruction before the name and texts are freed.
  Broadcast(TSelectionMessage(kMsgSelectionDestroyed, this, nullptr));
  delete[] fName;
  fName = nullptr;
  // The wide description is freed only when fHasDescription is set, as AppendDescription sets it
  // with each buffer it installs.
  if (fHasDescription) delete[] fDescriptionText;
  fDescriptionText = nullptr;
  delete[] fNarrowDescription;
  fNarrowDescription = nullptr;
  fDescriptionLength = 0;
  fNarrowDescriptionLength = 0;
}

void TSelection::SetTranslator(const TLanguageTranslator* translator) {
  sTranslator = translator;
}

// The category string comes from item categoryIndex of list 10107; when the translator finds no
// translation, the text stays as it was.
void TSelection::Translate(SInt16 categoryIndex, LString& text) {
  if (!sTranslator || text.GetLength() == 0) return;
  const LStr255 category(kSelectionKeysList, categoryIndex);
  LStr255 translated;
  if (sTranslator->Translate(category, text, translated)) text = translated;
}

// Slots whose behaviour comes with the storage, information, description, rise and set and
// context-menu code keep these base answers.
// The saved forms are in USelectionStorage.cpp.
bool TSelection::IsAvailable(TScene*) const {
  return true;
}
bool TSelection::DrawHoverInfo(TScene*, TArray<TChooserAtom*>*, float, float, void*) {
  return false;
}
bool TSelection::DrawHUDText(TScene*, TArray<TChooserAtom*>*, const FPoint&) {
  return false;
}
void TSelection::BuildInfoAtoms(TSituation*, TArray<TInfoAtom*>&) {}
void TSelection::AddInfoAtom(AtomTypeT, TSituation*, TArray<TInfoAtom*>&) {}
void TSelection::GetInfoAtomText(AtomTypeT, TSituation*, LString&, TInfoAtom*, bool) {}
void TSelection::WriteObjectInfoXML(TSituation*, std::string&, const TArray<AtomTypeT>&, bool) {}
void TSelection::ReservedOperation(void*, void*) {}
void TSelection::BindImageTexture() {}
void TSelection::MakeDescriptionList(TSituation*, void*) {}
void TSelection::AddContextMenuItems(TScene*, void*, void*, bool) {}
bool TSelection::DoContextCommand(TScene*, SInt32) {
  return false;
}
void TSelection::GoTo(TScene*) {}
bool TSelection::HasImage(TSituation*) {
  return false;
}
void TSelection::ShowImage(TScene*) {}
double TSelection::GetDistance(TSituation*) {
  return kUnknownDistance;
}
bool TSelection::GetOwnPosition(TCartesian&, TSituation*) {
  return false;
}
void TSelection::GetCatalogueName(LString& out, TSituation*) {
  out.AssignCString("");
}
double TSelection::GetMagnitude(TSituation*) {
  return kUnknownMagnitude;
}
double TSelection::GetAngularSize(TSituation*) {
  return kUnknownAngularSize;
}
void TSelection::GetLabel(LString& out) {
  out.AssignCString("");
}
double TSelection::GetOrbitalElementValue(TSituation*) {
  return 0.0;
}
double TSelection::GetIlluminatedPercent(TSituation*) {
  return 0.0;
}
bool TSelection::GetScale(TSituation*, double& scale) {
  scale = 1.0;
  return false;
}
bool TSelection::GetAlternativeName(LString& out) {
  out.AssignCString("");
  return false;
}
SInt32 TSelection::CountLogEntries(TSituation*) {
  return 0;
}
bool TSelection::HasDescription(TSituation*) {
  return false;
}
bool TSelection::LookUpDescription(TSituation*, const UInt16** text, SInt32* length, bool) {
  if (text) *text = nullptr;
  if (length) *length = 0;
  return false;
}
// Answers the cached narrow description; true only when one exists.
bool TSelection::GetCachedDescription(TSituation*, const char** text, SInt32* length) {
  if (text) *text = fNarrowDescription;
  if (length) *length = fNarrowDescriptionLength;
  return fNarrowDescription != nullptr;
}
bool TSelection::HasDescriptionFile(TSituation*) {
  return false;
}
bool TSelection::FindDescriptionFile(LFile&, TSituation*) {
  return false;
}
SInt32 TSelection::ComputeRiseTransitSet(TSituation*, double&, double&, double&, double, bool) {
  return 0;
}
bool TSelection::GetRiseSetTimes(TSituation*, SInt16, double&, LString&, double&, LString&, double&,
                                 LString&, bool, SInt32& result, bool) {
  result = 0;
  return false;
}
bool TSelection::GetRiseSetText(TSituation*, LString&, bool) {
  return false;
}
bool TSelection::IsObservableTonight(TSituation*) {
  return false;
}

TFontFace TSelection::GetLabelFont(TScene* scene) const {
  TLayer* layer = FindLayerByID(scene ? scene->GetSituation() : nullptr, fLayerID);
  // A copy of the layer's label font, else a default face when the scene, the layer or the font is
  // missing.
  if (const TFontFace* font = layer ? layer->GetLabelFont() : nullptr) return *font;
  return TFontFace();
}

double TSelection::GetMagnitudeWithFlags(TSituation* situation, bool& known, bool& extended) {
  const double magnitude = GetMagnitude(situation);
  // Unknown is told by equality with the kUnknownMagnitude sentinel.
  known = magnitude != kUnknownMagnitude;
  extended = IsExtendedObject();
  return magnitude;
}

bool TSelection::IsExtendedObject() const {
  const FourCharCode type = GetObjectType();
  // Any code beginning with G or N counts as extended.
  return MatchTypeCode('Gxxx', type, false) || MatchTypeCode('Nxxx', type, false);
}

void TSelection::GetTypeName(LString& out) {
  GetObjectTypeName(GetObjectType(), out);
  Translate(kTypeCategory, out);
}

// Names.

void TSelection::SetName(const unsigned char* name) {
  delete[] fName;
  fName = nullptr;
  if (!name) return;
  // name[0] is the length, so length + 1 bytes hold the whole string, e.g. 5 for a four-character
  // name; a null name leaves no name.
  fName = new unsigned char[size_t(name[0]) + 1];
  std::memcpy(fName, name, size_t(name[0]) + 1);
}

void TSelection::GetName(LString& out, TSituation*) {
  if (fName)
    out.AssignPString(fName);
  else
    out.AssignCString("");
}

void TSelection::GetNameFor(LString& out, TSituation* situation) {
  GetName(out, situation);
}

bool TSelection::GetDisplayName(LString& out, TSituation* situation, bool) {
  GetName(out, situation);
  Translate(kNameCategory, out);
  // Always false, so GetLabelData reports no symbol for the base.
  return false;
}

void TSelection::GetTranslatedLabel(LString& out) {
  GetLabel(out);
  Translate(kNameCategory, out);
}

void TSelection::GetHandlerName(LString& out) {
  TLHList* handlers = GetApplicationLHList();
  TLayerHandler* handler = handlers ? handlers->FindHandler(fLayerID) : nullptr;
  // Without the application's list or a handler for the layer, out stays unchanged.
  if (!handler) return;
  LStr255 name;
  handler->GetName(name);
  Translate(kHandlerCategory, name);
  out = name;
}

void TSelection::AppendDescription(const UInt16* text, SInt32 length, const UInt16* prefix,
                                   SInt32 prefixLength) {
  // Null texts and negative lengths count as empty.
  length = text ? std::max<SInt32>(length, 0) : 0;
  prefixLength = prefix ? std::max<SInt32>(prefixLength, 0) : 0;
  const SInt32 old = fDescriptionText ? fDescriptionLength : 0;
  // One extra unit holds the terminating zero; e.g. 10 old, 2 prefix and 5 text units make 18,
  // with the zero at index 17.
  auto* joined = new UInt16[size_t(old + prefixLength + length) + 1];
  if (old) std::memcpy(joined, fDescriptionText, size_t(old) * sizeof(UInt16));
  if (prefixLength) std::memcpy(joined + old, prefix, size_t(prefixLength) * sizeof(UInt16));
  if (length) std::memcpy(joined + old + prefixLength, text, size_t(length) * sizeof(UInt16));
  joined[old + prefixLength + length] = 0;
  delete[] fDescriptionText;
  fDescriptionText = joined;
  fDescriptionLength = old + prefixLength + length;
  fHasDescription = true;
}

void TSelection::SetLayerOn(TSituation* situation, bool on) {
  TLayer* layer = FindLayerByID(situation, fLayerID);
  TOptions* options = layer ? layer->GetOptions() : nullptr;
  if (!options) return;
  options->SetOn(on);
  // Listeners of the options learn of the change.
  options->BroadcastChanged();
}

// Geometry.

void TSelection::GetPositionInFrame(TSituation* situation, SInt32 frameType, TCartesian& out) {
  TCartesian position;
  GetPositionVector(situation, position);
  // Converts in place from J2000 into the requested frame, then to spherical form.
  TLocalizer::ForSituation(situation).Convert(kFrameJ2000, frameType, position, position);
  CartesianToSpherical(position, out);
}

void TSelection::GetDirection(TCartesian& out, TSituation* situation) {
  // The selection's own position wins; the vector is made unit length unless it is zero, which
  // stays zero.
  if (!GetOwnPosition(out, situation)) GetPositionVector(situation, out);
  const double length = out.GetLength();
  if (length > 0) {
    out.x /= length;
    out.y /= length;
    out.z /= length;
  }
}

bool TSelection::GetWindowPoint(TScene* scene, FPoint& point, bool& inFront) {
  point = FPoint();
  inFront = false;
  if (!scene) return false;
  TCartesian position;
  GetPositionVector(scene->GetSituation(), position);
  inFront = scene->GetProjector()->VectorToWindowPoint(kFrameJ2000, position, point);
  // True only when the point is in front of the viewer and inside the view frame; inFront alone
  // reports the first condition.
  return inFront && scene->GetViewFrameF().Contains(point);
}

bool TSelection::GetScreenPoint(TScene* scene, FPoint& point, double& radius) {
  radius = 0;
  bool inFront = false;
  GetWindowPoint(scene, point, inFront);
  // A null scene leaves inFront false, so the scene is never used null below; unlike
  // GetWindowPoint, a point outside the frame can still count.
  if (!inFront) return false;
  const double s = scene->fDrawingScale;
  const FRect frame = scene->GetViewFrameF();
  const double left = point.h - 1000 * s, right = point.h + 1000 * s;
  const double top = point.v - 300 * s, bottom = point.v + 300 * s;
  // Tests whether a box reaching 1000 pixels sideways and 300 up and down, times the drawing
  // scale, overlaps the frame. E.g. with scale 1 and a frame from 0 to 800, a point at h = -500
  // still passes horizontally, since -1500 < 800 and 500 > 0.
  return left < frame.right && right > frame.left && top < frame.bottom && bottom > frame.top;
}

bool TSelection::IsInView(TScene* scene, FPoint& point) {
  point = FPoint();
  if (!scene) return false;
  TCartesian position;
  GetPositionVector(scene->GetSituation(), position);
  TProjector* projector = scene->GetProjector();
  if (!projector->VectorToWindowPoint(kFrameJ2000, position, point)) return false;
  const double size = GetAngularSize(scene->GetSituation());
  // r is half the angular size in pixels, 0 when the size is unknown, so the object may lie up to
  // its diameter 2r beyond the frame and still count.
  const double r =
      size == kUnknownAngularSize ? 0 : projector->AngleToPixels(kFrameJ2000, position, size / 2);
  const FRect frame = scene->GetViewFrameF();
  return point.h >= frame.left - 2 * r && point.h <= frame.right + 2 * r &&
         point.v >= frame.top - 2 * r && point.v <= frame.bottom + 2 * r;
}

void TSelection::GetZoomField(TScene* scene, double& first, double& second) {
  ViewField(scene, first, second);
  if (!scene) return;
  const double m = GetMagnitude(scene->GetSituation());
  if (m == kUnknownMagnitude || m < 0) return;
  // E.g. magnitude 3.75: sqrt(0.25) = 0.5 and g = 0.5, giving a field of 0.25 both ways; magnitude
  // 15 or fainter gives six arcminutes. Unknown or negative magnitudes keep the view field.
  const double g = std::max(1.0 - std::sqrt(m / 15.0), 0.0);
  first = second = std::max(kSixArcMinutes, g * g);
}

SInt32 TSelection::GetConstellation(TSituation* situation) {
  TCartesian position;
  GetPositionVector(situation, position);
  return TConstellationDI::FindConstellation(position);
}

bool TSelection::GetLabelData(TScene* scene, LString& name, FPoint& point, bool& symbol,
                              double& radius, SInt32& magnitude100) {
  TSituation* situation = scene ? scene->GetSituation() : nullptr;
  symbol = GetDisplayName(name, situation, false);
  const bool visible = GetScreenPoint(scene, point, radius);
  // The magnitude in hundredths is clamped to the SInt32 range before the conversion.
  magnitude100 =
      static_cast<SInt32>(std::clamp(GetMagnitude(situation) * 100, -2147483648.0, 2147483647.0));
  return visible;
}

// Picking and keys.

bool IsBetterPick(TSelection* best, TSelection* candidate, TSituation* situation) {
  // Whether candidate should replace best. From a distance of 1 on, the nearer one wins outright.
  // Otherwise t, twice the projector's inverse scale, acts as a tolerance: a candidate farther
  // than a + t loses. Within it, an extended best yields to a non-extended candidate and a
  // brighter known magnitude wins; else the candidate must be nearer than a - t. E.g. a = 0.01, t
  // = 0.004 and b = 0.012 with no brighter candidate fails, since 0.006 > 0.012 is false.
  const double a = best->fPickDistance, b = candidate->fPickDistance;
  if (a >= 1) return a > b;
  TScene* scene = situation ? situation->FindScene() : nullptr;
  const double t = scene ? 2 * scene->GetProjector()->GetInverseScale() : 0;
  if (a + t <= b) return false;
  bool bestKnown = false, bestExtended = false, candidateKnown = false, candidateExtended = false;
  const double bestMagnitude = best->GetMagnitudeWithFlags(situation, bestKnown, bestExtended);
  const double candidateMagnitude =
      candidate->GetMagnitudeWithFlags(situation, candidateKnown, candidateExtended);
  if (bestExtended && !candidateExtended) return true;
  if (bestKnown && candidateKnown && candidateMagnitude < bestMagnitude) return true;
  return a - t > b;
}

// The same rule on bare values, without the extended test and with the magnitudes compared as
// given; without a projector the tolerance is 0.
bool IsBetterPickCandidate(double a, double bestMagnitude, double b, double candidateMagnitude,
                           const TProjector* projector) {
  if (a >= 1) return a > b;
  const double t = projector ? 2 * projector->GetInverseScale() : 0;
  if (a + t <= b) return false;
  if (bestMagnitude > candidateMagnitude) return true;
  return a - t > b;
}

UInt32 PositionKey(const TCartesian& v) {
  const UInt32 x = static_cast<UInt32>(ScaledCoordinate(v.x));
  const UInt32 y = static_cast<UInt32>(ScaledCoordinate(v.y));
  // The top 16 bits of x form the high half and the top 16 bits of y the low half; e.g. x 0.5
  // (0x3FFFFFFF) and y 0 give 0x3FFF0000.
  return (x & 0xFFFF0000u) | (y >> 16);
}

// Searches the searchable layers in order for a whole-name match of the type, with at most 25
// results each. The fallback search runs only when the first search finds nothing. The first
// result of the first layer with any results is taken out of the list and answered.
TSelection* FindObjectByName(const LString& name, TSituation* situation, FourCharCode type) {
  if (!situation) return nullptr;
  for (TLayer* layer : situation->GetLayers().Get()) {
    if (!layer->IsSearchable()) continue;
    TSearchQuery query(name, kMatchWholeName, kSearchAllLayers, 25);
    query.SetTypeCode(type);
    TSelectionList results;
    layer->Search(query, results);
    if (results.GetCount() == 0) layer->SearchFallback(query, results);
    if (results.GetCount() > 0) return results.TakeAt(1);
  }
  return nullptr;
}
