/*
 * Keeps a texture's OpenGL name in step with its image. The image is decoded (the DDS reader or
 * the base texture), post-processed for the average colour and the black level, then uploaded by
 * SendImageBufferToGPU, after which the texture memory budget tracks it. GetTextureID is the
 * drawing entry point: it uploads an image already decoded for an asynchronous texture, or loads
 * synchronously unless a load was already attempted, and stamps the last use. Unload and
 * DetachTextureID give up the name and leave the budget; Reset also drops DDS data and restores
 * defaults taken from the drawer's wrap mode and the compression hook.
 */
#include "graphics/TOpenGLTexture.h"

#include <GL/glext.h>

#include <algorithm>

#include "graphics/TAsyncOpenGLTextureLoader.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTextureMemoryBudget.h"
#include "graphics/UDrawingHooks.h"
#include "utilities/TTimer.h"

TOpenGLTexture::TOpenGLTexture() {
  ResetGLFields();
}

TOpenGLTexture::~TOpenGLTexture() {
  // Deletes the GL name and leaves the budget before the DDS data is freed.
  TOpenGLTexture::Unload();
  ReleaseDDSImage();
}

void TOpenGLTexture::ResetGLFields() {
  fDDSImage = nullptr;
  fTextureID = 0;
  const TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // Without a drawer the wrap mode falls back to GL_CLAMP.
  fWrapMode = drawer ? drawer->GetDefaultWrapMode() : GL_CLAMP;
  fPixelType = GL_UNSIGNED_BYTE;
  fPixelFormat = GL_BGRA;
  fColourSampleCount = 0;
  fColourSum = TCartesian(0, 0, 0);
  fLastUse = 0;
  fVideoMemory = 0;
  // Compression replaces mipmap building: with the hook on, a new texture is compressed and builds
  // no mipmaps.
  fFlags = kTextureLoadOnDemand | kTextureBuildMipmaps;
  if (DrawingHooks().compressTextures())
    fFlags = (fFlags | kTextureCompressed) & ~kTextureBuildMipmaps;
}

void TOpenGLTexture::Reset() {
  Unload();
  ReleaseDDSImage();
  TTexture::Reset();
  ResetGLFields();
}

void TOpenGLTexture::ReleaseDDSImage() {
  delete fDDSImage;
  fDDSImage = nullptr;
}

void TOpenGLTexture::Unload() {
  if (fTextureID) glDeleteTextures(1, &fTextureID);
  fTextureID = 0;
  fColourSampleCount = 0;
  fColourSum = TCartesian(0, 0, 0);
  // Also leaves the budget and clears the load-on-demand and load-attempted flags, so the
  // on-demand branch of GetTextureID no longer loads this texture.
  DetachTextureID();
  TTexture::Unload();
}

GLuint TOpenGLTexture::DetachTextureID() {
  const GLuint name = fTextureID;
  fTextureID = 0;
  gTextureMemoryBudget.Remove(this);
  fFlags &= ~(kTextureLoadOnDemand | kTextureLoadAttempted);
  return name;
}

bool TOpenGLTexture::HasDecodedImage() const {
  // DDS textures keep their decoded data in fDDSImage, all others in the base pixel buffer.
  return fFormatCode == kImageFormatDDS ? fDDSImage != nullptr : fPixelBuffer != nullptr;
}

SInt16 TOpenGLTexture::DecodeImage() {
  if (fFormatCode == kImageFormatDDS) return EstablishImageBuffer_DDS();
  return TTexture::LoadImage(false);
}

SInt16 TOpenGLTexture::LoadImage(bool async) {
  // A loader with worker threads would take the texture here; this one never has any.
  if (async && TAsyncOpenGLTextureLoader::GetInstance()->IsAvailable()) {
    // While queued, GetTextureID neither uploads nor starts another load.
    SetQueued(true);
    return 0;
  }
  SInt16 result = DecodeImage();
  // A header-only load stops after decoding; otherwise a failed upload turns success into -1.
  if (result == 0 && !(fFlags & kTextureHeaderOnly) && !SendImageBufferToGPU()) result = -1;
  return result;
}

GLuint TOpenGLTexture::GetTextureID() {
  if (fTextureID) {
    fLastUse = GetSeconds();
    return fTextureID;
  }
  // An asynchronous texture whose image is decoded and no longer queued is uploaded here, on the
  // calling thread.
  if ((fFlags & kTextureAsynchronous) && HasDecodedImage() && !(fFlags & kTextureQueued) &&
      SendImageBufferToGPU()) {
    fLastUse = GetSeconds();
    return fTextureID;
  }
  GLuint result = 0;
  if (fFlags & kTextureLoadOnDemand) {
    if (fFlags & kTextureAsynchronous) {
      // Asynchronous: a load starts only when nothing is decoded or queued; the name comes on a
      // later call, so 0 is answered now.
      if (!HasDecodedImage() && !(fFlags & kTextureQueued)) LoadImage(true);
    } else if (!(fFlags & kTextureLoadAttempted)) {
      // Synchronous: the name is whatever the load left, 0 on failure.
      LoadImage(false);
      result = fTextureID;
    }
  }
  if (result) fLastUse = GetSeconds();
  return result;
}

