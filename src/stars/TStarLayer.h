// The star layer, as far as the situation needs one: it exists for every situation the star
// handler serves and draws nothing yet.
#pragma once

#include "layers/TLayer.h"

class TStarLayer : public TLayer {
 public:
  TStarLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {}
  void Draw(TScene*, const FRect&, bool) override {}
};
