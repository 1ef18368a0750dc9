// What start-up and shut-down ask of the planet layer: the user-defined body files, the drawing
// globals, the orbits of a situation's solar system, the ring textures, the lens-flare renderer,
// the 3-D model factory and the panorama-location association.
#pragma once

class TSituation;

void PrepareUserDefinedBodyFiles();
void ResetPlanetDrawingGlobals();
// The solar-system root of the situation hides its orbit and its children's.
void HideSolarSystemOrbits(TSituation* situation);
void ReleaseRingTextures();
void DeleteLensFlareRenderer();
void Delete3DModelFactory();

// Which horizon panorama belongs to which surface location; read from its file when made.
class TPanoLocationAssociation {
 public:
  TPanoLocationAssociation();
  bool WasRead() const { return fRead; }

 private:
  bool fRead = false;
};
