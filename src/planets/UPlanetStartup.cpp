#include "planets/UPlanetStartup.h"

void PrepareUserDefinedBodyFiles() {}

void ResetPlanetDrawingGlobals() {}

void HideSolarSystemOrbits(TSituation*) {}

void ReleaseRingTextures() {}

void DeleteLensFlareRenderer() {}

void Delete3DModelFactory() {}

TPanoLocationAssociation::TPanoLocationAssociation() {
  // There is no association file reader yet.
  fRead = true;
}
