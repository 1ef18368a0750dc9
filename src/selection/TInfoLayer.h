// The information overlay's layer of a situation, as far as others write into it: AddLine keeps
// the lines of the frame in order; no drawing, options or read-outs of its own yet.
#pragma once

#include <vector>

#include "framework/core/LString.h"
#include "layers/TLayer.h"

class TInfoLH;

class TInfoLayer : public TLayer {
 public:
  TInfoLayer(TSituation* situation, TInfoLH* handler);

  void Draw(TScene*, const FRect&, bool) override {}

  // The handler that holds the line templates.
  TInfoLH* GetInfoHandler() const { return fInfoHandler; }
  // One line of the overlay.
  void AddLine(const LString& text) { fLines.emplace_back(text); }
  const std::vector<LStr255>& GetLines() const { return fLines; }

 private:
  TInfoLH* fInfoHandler;
  std::vector<LStr255> fLines;
};
