// A texture for OpenGL: the GL texture name, on-demand upload, the upload parameters, the
// average colour and what the texture memory budget needs; and the empty render-target texture.
// The upload itself is in TOpenGLTextureUpload.cpp, the DDS reader in TTextureDDS.cpp.
#pragma once

#include <GL/gl.h>

#include "graphics/TTexture.h"
#include "utilities/TCartesian.h"

class TOpenGLDrawer;

// Decoded DDS data waiting for upload: every level's blocks as stored in the file.
struct DDS_IMAGE_DATA {
  SInt32 width = 0;
  SInt32 height = 0;
  SInt32 blockSize = 0;  // 8 for DXT1, 16 for DXT3 and DXT5
  SInt32 format = 0;     // the GL compressed format
  SInt32 numMipMaps = 0;
  UInt8* pixels = nullptr;
  ~DDS_IMAGE_DATA() { delete[] pixels; }
};

class TOpenGLTexture : public TTexture {
 public:
  TOpenGLTexture();
  ~TOpenGLTexture() override;

  const char* GetClassName() const override { return "TOpenGLTexture"; }
  bool IsLoaded() const override { return fTextureID != 0; }
  void Unload() override;
  void Reset() override;
  SInt16 LoadImage(bool async) override;
  bool AdjustImageSize(SInt32& height, SInt32& width) override;
  void PostProcessImage() override;

  // The name to draw with, loading on demand; 0 while nothing can be drawn.
  GLuint GetTextureID();
  // Draws the texture filling the rectangle; loads it first when it has no name.
  SInt32 DrawInRect(TOpenGLDrawer* drawer, const FRect& rect, SInt32 state, float opacity,
                    float brightness, const FColour* tint);

  bool SetMipmaps(bool on);
  bool SetRectangle(bool on);
  void SetLoadOnDemand(bool on) { SetFlag(kTextureLoadOnDemand, on); }
  void SetComputeAverageColour(bool on) { SetFlag(kTextureComputeAverageColour, on); }
  void SetWrapMode(GLenum mode) { fWrapMode = mode; }
  void SetLastUse(double seconds) { fLastUse = seconds; }
  double GetLastUse() const { return fLastUse; }
  GLenum GetWrapMode() const { return fWrapMode; }

  void GetAverageColour(FColour& colour) const;
  void GetColourSum(TCartesian& sum) const { sum = fColourSum; }
  SInt32 GetColourSampleCount() const { return fColourSampleCount; }

  bool HasDecodedImage() const;
  SInt16 DecodeImage();
  // Ends the texture's ownership of its name and answers it.
  GLuint DetachTextureID();
  bool IsPurgeable() const { return (fFlags & kTextureLoadOnDemand) != 0; }
  double GetVideoMemory() const { return fVideoMemory; }
  double GetVideoMemoryMB() const { return fVideoMemory / 1048576.0; }
  const DDS_IMAGE_DATA* GetDDSImage() const { return fDDSImage; }

  // Reads the DDS file's levels into the DDS image (TTextureDDS.cpp).
  SInt16 EstablishImageBuffer_DDS();
  // Uploads the decoded image or the DDS data (TOpenGLTextureUpload.cpp).
  bool SendImageBufferToGPU();
  bool SendImageBufferToGPU_DDS();

 protected:
  void ReleaseDDSImage();

  DDS_IMAGE_DATA* fDDSImage = nullptr;
  GLuint fTextureID = 0;
  GLenum fWrapMode = 0x2900;  // GL_CLAMP
  GLenum fPixelType = GL_UNSIGNED_BYTE;
  GLenum fPixelFormat = 0x80E1;  // GL_BGRA
  SInt32 fColourSampleCount = 0;
  TCartesian fColourSum{0, 0, 0};
  double fLastUse = 0;
  double fVideoMemory = 0;

 private:
  void ResetGLFields();
};

// An empty GL_RGBA8 texture of a size, drawn into as a render target.
class TFBOTexture : public TOpenGLTexture {
 public:
  TFBOTexture(SInt32 width, SInt32 height, bool mipmaps);
};
