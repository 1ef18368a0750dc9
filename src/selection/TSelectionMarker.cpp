// The selection's marker in the scene's label lists and the room its label takes.
#include <cmath>

#include "graphics/TTavroGDI.h"
#include "scene/TNameList.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "utilities/UMarkerAndLabel.h"

namespace {
constexpr SInt32 kSelectionLabelKind = 1;
// Screen coordinates whose whole part lies outside plus or minus 30000 get no marker.
constexpr SInt32 kMarkerLimit = 30000;

// The application's label marker preference (on at factory settings).
bool LabelMarkerPreference() {
  return true;
}

// Truncates toward zero before comparing, so 30000.9 and -30000.9 pass while 30001.0 fails.
bool WithinMarkerLimit(float coordinate) {
  const double truncated = std::trunc(coordinate);
  return truncated >= -kMarkerLimit && truncated <= kMarkerLimit;
}
}  // namespace

void TSelection::DrawMarker(TScene* scene, const QDColour& colour) {
  // Markers are gathered only while the scene is collecting labels, and nothing happens without a
  // scene.
  if (!scene || !scene->IsCollectingLabels()) return;
  FPoint point;
  double radius = 0;
  if (!GetScreenPoint(scene, point, radius)) return;
  if (!WithinMarkerLimit(point.h) || !WithinMarkerLimit(point.v)) return;
  TSituation* situation = scene->GetSituation();
  const TFontFace font = GetLabelFont(scene);
  LStr255 name;
  GetDisplayName(name, situation, true);
  auto* list =
      new TNameList(1, &font, colour, kSelectionLabelKind, fLayerID, fOrderKey < 10000 ? 0 : 6);
  list->AddName(point, name, SInt32(-2147483647 - 1), false, radius, GetKey(situation), 0, true,
                1.0);
  scene->AddNameList(list, fFade.GetLevel());
}

bool TSelection::GetLabelRect(TScene* scene, SInt32& width, SInt32& ascent, SInt32& lower,
                              SInt32& leading, FPoint& anchor) {
  // Outputs are zeroed first, so a false return leaves zeros and a default anchor.
  width = ascent = lower = leading = 0;
  anchor = FPoint();
  FPoint point;
  double radius = 0;
  if (!GetScreenPoint(scene, point, radius)) return false;
  // The anchor sits one radius to the right of the point: h 100 with radius 4 gives 104.
  anchor = FPoint(float(point.h + radius), point.v);
  const double s = scene->fDrawingScale;
  // The font is applied at the drawing scale before measuring, because the width and metrics calls
  // below take no font.
  GetLabelFont(scene).Apply(s);
  LStr255 name;
  GetDisplayName(name, scene->GetSituation(), true);
  width = gGDI.GetTextWidth(name) + LabelMarkerAllowance(LabelMarkerPreference(), s);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  ascent = info.ascent;
  // Descent plus a third of the ascent, with integer division: ascent 12 and descent 3 give 3 + 4
  // = 7.
  lower = info.descent + info.ascent / 3;
  leading = info.leading;
  return true;
}
