/*
 * Queues stars as textured quads in six class-wide vertex arrays, a pair for each size class, and
 * draws them in batches through the OpenGL drawer. LoadStarTextures runs before a frame's stars:
 * it loads the three textures once, derives a size scale from each texture's average colour, and
 * gives both arrays of each pair their texture and preset. DrawStar picks a class, scales the size
 * and queues the quads into that class's current array; when the array fills, it is drawn and its
 * partner takes over. FlushStarArrays then draws everything still queued, and DrawStarImmediate is
 * the unbatched path.
 */
#include "graphics/TStarSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/LView.h"
#include "graphics/GLEntryPoints.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "graphics/TTextureMemoryBudget.h"
#include "graphics/UDrawingHooks.h"
#include "utilities/TTimer.h"

// The buffer holds arraySize × 480 + 960 bytes: 20 vertices of 24 bytes per star plus 40 spare. A
// 700 array has room for 14000 vertices in 336960 bytes. These arrays are made at static
// initialisation and are never deleted.
TStarVertexArray* TStarVertexArray::sStarArrays[6] = {
    new TStarVertexArray(700), new TStarVertexArray(700), new TStarVertexArray(200),
    new TStarVertexArray(200), new TStarVertexArray(200), new TStarVertexArray(200)};
// Null until LoadStarTextures or DrawStar points it at the class's A array.
TStarVertexArray* TStarVertexArray::sCurrentStarArray[3] = {nullptr, nullptr, nullptr};
TOpenGLTexture* TStarVertexArray::sStarTextures[3] = {nullptr, nullptr, nullptr};
// Stays 1 until a load succeeds and an average colour has been read.
float TStarVertexArray::sStarSizeScale[3] = {1, 1, 1};
// Set when a load attempt starts, so later frames do not retry it, even after a throw;
// ReleaseStarTextures clears it.
bool TStarVertexArray::sStarTexturesTried = false;
bool TStarVertexArray::sStarTexturesLoaded = false;

namespace {

using SVA = TStarVertexArray;

// The five shifts of an anti-aliased star, and the two of a large bright one.
const float kFiveShifts[5][2] = {
    {0, 0}, {-0.2f, -0.4f}, {0.2f, 0.4f}, {0.4f, -0.2f}, {-0.4f, 0.2f}};
const float kTwoShifts[2][2] = {{-0.25f, -0.25f}, {0.25f, 0.25f}};

// The quads of AddStar's rule: the brightening, then one, two or five copies.
struct StarQuads {
  // Either 1, 2 or 5: the number of quads the star is drawn with.
  int count = 0;
  float shifts[5][2];
  // Half the side of each quad, in pixels.
  float half = 0;
  float red = 0, green = 0, blue = 0;
  // 256 only for the five-copy plan, so that five faint copies still add up to a full byte.
  float byteScale = 255;
};

StarQuads PlanQuads(float size, const FColour& colour) {
  StarQuads q;
  float half = size / 2, m = 1.8f;
  // Tiny stars keep a minimum quad of 1.5 pixels and are dimmed in proportion instead of shrunk.
  if (half < 0.75f) {
    m = half * 2.4f;
    half = 0.75f;
  }
  q.half = half;
  q.red = colour.red * m;
  q.green = colour.green * m;
  q.blue = colour.blue * m;
  const float sum = q.red + q.green + q.blue;
  // Faint stars get one quad: colour 0.1 at size 4 gives channels of 0.18, a sum of 0.54, and a
  // byte of 45.
  if (sum < 0.703125f) {
    q.count = 1;
    q.shifts[0][0] = q.shifts[0][1] = 0;
  } else if (half > 4) {
    q.red *= 0.5f;
    q.green *= 0.5f;
    q.blue *= 0.5f;
    q.count = 2;
    std::copy(&kTwoShifts[0][0], &kTwoShifts[0][0] + 4, &q.shifts[0][0]);
  } else {
    q.red *= 0.2f;
    q.green *= 0.2f;
    q.blue *= 0.2f;
    q.count = 5;
    q.byteScale = 256;
    std::copy(&kFiveShifts[0][0], &kFiveShifts[0][0] + 10, &q.shifts[0][0]);
  }
  return q;
}

// Truncates and clamps, so brightened channels saturate: 1.8 × 255 = 459 becomes 255.
UInt8 ColourByte(float channel, float scale) {
  return static_cast<UInt8>(std::clamp(std::trunc(channel * scale), 0.0f, 255.0f));
}

// The corners of a quad in AddStar's order with their texture coordinates.
const float kCorners[4][4] = {{0, 0, -1, -1}, {0, 1, -1, 1}, {1, 1, 1, 1}, {1, 0, 1, -1}};

// Emits the four corners at ±h around (x, y) with texture coordinates 0 to 1. It must be called
// between glBegin and glEnd.
void ImmediateQuad(float x, float y, float h) {
  for (const auto& c : kCorners) {
    glTexCoord2f(c[0], c[1]);
    glVertex2f(x + c[2] * h, y + c[3] * h);
  }
}

// The hook's image-set name when it gives one, otherwise string 21 of resource 5001.
std::string StarImageSetName() {
  const std::string name = DrawingHooks().starImageSet();
  if (!name.empty()) return name;
  const LStr255 fallback(5001, 21);
  return std::string(reinterpret_cast<const char*>(fallback.GetCharsPtr()), fallback.GetLength());
}

}  // namespace

