// The on-screen information handler, as far as the layer registry makes it and the time writes
// its lines: the templates of the universal-time and Julian-date lines. No layer yet.
#pragma once

#include "framework/core/LString.h"
#include "layers/TLayerHandler.h"

class TInfoLH : public TLayerHandler {
 public:
  TInfoLH() : TLayerHandler(60000, 60000) {}
  TLayer* CreateLayer(TSituation*) override { return nullptr; }

  // A date-and-time pattern (see FormatCivilDateTime), filled in mode 1.
  LStr255 fUniversalTimeTemplate;
  // "@1" the Julian date, "@2" delta T in seconds.
  LStr255 fJulianDateTemplate;
  // The observer's place in space: "@x", "@y", "@z", "@r" distances, "@t", "@p" angles.
  LStr255 fSpacePositionTemplate;
};
