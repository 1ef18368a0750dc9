// The panorama and no-person's-land handlers, as far as the layer registry makes them; no
// layers yet.
#pragma once

#include "framework/core/LFile.h"
#include "layers/TLayerHandler.h"

class TValueList;

// A panorama from its description file: id 0 and order 2000 until the description's own are
// read (not yet); three dynamic commands.
class TPanoramaLH : public TLayerHandler {
 public:
  TPanoramaLH(const TValueList&, const LFile& file) : TLayerHandler(0, 2000), fFile(file) {
    TakeDynamicCommands();
  }
  TLayer* CreateLayer(TSituation*) override { return nullptr; }

 private:
  LFile fFile;
};

class TNoPersonsLandLH : public TLayerHandler {
 public:
  TNoPersonsLandLH() : TLayerHandler(55000, 55000) {}
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};
