// Stars in OpenGL as small textured squares from one of three star textures chosen by size,
// anti-aliased by drawing slightly shifted copies at a fraction of the intensity. Normally the
// quads are queued into interleaved vertex arrays and drawn in batches; without compiled vertex
// arrays, or with the star-vertex-array setting off, they are drawn one by one.
#pragma once

#include <GL/gl.h>

#include "graphics/FColour.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

class TOpenGLTexture;
class TScene;

// Interleaved vertices, GL_T2F_C4UB_V3F: s, t, red, green, blue, alpha, x, y, z (0).
struct TStarVertex {
  float s;
  float t;
  UInt8 red;
  UInt8 green;
  UInt8 blue;
  UInt8 alpha;
  float x;
  float y;
  float z;
};
static_assert(sizeof(TStarVertex) == 24);

enum : int { kSmallStars = 0, kMediumStars = 1, kLargeStars = 2 };

class TStarVertexArray {
 public:
  // Room for arraySize x 20 vertices and 40 spare ones (a star adds at most 20).
  explicit TStarVertexArray(SInt32 arraySize);
  // The class-wide arrays live as long as the program; an array of a caller's frees its buffer.
  virtual ~TStarVertexArray();
  TStarVertexArray(const TStarVertexArray&) = delete;
  TStarVertexArray& operator=(const TStarVertexArray&) = delete;

  void SetTexture(GLuint texture, SInt32 preset) {
    fTexture = texture;
    fPreset = preset;
  }
  // Queues the star's quads; false when the array filled and was drawn.
  bool AddStar(const FPoint& point, float size, const FColour& colour);
  // Draws what is queued and empties the array.
  void Flush();

  SInt32 GetCount() const { return fCount; }
  SInt32 GetCapacity() const { return fCapacity; }
  SInt32 GetBufferSize() const { return fBufferSize; }
  GLuint GetTexture() const { return fTexture; }
  SInt32 GetPreset() const { return fPreset; }
  const TStarVertex* GetVertices() const { return reinterpret_cast<const TStarVertex*>(fVertices); }

  // For each class (small, medium, large) the pair A (index 2k) and B (2k + 1).
  static TStarVertexArray* sStarArrays[6];
  // For each class the array of its pair that receives stars; null before the first frame.
  static TStarVertexArray* sCurrentStarArray[3];
  static TOpenGLTexture* sStarTextures[3];
  static float sStarSizeScale[3];
  static bool sStarTexturesTried;
  static bool sStarTexturesLoaded;

 private:
  UInt8* fVertices = nullptr;
  SInt32 fCount = 0;
  SInt32 fBufferSize = 0;
  SInt32 fCapacity = 0;
  GLuint fTexture = 0;
  SInt32 fPreset = 2;
};

// Loads the star textures once and prepares the arrays for the frame.
void LoadStarTextures(TScene* scene);
// Deletes the textures; the next frame loads them again.
void ReleaseStarTextures();
// Queues one star (white when no colour is given); the crisp flag is not used on this path.
bool DrawStar(const FPoint& point, float size, const FColour* colour, bool larger, bool crisp);
// Draws one star at once, with the texture given or (0) the class's.
bool DrawStarImmediate(const FPoint& point, float size, const FColour* colour, bool larger,
                       bool crisp, GLuint texture);
// Draws every queued star.
void FlushStarArrays();
// The size class of a star's diameter in pixels.
int StarSizeClass(float size);
