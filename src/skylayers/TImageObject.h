// An image placed on the sky, as far as undo uses it: its placement, exchanged whole, and the
// two textures it caches for drawing.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

// Where the image sits: five directions and a flag.
struct TImagePlacement {
  TCartesian fVectors[5];
  UInt8 fFlag = 0;
};

class TImageObject {
 public:
  TImageObject() = default;
  virtual ~TImageObject() = default;
  TImageObject(const TImageObject&) = delete;
  TImageObject& operator=(const TImageObject&) = delete;

  TImagePlacement& Placement() { return fPlacement; }
  // Drops the two cached textures; they are rebuilt at the next draw.
  void ReleaseTextures() { fTexturesCached = false; }
  bool HasCachedTextures() const { return fTexturesCached; }
  void MarkTexturesCached() { fTexturesCached = true; }

 private:
  TImagePlacement fPlacement;
  bool fTexturesCached = false;
};