// Below 2.5 is small, below 7 is medium, anything else is large; 2.5 itself is medium and 7 is
// large.
int StarSizeClass(float size) {
  return size < 2.5f ? kSmallStars : size < 7 ? kMediumStars : kLargeStars;
}

TStarVertexArray::TStarVertexArray(SInt32 arraySize)
    : fBufferSize(arraySize * 480 + 960), fCapacity(arraySize * 20) {
  fVertices = static_cast<UInt8*>(TTavroOS::Allocate(fBufferSize));
}

TStarVertexArray::~TStarVertexArray() {
  std::free(fVertices);
}

bool TStarVertexArray::AddStar(const FPoint& point, float size, const FColour& colour) {
  // Without a buffer the star is dropped, and true keeps the caller on this array.
  if (!fVertices) return true;
  const StarQuads q = PlanQuads(size, colour);
  const UInt8 r = ColourByte(q.red, q.byteScale), g = ColourByte(q.green, q.byteScale),
              b = ColourByte(q.blue, q.byteScale);
  TStarVertex* v = reinterpret_cast<TStarVertex*>(fVertices) + fCount;
  for (int i = 0; i < q.count; ++i) {
    const float x = point.h + q.shifts[i][0], y = point.v + q.shifts[i][1];
    for (const auto& c : kCorners)
      *v++ = TStarVertex{c[0], c[1], r, g, b, 255, x + c[2] * q.half, y + c[3] * q.half, 0};
  }
  fCount += 4 * q.count;
  // A star never writes more than 20 vertices, and it starts below the capacity, so it always fits
  // in the 40 spare slots. For a 700 array, a count of 13995 + 20 reaches 14015 ≤ 14040; then the
  // array is drawn and false is returned.
  if (fCount < fCapacity) return true;
  Flush();
  return false;
}

void TStarVertexArray::Flush() {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // Without a drawer the queue is kept rather than emptied.
  if (fCount == 0 || !drawer) return;
  // The pointer is set before the lock, and the count is reset before the unlock; both lock calls
  // are optional entry points.
  glInterleavedArrays(GL_T2F_C4UB_V3F, 0, fVertices);
  if (GLEntry::glLockArraysEXT) GLEntry::glLockArraysEXT(0, fCount);
  drawer->SwitchState(fPreset);
  BindGLTexture(fTexture, false);
  glDrawArrays(GL_QUADS, 0, fCount);
  fCount = 0;
  if (GLEntry::glUnlockArraysEXT) GLEntry::glUnlockArraysEXT();
}

void LoadStarTextures(TScene* scene) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  bool loadedNow = false;
  // A load is attempted only while the drawer's pane is shown, and only once per
  // ReleaseStarTextures.
  if (!SVA::sStarTexturesTried && drawer && drawer->GetPane() && drawer->GetPane()->IsShown()) {
    SVA::sStarTexturesTried = true;
    SVA::sStarTexturesLoaded = false;
    try {
      const LStr255 folder(5001, 17);
      std::string sub(reinterpret_cast<const char*>(folder.GetCharsPtr()), folder.GetLength());
      sub += '/';
      sub += StarImageSetName();
      for (int k = 0; k < 3; ++k) {
        LFile file;
        const LStr255 name(5001, static_cast<SInt16>(18 + k));
        // A missing file skips its class and leaves any earlier texture for that class in place.
        if (!DrawingHooks().findDataFile(LStr255(sub.c_str()), name, file)) continue;
        delete SVA::sStarTextures[k];
        auto* texture = new TOpenGLTexture;
        SVA::sStarTextures[k] = texture;
        texture->SetComputeAverageColour(true);
        // Only a texture that loaded is taken out of the memory budget.
        if (texture->LoadFromFile(file, false)) gTextureMemoryBudget.Remove(texture);
      }
      // Counts as loaded even when some of the files were missing; only a throw leaves it false.
      SVA::sStarTexturesLoaded = true;
      loadedNow = true;
    } catch (...) {
      SVA::sStarTexturesLoaded = false;
    }
  }
  if (loadedNow) {
    for (int k = 0; k < 3; ++k) {
      FColour average(1, 1, 1, 1);
      if (SVA::sStarTextures[k]) SVA::sStarTextures[k]->GetAverageColour(average);
      // The mean of the average colour, clamped to 0.1–1, sets the scale to 1/√a. An average of
      // 0.25 gives 2, a missing texture (white) gives 1, and a very dark one gives about 3.16, so
      // dim textures draw larger.
      const float a = std::clamp((average.red + average.green + average.blue) / 3, 0.1f, 1.0f);
      SVA::sStarSizeScale[k] = 1 / std::sqrt(a);
    }
  }
  // Without loaded textures the arrays keep their earlier texture and preset, and the current
  // arrays are not set.
  if (!SVA::sStarTexturesLoaded) return;
  const SInt32 preset =
      scene && DrawingHooks().isPrinting(scene) ? kStarSpritesPrint : kStarSprites;
  const double now = GetSeconds();
  for (TOpenGLTexture* texture : SVA::sStarTextures)
    if (texture) texture->SetLastUse(now);
  for (int k = 0; k < 3; ++k) {
    if (!SVA::sCurrentStarArray[k]) SVA::sCurrentStarArray[k] = SVA::sStarArrays[2 * k];
    const GLuint name = SVA::sStarTextures[k] ? SVA::sStarTextures[k]->GetTextureID() : 0;
    SVA::sStarArrays[2 * k]->SetTexture(name, preset);
    SVA::sStarArrays[2 * k + 1]->SetTexture(name, preset);
  }
}

