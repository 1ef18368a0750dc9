/*
 * Answers drawing code's questions about the current theme from TThemeManager, and lets preference
 * pages change that theme in place. The colour getters index the theme's colour arrays, taking the
 * red array under night vision. A backdrop counts only after start-up and only for editions that
 * use themes. A flag lets tests switch textures off.
 */
#include "application/UTheme.h"

#include "application/TProduct.h"
#include "application/TThemeManager.h"
#include "application/TXApplication.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"

namespace {

bool gTextures = true;

QDColour Colour(int k) {
  const TTheme& theme = TThemeManager::CurrentTheme();
  // For example, k = 2 gives fRedColours[2] while night vision is on, else fColours[2].
  return TXApplication::IsNightVisionOn() ? theme.fRedColours[k] : theme.fColours[k];
}

}  // namespace

TUITexture* GetThemeTexture(SInt16 number, LStr255& name) {
  if (!gTextures) return nullptr;
  return TThemeManager::GetTexture(number, name);
}

SInt32 GetCurrentThemeIndex() {
  // -1 when the manager holds no theme at the current index.
  return TThemeManager::GetTheme(TThemeManager::GetCurrentIndex())
             ? TThemeManager::GetCurrentIndex()
             : -1;
}

QDColour GetThemeTitleColour() {
  return Colour(0);
}

QDColour GetThemeTitleHiliteColour() {
  return Colour(1);
}

QDColour GetThemeColour() {
  return Colour(2);
}

QDColour GetThemeFieldColour() {
  return ThemeHasBackdrop() ? TThemeManager::CurrentTheme().fBackdropTextColour : Colour(3);
}

QDColour GetThemeActiveFieldColour() {
  return Colour(4);
}

QDColour GetThemeTextBoxColour() {
  return Colour(5);
}

void GetThemeBackgroundColour(QDColour& out) {
  if (ThemeHasBackdrop())
    out = TThemeManager::CurrentTheme().fBackgroundColour;
  else
    out.Set(0xFFFF, 0xFFFF, 0xFFFF);
}

bool ThemeHasBackdrop() {
  const TXApplication* application = TXApplication::GetApplication();
  // With no application yet, or one still starting up, there is no backdrop.
  if (!application || application->fStartingUp) return false;
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->UsesThemeFeature() && TThemeManager::CurrentTheme().fBackdrop;
}

void ApplyThemeBackdropColour() {
  if (ThemeHasBackdrop()) gGDI.SetForeColour(TThemeManager::CurrentTheme().fBackdropTextColour);
}

void ApplyThemeClearColour(const QDRect& rect) {
  // Unlike GetThemeBackgroundColour, this uses the theme's background colour with or without a
  // backdrop. Both drawing colours are saved here and restored after the fill.
  QDColour foreground, background;
  gGDI.GetForeColour(foreground);
  gGDI.GetBackColour(background);
  const QDColour colour = TThemeManager::CurrentTheme().fBackgroundColour;
  gGDI.SetBackColour(colour);
  gGDI.SetForeColour(colour);
  gGDI.FillRect(FRect(rect));
  gGDI.SetForeColour(foreground);
  gGDI.SetBackColour(background);
}

void SetThemeBackgroundColour(const QDColour& colour) {
  TThemeManager::CurrentTheme().fBackgroundColour = colour;
}

void SetThemeBackdrop(bool backdrop) {
  TThemeManager::CurrentTheme().fBackdrop = backdrop;
}

void SetThemeListColour(const QDColour& colour) {
  // Writes only the normal array, so under night vision GetThemeColour keeps returning the red
  // entry.
  TThemeManager::CurrentTheme().fColours[2] = colour;
}

void SetThemeBackdropTextColour(const QDColour& colour) {
  TThemeManager::CurrentTheme().fBackdropTextColour = colour;
  TThemeManager::TintThemeTextures();
}

void SetThemeHasTextures(bool on) {
  gTextures = on;
}
