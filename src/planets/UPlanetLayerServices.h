// What the graphics layer asks of the planet layer.
#pragma once

// The planet layer's specular-highlight option; false when there is no planet layer.
bool IsPlanetSpecularHighlightOn();