void ReleaseStarTextures() {
  for (TOpenGLTexture*& texture : SVA::sStarTextures) {
    delete texture;
    texture = nullptr;
  }
  SVA::sStarTexturesTried = false;
  SVA::sStarTexturesLoaded = false;
}

// Falls back to the immediate path with the class's texture when the hook is off or compiled
// arrays are missing. Enlarging comes before the class is chosen, so size 2 enlarged to 3 is
// medium; the texture scale comes after, so it never changes the class.
bool DrawStar(const FPoint& point, float size, const FColour* colour, bool larger, bool crisp) {
  if (!DrawingHooks().starVertexArrays() || !TOpenGLDrawer::sHasCompiledVertexArrays)
    return DrawStarImmediate(point, size, colour, larger, crisp, 0);
  if (larger) size *= 1.5f;
  const FColour c = colour ? *colour : FColour(1, 1, 1, 1);
  const int k = StarSizeClass(size);
  size *= SVA::sStarSizeScale[k];
  if (!SVA::sCurrentStarArray[k]) SVA::sCurrentStarArray[k] = SVA::sStarArrays[2 * k];
  TStarVertexArray*& current = SVA::sCurrentStarArray[k];
  // A full array has just been drawn, so the class switches to the other array of its pair.
  if (!current->AddStar(point, size, c))
    current =
        current == SVA::sStarArrays[2 * k] ? SVA::sStarArrays[2 * k + 1] : SVA::sStarArrays[2 * k];
  return true;
}

// Returns false without a drawer. A texture that is given is used with the kStarSprites preset and
// the size as is. For 0, the class's texture, scale and A-array preset are used, and the A array's
// preset may be the printing one.
bool DrawStarImmediate(const FPoint& point, float size, const FColour* colour, bool larger,
                       bool crisp, GLuint texture) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (!drawer) return false;
  if (larger) size *= 1.5f;
  SInt32 preset = kStarSprites;
  if (texture == 0) {
    const int k = StarSizeClass(size);
    size *= SVA::sStarSizeScale[k];
    texture = SVA::sStarTextures[k] ? SVA::sStarTextures[k]->GetTextureID() : 0;
    preset = SVA::sStarArrays[2 * k]->GetPreset();
  }
  drawer->SwitchState(preset);
  BindGLTexture(texture, false);
  const FColour c = colour ? *colour : FColour(1, 1, 1, 1);
  StarQuads q;
  // Crisp stars skip the brightening and the minimum size: half > 4 gives one full-intensity quad,
  // otherwise five at 0.2.
  if (crisp) {
    q.half = size / 2;
    q.red = c.red;
    q.green = c.green;
    q.blue = c.blue;
    q.shifts[0][0] = q.shifts[0][1] = 0;
    q.count = 1;
    if (q.half <= 4) {
      q.red *= 0.2f;
      q.green *= 0.2f;
      q.blue *= 0.2f;
      q.count = 5;
      std::copy(&kFiveShifts[0][0], &kFiveShifts[0][0] + 10, &q.shifts[0][0]);
    }
  } else {
    q = PlanQuads(size, c);
  }
  glColor4f(q.red, q.green, q.blue, 1);
  glBegin(GL_QUADS);
  for (int i = 0; i < q.count; ++i)
    ImmediateQuad(point.h + q.shifts[i][0], point.v + q.shifts[i][1], q.half);
  glEnd();
  return true;
}

void FlushStarArrays() {
  for (int k = 0; k < 3; ++k) {
    TStarVertexArray* a = SVA::sStarArrays[2 * k];
    TStarVertexArray* b = SVA::sStarArrays[2 * k + 1];
    // Before drawing, each class's current array becomes the one holding fewer vertices, with B on
    // a tie.
    SVA::sCurrentStarArray[k] = a->GetCount() < b->GetCount() ? a : b;
  }
  // All A arrays are drawn, then all B arrays.
  for (int i : {0, 2, 4, 1, 3, 5}) SVA::sStarArrays[i]->Flush();
  if (gGDI.GetOpenGLDrawer()) glFlush();
}
