/*
 * Reports the planet specular-highlight option as off in every case.
 */
#include "planets/UPlanetLayerServices.h"

bool IsPlanetSpecularHighlightOn() {
  return false;
}
