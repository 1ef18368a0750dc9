// Theme services the drawing layer asks for.
#pragma once

#include "graphics/QDColour.h"

// True when the edition uses theme features, the current theme has a backdrop and no scene is
// being printed.
bool ThemeHasBackdrop();
// The current theme's backdrop colour.
void GetThemeBackdropColour(QDColour& colour);
// Makes the theme backdrop the facade's drawing colour when the theme has one.
void ApplyThemeBackdropColour(bool flag);
