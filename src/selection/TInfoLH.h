// The on-screen information handler, as far as the layer registry makes it; no layer yet.
#pragma once

#include "layers/TLayerHandler.h"

class TInfoLH : public TLayerHandler {
 public:
  TInfoLH() : TLayerHandler(60000, 60000) {}
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};
