// Theme services the drawing layer asks for.
#pragma once

#include "graphics/QDColour.h"
#include "platform/quicktime/QTFiles.h"

class LString;
class LStr255;
class TUITexture;

// True when the edition uses theme features, the current theme has a backdrop and no scene is
// being printed.
bool ThemeHasBackdrop();
// Whether the current theme has a backdrop (none by default).
void SetThemeHasBackdrop(bool backdrop);
// The current theme's backdrop colour.
void GetThemeBackdropColour(QDColour& colour);
// Makes the theme backdrop the facade's drawing colour when the theme has one.
void ApplyThemeBackdropColour(bool flag);
// The file of that name in the current theme's folder.
void MakeThemeFileSpec(const LString& fileName, SFileSpec& spec);
// The application's current theme index; 0 without an application.
SInt16 GetCurrentThemeIndex();
// The current theme's interface image for an index (10: the header strip), with its file name;
// null when the theme has none.
TUITexture* GetThemeTexture(SInt16 index, LStr255& name);
// The current theme's text colour.
QDColour GetThemeTextColour();
// The colours of themed button titles: on (hilited) and off.
QDColour GetThemeTitleHiliteColour();
QDColour GetThemeTitleColour();
// Whether the current theme has interface images (its button strip, index 0); on by default.
void SetThemeHasTextures(bool on);
