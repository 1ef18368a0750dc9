// What drawing code asks of the current interface theme: its textures, files and colours.
// The themes themselves are TThemeManager's (application/TThemeManager.h).
#pragma once

#include "graphics/QDColour.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/QDGeometry.h"

class LFile;
class LString;
class LStr255;
class TUITexture;

// The interface texture of a theme texture number (0, 3 to 28) with its file name (its item of
// string list 10174), loaded from the current theme's folder on first use; none for another
// number, a texture that could not be loaded, or while textures are switched off for tests.
TUITexture* GetThemeTexture(SInt16 number, LStr255& name);
// The file of that name inside the current theme's folder (the fallback theme has none: the
// file is then the themes folder's own, which holds no pictures).
void MakeThemeFile(const LString& name, LFile& out);
// The current theme's index in the theme list (-1 for the fallback theme).
SInt32 GetCurrentThemeIndex();

// Text colours of the current theme; the red-light variant while night vision is on.
QDColour GetThemeTitleColour();        // title buttons (colour 0)
QDColour GetThemeTitleHiliteColour();  // title buttons, highlighted (colour 1)
QDColour GetThemeColour();             // list items of browsers (colour 2)
QDColour GetThemeFieldColour();        // read-outs and fields: the backdrop text colour with a backdrop
QDColour GetThemeActiveFieldColour();  // the field with the keyboard focus (colour 4)
QDColour GetThemeTextBoxColour();      // themed text boxes and group titles (colour 5)

// The theme's background colour with a backdrop, else white.
void GetThemeBackgroundColour(QDColour& out);
// True when the application has finished starting up, the edition uses themes and the current
// theme has its backdrop flag.
bool ThemeHasBackdrop();
// With a backdrop: the drawing foreground colour becomes the backdrop text colour.
void ApplyThemeBackdropColour();
// Fills the rectangle with the theme's background colour, the drawing colours kept.
void ApplyThemeClearColour(const QDRect& rect);

// Setters of the preference pages, on the current theme.
void SetThemeBackgroundColour(const QDColour& colour);
void SetThemeBackdrop(bool backdrop);
void SetThemeListColour(const QDColour& colour);
// Also tints the theme's textures again.
void SetThemeBackdropTextColour(const QDColour& colour);

// Tests only: GetThemeTexture answers none while off (on by default).
void SetThemeHasTextures(bool on);
