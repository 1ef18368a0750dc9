#include "scene/TLocalizer.h"

void TLocalizer::Convert(SInt32, SInt32, const TCartesian& in, TCartesian& out) const {
  out = in;
}

const TLocalizer& TLocalizer::ForSituation(const TSituation*) {
  static const TLocalizer localizer;
  return localizer;
}