bool TOpenGLTexture::AdjustImageSize(SInt32& height, SInt32& width) {
  // QuickTime images are never resized here; false means the size is unchanged.
  if (fFormatCode == kImageFormatQuickTime || fFormatCode == kImageFormatQuickTime5) return false;
  const SInt32 oldHeight = height, oldWidth = width;
  // A reduced preview is scaled so width plus height is about 125, never shrunk below a fifth and
  // never enlarged. Example: 500 x 300 gives 125 / 800 = 0.156, clamped to 0.2, so 100 x 60.
  if (WantsReducedPreview() && width + height > 0) {
    float factor = 125.0f / float(width + height);
    factor = std::clamp(factor, 0.2f, 1.0f);
    width = static_cast<SInt32>(width * factor);
    height = static_cast<SInt32>(height * factor);
  }
  // Rectangle textures keep any size; all others are brought to powers of two on both sides.
  if (!(fFlags & kTextureRectangle) && !(IsPowerOfTwoSide(width) && IsPowerOfTwoSide(height))) {
    width = NearestPowerOfTwo(width);
    height = NearestPowerOfTwo(height);
  }
  // The larger side is capped at sMaxSize, keeping the aspect; the second test catches a height
  // still above the cap. Example with a cap of 1024: 2048 x 512 becomes 1024 x 256.
  if (sMaxSize > 0 && width > sMaxSize) {
    height = static_cast<SInt32>(double(height) * sMaxSize / width);
    width = sMaxSize;
  }
  if (sMaxSize > 0 && height > sMaxSize) {
    width = static_cast<SInt32>(double(width) * sMaxSize / height);
    height = sMaxSize;
  }
  return height != oldHeight || width != oldWidth;
}

void TOpenGLTexture::PostProcessImage() {
  TTexture::PostProcessImage();
  if (!fPixelBuffer) return;
  if (fFlags & kTextureComputeAverageColour) {
    fColourSampleCount = 0;
    fColourSum = TCartesian(0, 0, 0);
    // Byte 2 feeds red and byte 0 blue, matching the BGRA order; pure black pixels are left out of
    // the average.
    for (SInt32 i = 0; i + 3 < fBufferLength; i += 4) {
      const UInt8* p = fPixelBuffer + i;
      if (!p[0] && !p[1] && !p[2]) continue;
      fColourSum.x += p[2] / 255.0;
      fColourSum.y += p[1] / 255.0;
      fColourSum.z += p[0] / 255.0;
      ++fColourSampleCount;
    }
  }
  // Subtracts the requested black level from each colour byte, flooring at 0 and leaving alpha: a
  // level of 40 turns 100 into 60 and 30 into 0.
  if (fRequestedBlackLevel > 0 && fRequestedBlackLevel != fLoadedBlackLevel) {
    const UInt8 level = fRequestedBlackLevel;
    for (SInt32 i = 0; i + 3 < fBufferLength; i += 4)
      for (int k = 0; k < 3; ++k) {
        UInt8& c = fPixelBuffer[i + k];
        c = c > level ? UInt8(c - level) : UInt8(0);
      }
  }
}

void TOpenGLTexture::GetAverageColour(FColour& colour) const {
  // The colour is left untouched unless averaging is on and the texture is uploaded; with no
  // non-black samples it is white.
  if (!(fFlags & kTextureComputeAverageColour) || !fTextureID) return;
  colour = FColour(1, 1, 1, 1);
  if (fColourSampleCount <= 0) return;
  colour.red = std::clamp(float(fColourSum.x / fColourSampleCount), 0.0f, 1.0f);
  colour.green = std::clamp(float(fColourSum.y / fColourSampleCount), 0.0f, 1.0f);
  colour.blue = std::clamp(float(fColourSum.z / fColourSampleCount), 0.0f, 1.0f);
}

bool TOpenGLTexture::SetMipmaps(bool on) {
  // Rectangle and compressed textures never mipmap; the answer is the setting actually stored.
  if (on && (fFlags & (kTextureRectangle | kTextureCompressed))) on = false;
  SetFlag(kTextureBuildMipmaps, on);
  return on;
}

bool TOpenGLTexture::SetRectangle(bool on) {
  const bool drawerExists = gGDI.GetOpenGLDrawer() || TOpenGLDrawer::sOpenGLInitialised;
  // A rectangle needs a drawer (or initialised OpenGL) and the extension; turning it on also drops
  // mipmaps.
  if (on && !(drawerExists && HasTextureRectangle())) on = false;
  SetFlag(kTextureRectangle, on);
  if (on) fFlags &= ~kTextureBuildMipmaps;
  return on;
}

SInt32 TOpenGLTexture::DrawInRect(TOpenGLDrawer* drawer, const FRect& rect, SInt32 state,
                                  float opacity, float brightness, const FColour* tint) {
  // Loads synchronously when nothing is uploaded yet and there is an image format to load.
  if (!fTextureID && fFormatCode != kImageFormatNone) Load(false);
  if (drawer) drawer->SwitchState(state);
  BindGLTexture(GetTextureID(), false);
  FColour colour = tint ? *tint : FColour(1, 1, 1, 1);
  // Brightness and opacity both scale the RGB, so the colour is premultiplied by opacity; alpha
  // carries the opacity alone.
  colour.ScaleRGB(brightness * opacity);
  colour.alpha = opacity;
  colour.SetGLColour();
  glBegin(GL_QUADS);
  // v runs from 0 at the rectangle's top to 1 at its bottom, u from left to right.
  glTexCoord2f(0, 0);
  glVertex2f(rect.left, rect.top);
  glTexCoord2f(0, 1);
  glVertex2f(rect.left, rect.bottom);
  glTexCoord2f(1, 1);
  glVertex2f(rect.right, rect.bottom);
  glTexCoord2f(1, 0);
  glVertex2f(rect.right, rect.top);
  glEnd();
  return 0;
}

// Allocates storage with no pixels, clamped at the edges, filtered linearly and trilinearly when
// mipmaps are asked for; the name is deleted by Unload like any other.
TFBOTexture::TFBOTexture(SInt32 width, SInt32 height, bool mipmaps) {
  glGenTextures(1, &fTextureID);
  glBindTexture(GL_TEXTURE_2D, fTextureID);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  fWidth = width;
  fHeight = height;
}
