/*
 * Implements the catalogue star selection: the direction is the star's position normalised to unit
 * length, and selections match by catalogue number alone.
 */
#include "stars/THTSelection.h"

THTSelection::THTSelection(const THTStarRecord& star, const LString& name)
    : TSelection(0, 0, 0), fStar(star) {
  SetName(name);
}

void THTSelection::GetPositionVector(TSituation*, TCartesian& out) {
  out = fStar.position;
  out.Normalise();
}

bool THTSelection::IsSameAs(const TSelection& other) const {
  const auto* star = dynamic_cast<const THTSelection*>(&other);
  return star && star->fStar.number == fStar.number;
}
