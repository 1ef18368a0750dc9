#include "application/UTheme.h"

#include "graphics/TTavroGDI.h"

bool ThemeHasBackdrop() {
  return false;
}

void GetThemeBackdropColour(QDColour& colour) {
  colour.Set(0xFFFF, 0xFFFF, 0xFFFF);
}

void ApplyThemeBackdropColour(bool) {
  if (!ThemeHasBackdrop()) return;
  QDColour colour;
  GetThemeBackdropColour(colour);
  gGDI.SetForeColour(colour);
}
