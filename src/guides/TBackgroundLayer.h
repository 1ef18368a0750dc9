// The background layer: the sky behind everything else. It clears the frame to the night sky's
// colour; the background options and the sky brightness come with the guides.
#pragma once

#include "graphics/QDColour.h"
#include "layers/TLayer.h"

// The colour of the dark night sky.
inline constexpr QDColour kNightSkyColour{0x0000, 0x0400, 0x1400};

class TBackgroundLayer : public TLayer {
 public:
  using TLayer::TLayer;
  // Fills the view with the night sky, through OpenGL when the scene draws with it.
  void Draw(TScene* scene, const FRect& view, bool interactive) override;
};
