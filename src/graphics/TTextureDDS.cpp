// The DDS reader: the header of a DirectDraw Surface file and its DXT1, DXT3 or DXT5 blocks,
// kept compressed for the upload.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <new>

#include "framework/core/LException.h"
#include "graphics/TOpenGLTexture.h"

namespace {

// Builds a 32-bit value from four bytes, lowest first, as the DDS header stores them, whatever the
// host's byte order.
UInt32 LittleEndianWord(const UInt8* p) {
  return UInt32(p[0]) | (UInt32(p[1]) << 8) | (UInt32(p[2]) << 16) | (UInt32(p[3]) << 24);
}

// The levels of a full chain: 1 + floor(log2(larger side)).
SInt32 FullChainLength(UInt32 width, UInt32 height) {
  UInt32 side = width > height ? width : height;
  SInt32 n = 1;
  // Counts halvings down to 1. A 256 x 64 image halves 256 eight times, giving 9 levels; a 1 x 1
  // or 0-sized image gives 1.
  while (side >= 2) {
    side /= 2;
    ++n;
  }
  return n;
}

// Closes the file's data fork when it leaves scope, so every return below closes it, early
// failures included; errors from closing are swallowed because a destructor must not throw.
class StForkCloser {
 public:
  explicit StForkCloser(LFile& file) : fFile(file) {}
  ~StForkCloser() {
    try {
      fFile.CloseDataFork();
    } catch (const LException&) {
    }
  }
  StForkCloser(const StForkCloser&) = delete;
  StForkCloser& operator=(const StForkCloser&) = delete;

 private:
  LFile& fFile;
};

}  // namespace

