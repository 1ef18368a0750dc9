// The handlers of the guides, constellations, background, all-sky image and continent
// outlines, as far as the layer registry makes them: ids and order keys; only the background
// makes a layer yet.
#pragma once

#include "framework/core/LFile.h"
#include "layers/TLayerHandler.h"

class TValueList;

// A built-in handler that shows nothing yet.
class TGuideHandler : public TLayerHandler {
 public:
  TGuideHandler(SInt32 id, SInt32 order) : TLayerHandler(id, order) {}
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};

// Makes the background layer, which clears the frame.
class TBackgroundLH : public TGuideHandler {
 public:
  TBackgroundLH() : TGuideHandler(1000, 1000) {}
  TLayer* CreateLayer(TSituation* situation) override;
};
class TLocalLH : public TGuideHandler {
 public:
  TLocalLH() : TGuideHandler(3000, 3000) {}
};
class TEquatorialLH : public TGuideHandler {
 public:
  TEquatorialLH() : TGuideHandler(5000, 5000) {}
};
class TGalacticLH : public TGuideHandler {
 public:
  TGalacticLH() : TGuideHandler(5500, 5500) {}
};
class TExtragalacticLH : public TGuideHandler {
 public:
  TExtragalacticLH() : TGuideHandler(5600, 5500) {}
};
class TConstellationLH : public TGuideHandler {
 public:
  TConstellationLH() : TGuideHandler(6000, 6000) {}
};
class TEclipticLH : public TGuideHandler {
 public:
  TEclipticLH() : TGuideHandler(7000, 7000) {}
};
// From description files of the data folder.
class TAllSkyImageLH : public TGuideHandler {
 public:
  TAllSkyImageLH(const TValueList&, const LFile& file) : TGuideHandler(2100, 2100), fFile(file) {}

 private:
  LFile fFile;
};
class TContinentOutlinesLH : public TGuideHandler {
 public:
  TContinentOutlinesLH(const TValueList&, const LFile& file)
      : TGuideHandler(2200, 2200), fFile(file) {}

 private:
  LFile fFile;
};

// Whether the display has that much video memory; the stand-in answers true.
bool HasVideoMemoryFor(SInt32 megabytes);
