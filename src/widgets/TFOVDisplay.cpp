/*
 * Builds the field-of-view text for a scene and keeps a read-out showing it. FormatFieldOfViewText
 * reads the projector's width and height. It then either fills the two placeholders of a text
 * resource with those angles or, in edition 'k', shows only a magnification derived from the
 * width. The display recomputes its text whenever it joins a scene.
 */
#include "widgets/TFOVDisplay.h"

#include <cmath>

#include "application/TProduct.h"
#include "scene/TScene.h"
#include "utilities/UFormatNumbers.h"
#include "utilities/UFormatAngles.h"

namespace {

constexpr SInt16 kFieldTexts = 10022;
constexpr SInt16 kFieldSizeItem = 30;  // "@1" width, "@2" height

void ReplacePlaceholder(LString& text, const char* placeholder, const LString& value) {
  // A zero position counts as no match. The two characters replaced are the placeholder itself.
  if (const SInt32 at = text.FindCString(placeholder)) text.ReplaceWithString(at, 2, value);
}

}  // namespace

double MagnificationForField(double widthDegrees) {
  // For a width of 10 degrees, 1400/310 is about 4.52, and adding 17/31 gives about 5.06, which
  // floors to 5. A zero or negative width gives 1.
  return widthDegrees > 0 ? std::floor(1400 / (31 * widthDegrees) + 17.0 / 31) : 1;
}

void FormatFieldOfViewText(TScene* scene, LString& out) {
  out = "";
  if (!scene || !scene->GetProjector()) return;
  double width = 0, height = 0;
  scene->GetProjector()->GetFieldOfView(width, height);
  const TProduct* product = TProduct::GetProduct(false);
  if (product && product->GetEditionLetter() == 'k') {
    FormatMagnification(MagnificationForField(width * Units::kDegreesPerRadian), out);
    return;
  }
  LStr255 text(kFieldTexts, kFieldSizeItem), w, h;
  FormatAngleLargestUnit(width, w, true);
  FormatAngleLargestUnit(height, h, true);
  ReplacePlaceholder(text, "@1", w);
  ReplacePlaceholder(text, "@2", h);
  out = text;
}

void TFOVDisplay::OnClick(const SMouseDownRecord&) {
  const TProduct* product = TProduct::GetProduct(false);
  if (fScene && product && product->HasAdvancedInfo() && fHasMenu) OpenMenu();
}

void TFOVDisplay::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  UpdateText();
}

bool TFOVDisplay::UpdateText() {
  // Without a scene the old text stays and nothing is reported as changed.
  if (!fScene) return false;
  LStr255 text;
  FormatFieldOfViewText(fScene, text);
  return ChangeText(text);
}