// Reads the 4-byte magic, the 124-byte descriptor and then the compressed levels, back to back,
// into fDDSImage. With the header-only flag it stops once width and height are set.
SInt16 TOpenGLTexture::EstablishImageBuffer_DDS() {
  static const char* const kMethod = "TOpenGLTexture::EstablishImageBuffer_DDS";
  const bool headerOnly = (fFlags & kTextureHeaderOnly) != 0;
  LFile file(fImageFile);
  // Declared after file, so it is destroyed first and closes the fork while the file object still
  // exists.
  StForkCloser closer(file);
  SInt16 ref = -1;
  SInt32 length = 0;
  try {
    ref = file.OpenDataFork(fsRdPerm);
    if (GetEOF(ref, &length) != noErr) length = 0;
  } catch (const LException&) {
    LogLine(kMethod, "Failed to open the file: %s", GetImagePath());
    if (!headerOnly) fFlags |= kTextureLoadAttempted;
    return -1;
  }
  // Every failure after the open goes through here: it frees any partly built image and marks the
  // load as attempted, unless only the header was wanted.
  auto fail = [&](SInt16 status) {
    ReleaseDDSImage();
    if (!headerOnly) fFlags |= kTextureLoadAttempted;
    return status;
  };
  if (length <= 0) {
    LogLine(kMethod, "Failed to open the file: %s", GetImagePath());
    return fail(-43);
  }
  char magic[4] = {};
  SInt32 count = 4;
  // FSRead lowers count to what it read, so a file shorter than the magic fails here.
  if (FSRead(ref, &count, magic) != noErr || count != 4 || std::memcmp(magic, "DDS ", 4) != 0) {
    LogLine(kMethod, "File does not appear to be in DDS format: %s", GetImagePath());
    return fail(kTextureNotDDS);
  }
  UInt8 descriptor[124] = {};
  count = 124;
  if (FSRead(ref, &count, descriptor) != noErr || count != 124) {
    LogLine(kMethod, "Error reading DDS surface descriptor data: %s", GetImagePath());
    return fail(kTextureNotDDS);
  }
  // Offsets in the descriptor are those of the file less the 4 bytes of the magic.
  const UInt32 height = LittleEndianWord(descriptor + 8);
  const UInt32 width = LittleEndianWord(descriptor + 12);
  const UInt32 linearSize = LittleEndianWord(descriptor + 16);
  const UInt32 mipmapCount = LittleEndianWord(descriptor + 24);
  const UInt8* fourCC = descriptor + 80;
  // A stored chain that is neither absent nor complete turns mipmap building off. A 256 x 256 file
  // with 5 levels (full chain 9) is then loaded below as one level.
  if (mipmapCount != 0 && mipmapCount != UInt32(FullChainLength(width, height)))
    fFlags &= ~kTextureBuildMipmaps;
  fWidth = static_cast<SInt32>(width);
  fHeight = static_cast<SInt32>(height);
  if (headerOnly) return 0;

  ReleaseDDSImage();
  fDDSImage = new (std::nothrow) DDS_IMAGE_DATA;
  if (!fDDSImage) {
    LogLine(kMethod, "Unable to allocate DDS_IMAGE_DATA struct.");
    return fail(-1);
  }
  if (std::memcmp(fourCC, "DXT1", 4) == 0) {
    fDDSImage->format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
  } else if (std::memcmp(fourCC, "DXT3", 4) == 0) {
    fDDSImage->format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
  } else if (std::memcmp(fourCC, "DXT5", 4) == 0) {
    fDDSImage->format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  } else {
    LogLine(kMethod, "File does not appear to be compressed using DXT1, DXT3, or DXT5: %s",
            GetImagePath());
    return fail(kTextureDDSNotDXT);
  }
  fChannels = 4;
  // linearSize is only checked for zero; the bytes to read are computed from the dimensions below.
  if (linearSize == 0) {
    LogLine(kMethod, "Error reading DDS file: %s", GetImagePath());
    return fail(kTextureNotDDS);
  }
  SInt32 levels = static_cast<SInt32>(mipmapCount);
  // Example: 9 stored levels with mipmap building on keep 9 and set the has-mipmaps flag; with
  // building off, only the top level is read.
  if (mipmapCount == 0 || !(fFlags & kTextureBuildMipmaps)) levels = 1;
  if (levels >= 2)
    fFlags |= kTextureHasMipmaps;
  else
    fFlags &= ~kTextureHasMipmaps;
  const SInt32 blockSize = fDDSImage->format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
  // The levels' bytes, counted without overflow and held against what follows the header.
  uint64_t total = 0;
  uint64_t w = width, h = height;
  // Each level takes ceil(w/4) x ceil(h/4) blocks, with sides that reach 0 counted as 1. A 256 x
  // 128 DXT5 file with 3 levels gives 64x32x16 + 32x16x16 + 16x8x16 = 43008 bytes.
  for (SInt32 i = 0; i < levels; ++i) {
    const uint64_t ww = w ? w : 1, hh = h ? h : 1;
    total += ((ww + 3) / 4) * ((hh + 3) / 4) * uint64_t(blockSize);
    w /= 2;
    h /= 2;
  }
  // 128 is the magic plus the descriptor, both already read, so length is at least 128 here and
  // the subtraction cannot wrap.
  if (total > uint64_t(length) - 128) {
    LogLine(kMethod, "Unable to read all data from DDS file: %s", GetImagePath());
    return fail(-1);
  }
  fDDSImage->pixels = new (std::nothrow) UInt8[size_t(total)];
  if (!fDDSImage->pixels) {
    LogLine(kMethod, "Unable to allocate pixel buffer while reading DDS file: %s", GetImagePath());
    return fail(-41);
  }
  // total fits in SInt32 because it is no larger than the file length checked above.
  count = static_cast<SInt32>(total);
  if (FSRead(ref, &count, fDDSImage->pixels) != noErr || uint64_t(count) != total) {
    LogLine(kMethod, "Unable to read all data from DDS file: %s", GetImagePath());
    return fail(-1);
  }
  fDDSImage->width = fWidth;
  fDDSImage->height = fHeight;
  fDDSImage->blockSize = blockSize;
  fDDSImage->numMipMaps = levels;
  fFlags |= kTextureLoadAttempted;
  return 0;
}
