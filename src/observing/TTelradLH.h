// The field-of-view indicator handler, as far as the layer registry makes it; no layer yet.
#pragma once

#include "layers/TLayerHandler.h"

class TTelradLH : public TLayerHandler {
 public:
  TTelradLH() : TLayerHandler(59000, 40000) {}
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};
