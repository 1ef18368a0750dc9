/*
 * Fills the view with the night-sky colour, through the OpenGL drawer's clear when there is one,
 * else through the facade's FillRect.
 */
#include "guides/TBackgroundLayer.h"

#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "scene/TScene.h"

void TBackgroundLayer::Draw(TScene* scene, const FRect& view, bool) {
  if (!scene) return;
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    drawer->ClearToColour(FColour(kNightSkyColour));
    return;
  }
  gGDI.SetForeColour(kNightSkyColour);
  gGDI.FillRect(view);
}
