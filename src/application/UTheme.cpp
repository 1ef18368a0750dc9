#include "application/UTheme.h"

bool ThemeHasBackdrop() {
  return false;
}

void GetThemeBackdropColour(QDColour& colour) {
  colour.Set(0xFFFF, 0xFFFF, 0xFFFF);
}
