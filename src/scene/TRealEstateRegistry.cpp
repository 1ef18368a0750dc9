/*
 * Keeps screen patches that must not overlap. TryAdd takes ownership of a patch only when its
 * rotated rectangle overlaps none already held. Each patch has a drawn flag: ClearDrawn resets all
 * of them, and DrawPending draws those not yet drawn, in insertion order. Plain patches only
 * reserve space, string patches draw a label with their face scaled to the scene, and angled
 * patches hand off to their drawer.
 */
#include "scene/TRealEstateRegistry.h"

#include "scene/TScene.h"
#include "utilities/UMarkerAndLabel.h"

void TRealEstatePatch::Draw(TScene*) {
  fDrawn = true;
}

TStringPatch::TStringPatch(const TRotatedRect& rect, const LString& text, const FPoint& point,
                           const QDColour& colour, const TFontFace& face)
    : TRealEstatePatch(rect), fText(text), fPoint(point), fColour(colour) {
  fFace.CopyFrom(&face);
}

void TStringPatch::Draw(TScene* scene) {
  // Without a scene the face is drawn at scale 1.
  const double scale = scene ? scene->GetSizeScale() : 1;
  fFace.Apply(scale);
  DrawMarkerAndLabel(fPoint, fText, 1, fFace, fColour, scale, 0);
  fDrawn = true;
}

TAngledStringPatch::TAngledStringPatch(const TRotatedRect& rect, const LString& text,
                                       TAngledTextDrawer* drawer, const FPoint& point, double angle,
                                       SInt32 alignment, const FRect& textRect, double sizeFactor)
    : TRealEstatePatch(rect),
      fText(text),
      fDrawer(drawer),
      fPoint(point),
      fAngle(angle),
      fAlignment(alignment),
      fTextRect(textRect),
      fSizeFactor(sizeFactor) {}

void TAngledStringPatch::Draw(TScene* scene) {
  // The flag is set even without a drawer, so such a patch still reserves its space and is skipped
  // until ClearDrawn.
  fDrawn = true;
  if (fDrawer)
    fDrawer->DrawAngledText(fText, fPoint, fAngle, fAlignment, fTextRect, scene, fSizeFactor);
}

// A null patch returns false and leaves colliding alone. On a collision, colliding gets the first
// overlapping rectangle and the caller keeps the patch. On success the patch is moved into the
// list, leaving the caller's pointer null.
bool TRealEstateRegistry::TryAdd(std::unique_ptr<TRealEstatePatch>& patch,
                                 TRotatedRect& colliding) {
  if (!patch) return false;
  for (const auto& taken : fPatches)
    if (patch->fRect.Overlaps(taken->fRect)) {
      colliding = taken->fRect;
      return false;
    }
  fPatches.push_back(std::move(patch));
  return true;
}

void TRealEstateRegistry::ClearDrawn() {
  for (auto& patch : fPatches) patch->fDrawn = false;
}

void TRealEstateRegistry::DrawPending(TScene* scene) {
  // Index walk: drawing may not add patches, but stays safe if it does.
  for (size_t i = 0; i < fPatches.size(); ++i)
    if (!fPatches[i]->fDrawn) fPatches[i]->Draw(scene);
}
