/*
 * Formats the direction of the view's centre and shows it in a read-out. The mode indexes a table
 * that picks the projector's frame and the text pattern. It also sets whether longitude and
 * latitude are filled in as decimal hours and degrees or passed through a direction template. The
 * display reformats with its current mode whenever it joins a scene.
 */
#include "widgets/TGazeDirectionDisplay.h"

#include "application/TProduct.h"
#include "scene/TScene.h"
#include "utilities/TCartesian.h"
#include "utilities/UFormatAngles.h"

namespace {

constexpr SInt16 kGazeTexts = 10036;

struct SGazeMode {
  SInt32 frameType;
  SInt16 patternItem;
  bool hoursAndDegrees;  // else the compass-point pattern
};
// Row 2, for example, asks the projector for frame 5 and fills pattern 38 with hours and degrees.
constexpr SGazeMode kModes[5] = {
    {1, 25, false}, {4, 38, true}, {5, 38, true}, {3, 39, false}, {2, 39, false}};

void ReplacePlaceholder(LString& text, const char* placeholder, const LString& value) {
  if (const SInt32 at = text.FindCString(placeholder)) text.ReplaceWithString(at, 2, value);
}

}  // namespace

void FormatGazeText(TScene* scene, SInt32 mode, LString& out) {
  out = "";
  // A mode outside 0 to 4 leaves the text empty and never indexes the table.
  if (!scene || !scene->GetProjector() || mode < 0 || mode > 4) return;
  const SGazeMode& m = kModes[mode];
  TCartesian direction;  // longitude, latitude, length
  scene->GetProjector()->PaneCentreToVector(scene, m.frameType, direction);
  const LStr255 pattern(kGazeTexts, m.patternItem);
  if (!m.hoursAndDegrees) {
    FormatDirectionTemplate(direction.x, direction.y, pattern, out);
    return;
  }
  LStr255 text(pattern), hours, degrees;
  FormatHoursDecimal(direction.x, hours, 0);
  FormatDecimalDegrees(direction.y, degrees, 0);
  ReplacePlaceholder(text, "@1", hours);
  ReplacePlaceholder(text, "@2", degrees);
  out = text;
}

void TGazeDirectionDisplay::OnClick(const SMouseDownRecord&) {
  const TProduct* product = TProduct::GetProduct(false);
  if (!fScene || !product || !product->HasAdvancedInfo() || !fHasMenu) return;
  OpenMenu();
  InvalidateFrame();  // a changed mode shows
}

void TGazeDirectionDisplay::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  UpdateText();
}

// Unlike the field-of-view read-out, a missing scene still goes through here. FormatGazeText then
// returns empty text, so the read-out is cleared.
bool TGazeDirectionDisplay::UpdateText() {
  LStr255 text;
  FormatGazeText(fScene, fMode, text);
  return ChangeText(text);
}
