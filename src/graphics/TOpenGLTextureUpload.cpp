// The upload of a texture's decoded pixels or DDS levels to OpenGL, with the video memory it
// takes.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include "graphics/GLEntryPoints.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TScreenEnvironment.h"
#include "graphics/TTextureMemoryBudget.h"

// Uploads the decoded pixels as one texture, sends DDS data its own way, picks target, internal
// format and mipmap path from the flags, then frees the pixels, works out the video memory and
// registers with the budget. On a GL error the name is deleted, the pixels are kept and false is
// answered. Example for the size check: 256 x 128 needs 131072 bytes.
bool TOpenGLTexture::SendImageBufferToGPU() {
  static const char* const kMethod = "TOpenGLTexture::SendImageBufferToGPU";
  if (fFormatCode == kImageFormatDDS) return SendImageBufferToGPU_DDS();
  // The upload reads width x height pixels: a buffer that holds fewer (a RAW file shorter than
  // the size its owner set) is not uploaded.
  if (!fPixelBuffer || fWidth <= 0 || fHeight <= 0 ||
      int64_t(fBufferLength) < int64_t(fWidth) * fHeight * 4)
    return false;
  fPixelType = GL_UNSIGNED_BYTE;
  bool first = false;
  // A new name gets a full glTexImage2D; an existing name without mipmaps is only refreshed with
  // glTexSubImage2D, which writes into the storage already there.
  if (fTextureID == 0) {
    glGenTextures(1, &fTextureID);
    first = true;
  }
  const bool rectangle = (fFlags & kTextureRectangle) != 0;
  const GLenum target = rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
  BindGLTexture(fTextureID, rectangle);
  // Byte alignment: rows are read with no padding between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Drains a pending error, so the check after the upload reports only this upload.
  CheckForError();
  const bool compressed = TOpenGLDrawer::sHasTextureCompression && (fFlags & kTextureCompressed);
  // Compression needs both driver support and the flag; uncompressed textures ask for 8-bit
  // channels when the screen is deeper than 30 bits, else leave the precision to the driver.
  const GLint internalFormat = compressed                   ? GL_COMPRESSED_RGBA_ARB
                               : GetScreenPixelDepth() > 30 ? GL_RGBA8
                                                            : GL_RGBA;
  glTexParameteri(target, GL_TEXTURE_WRAP_S, GLint(fWrapMode));
  glTexParameteri(target, GL_TEXTURE_WRAP_T, GLint(fWrapMode));
  const bool mipmaps = (fFlags & kTextureBuildMipmaps) != 0;
  if (mipmaps) {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // The extension value is the parameter name itself; setting it to 1 makes the driver build
    // mipmaps during glTexImage2D. Otherwise GLU builds and uploads every level, and its own
    // result is only logged.
    if (TOpenGLDrawer::fSGISMipMappingExtension != 0) {
      LogLine(kMethod, "Generating mipmaps via hardware for textureID=%d.", int(fTextureID));
      glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
      glTexParameteri(target, TOpenGLDrawer::fSGISMipMappingExtension, 1);
      glTexImage2D(target, 0, internalFormat, fWidth, fHeight, 0, fPixelFormat, fPixelType,
                   fPixelBuffer);
    } else {
      LogLine(kMethod, "Generating mipmaps via software for textureID=%d.", int(fTextureID));
      const GLint result = gluBuild2DMipmaps(target, internalFormat, fWidth, fHeight, fPixelFormat,
                                             fPixelType, fPixelBuffer);
      LogLine(kMethod, "Software mipmap generation %s.", result == 0 ? "succeeded" : "failed");
    }
  } else {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (first)
      glTexImage2D(target, 0, internalFormat, fWidth, fHeight, 0, fPixelFormat, fPixelType,
                   fPixelBuffer);
    else
      glTexSubImage2D(target, 0, 0, 0, fWidth, fHeight, fPixelFormat, fPixelType, fPixelBuffer);
  }
  if (const GLenum error = CheckForError()) {
    LogLine(kMethod, "OpenGL error loading textureID=%d! Error code: %d", int(fTextureID),
            int(error));
    glDeleteTextures(1, &fTextureID);
    fTextureID = 0;
    return false;
  }
  // The pixels now live on the GPU, so the client copy goes; after an error it is kept.
  ReleasePixelBuffer();
  if (mipmaps)
    fFlags |= kTextureHasMipmaps;
  else
    fFlags &= ~kTextureHasMipmaps;

  fVideoMemory = 0;
  // Compressed sizes are asked of the driver level by level until a level reports 0; without
  // mipmaps only level 0 counts.
  if (compressed) {
    for (GLint level = 0;; ++level) {
      GLint size = 0;
      glGetTexLevelParameteriv(target, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
      if (size <= 0) break;
      fVideoMemory += size;
      if (!mipmaps) break;
    }
  } else {
    // Uncompressed: 4 bytes a pixel, halving each side down to 1 x 1 when mipmapped. Example: 4 x
    // 2 counts 32 + 8 + 4 = 44 bytes.
    SInt32 w = fWidth, h = fHeight;
    fVideoMemory = double(w) * h * 4;
    while (mipmaps && (w > 1 || h > 1)) {
      if (w > 1) w /= 2;
      if (h > 1) h /= 2;
      fVideoMemory += double(w) * h * 4;
    }
  }
  // Registered only after success, with fVideoMemory already set.
  gTextureMemoryBudget.Register(this);
  return true;
}

bool TOpenGLTexture::SendImageBufferToGPU_DDS() {
  static const char* const kMethod = "TOpenGLTexture::SendImageBufferToGPU_DDS";
  // Uploads the DDS levels as stored, each already compressed, then frees the DDS data whether or
  // not the upload succeeded.
  if (!fDDSImage) return false;
  CheckForError();
  // The image to upload survives the unload of the old name.
  DDS_IMAGE_DATA* image = fDDSImage;
  fDDSImage = nullptr;
  if (fTextureID) Unload();
  fDDSImage = image;
  glGenTextures(1, &fTextureID);
  BindGLTexture(fTextureID, false);
  // Trilinear only when the texture is flagged as having mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  (fFlags & kTextureHasMipmaps) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(fWrapMode));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(fWrapMode));
  // The core entry point is preferred, the ARB one used otherwise; with neither, the loop is
  // skipped and the upload fails as GL_INVALID_OPERATION.
  auto upload = GLEntry::glCompressedTexImage2D ? GLEntry::glCompressedTexImage2D
                                                : GLEntry::glCompressedTexImage2DARB;
  GLenum error = upload ? GLenum(0) : GLenum(GL_INVALID_OPERATION);
  SInt32 w = image->width, h = image->height;
  size_t offset = 0;
  SInt32 uploaded = 0;
  for (SInt32 i = 0; upload && i < image->numMipMaps; ++i) {
    // Sides halve per level but never drop below 1.
    if (w == 0) w = 1;
    if (h == 0) h = 1;
    // Block-compressed size in 4 x 4 blocks, rounding up. Example: a 10 x 6 DXT5 level is 3 x 2
    // blocks of 16 bytes, 96 bytes; the sizes add up to the offset of the next level.
    const SInt32 size = ((w + 3) / 4) * ((h + 3) / 4) * image->blockSize;
    upload(GL_TEXTURE_2D, i, GLenum(image->format), w, h, 0, size, image->pixels + offset);
    // The first failing level stops the loop, and the name is deleted below, taking any levels
    // already uploaded with it.
    if ((error = CheckForError()) != 0) break;
    ++uploaded;
    offset += size_t(size);
    w /= 2;
    h /= 2;
  }
  bool result = true;
  if (error) {
    LogLine(kMethod, "OpenGL error loading textureID=%d! Error code: %d", int(fTextureID),
            int(error));
    glDeleteTextures(1, &fTextureID);
    fTextureID = 0;
    result = false;
  } else {
    fVideoMemory = 0;
    GLint isCompressed = 0;
    // Memory is counted only when level 0 reports compressed, summing the levels uploaded;
    // otherwise it stays 0.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &isCompressed);
    if (isCompressed == 1) {
      for (SInt32 level = 0; level < uploaded; ++level) {
        GLint size = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
        if (size > 0) fVideoMemory += size;
      }
    }
    gTextureMemoryBudget.Register(this);
  }
  // Freed on both paths, so a failed DDS upload leaves no data to upload again.
  ReleaseDDSImage();
  return result;
}
