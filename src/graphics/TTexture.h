// A texture: an image read from a file and held as 32-bit pixels (blue, green, red, alpha), with
// the requested and loaded settings and the flags that steer decoding and upload. The readers
// and writers of the image files live in TTextureImageFiles.cpp and TTextureReaders.cpp.
#pragma once

#include <cstdint>

#include "framework/core/LFile.h"
#include "graphics/FColour.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"
#include "utilities/VGeometry.h"

class LString;
typedef struct ComponentRecord* ComponentInstance;

// Flags of a texture; the readers and the upload share them.
enum : UInt32 {
  kTextureBuildMipmaps = 0x1,
  kTextureHasMipmaps = 0x2,
  kTextureCompressed = 0x4,
  kTextureComputeAverageColour = 0x8,
  kTextureAlphaFromColour = 0x10,
  kTextureRectangle = 0x20,
  kTextureLoadOnDemand = 0x40,
  kTextureLoadAttempted = 0x80,
  kTextureHeaderOnly = 0x100,
  kTextureBottomUp = 0x200,
  kTexturePremultiply = 0x400,
  kTextureAsynchronous = 0x1000,
  kTextureQueued = 0x2000,
};

// Format codes.
enum : SInt32 {
  kImageFormatNone = 0,
  kImageFormatDDS = 1,
  kImageFormatPNG = 2,
  kImageFormatRAW = 3,
  kImageFormatJPEG = 4,
  kImageFormatQuickTime5 = 5,
  kImageFormatQuickTime = 11,
};

// Reader and writer status codes besides the file manager's.
enum : SInt16 {
  kTextureNotDDS = 24325,
  kTextureDDSNotDXT = 24326,
  kTextureJPEGNotPOT = 24327,
  kTextureNotPNG = 24328,
  kTextureNotJPEG = 24329,
};

inline constexpr SInt32 kTextureBytesPerPixel = 4;
// The file name extensions of the formats.
inline constexpr SInt16 STRx_TextureFileExtensions = 14000;
// Item 2: the textures folder of the data folder.
inline constexpr SInt16 STRx_InterfaceImages = 10174;

class TTexture {
 public:
  TTexture();
  virtual ~TTexture();
  TTexture(const TTexture&) = delete;
  TTexture& operator=(const TTexture&) = delete;

  // Virtual operations, in slot order.
  virtual const char* GetClassName() const { return "TTexture"; }
  virtual bool IsLoaded() const;
  virtual void Unload();
  virtual void Reset();
  virtual SInt16 LoadImage(bool async);
  virtual bool AdjustImageSize(SInt32& height, SInt32& width);
  virtual void PostProcessImage();

  // Detects the format and takes the file (TTextureImageFiles.cpp).
  void SetImageFile(const LFile& file);
  bool LoadFromFile(const LFile& file, bool async);
  // Loads unless the same image is loaded with the same settings.
  bool Load(bool async);
  // FindTextureFile, then a synchronous LoadFromFile.
  bool LoadNamed(const LString& name);
  bool ImageFileExists() const;
  void GetImageFile(LFile& file) const { file = fImageFile; }
  const char* GetImagePath() const;

  // Height (v) and width (h), reading only the header when needed; false and 0 x 0 without.
  bool GetImageSize(VPoint& size);
  QDRect GetBounds() const;
  FRect GetBoundsF() const;
  VRect GetBoundsV() const;
  // Releases the pixels and sets the size a RAW file is read at.
  void SetImageSize(SInt32 height, SInt32 width);
  void SetDetailLevel(SInt32 level) { fRequestedDetailLevel = level; }
  void SetBlackLevel(UInt8 level) { fRequestedBlackLevel = level; }
  void SetDecodeScale(double scale) { fDecodeScale = scale; }
  void SetHeaderOnly(bool on) { SetFlag(kTextureHeaderOnly, on); }
  void SetQueued(bool on) { SetFlag(kTextureQueued, on); }
  bool IsReducible() const { return fFormatCode != kImageFormatDDS; }

  void ResampleImage(SInt32 newHeight, SInt32 newWidth);
  VPoint UVToPixel(const FPoint& uv) const;
  // Blue, green, red and alpha of a pixel as an FColour (each / 255).
  FColour GetPixelColour(SInt32 column, SInt32 row) const;
  bool GetColourAtUV(const FPoint& uv, FColour& colour) const;
  // Copies square n (1-based) of a strip of squares into the target.
  bool ExtractSquare(SInt32 n, TTexture& target) const;
  // Reloads from the file and tints every pixel brighter than the threshold.
  void TintBrightPixels(const FColour& colour, float threshold);

  // Writes the image in the format of the file's name (PNG or RAW).
  bool Save(const LFile& file);
  SInt16 SaveImage();

  // Readers and writers; each answers a status (0 success).
  SInt16 LoadPNG();
  SInt16 SavePNG();
  SInt16 LoadJPG();
  SInt16 LoadQT();
  SInt16 LoadRAW();
  SInt16 SaveRAW();

  static void GetChannelOffsets(SInt32& blue, SInt32& green, SInt32& red, SInt32& alpha) {
    blue = 0, green = 1, red = 2, alpha = 3;
  }

  UInt32 GetFlags() const { return fFlags; }
  void SetFlags(UInt32 flags) { fFlags = flags; }
  SInt32 GetFormatCode() const { return fFormatCode; }
  SInt32 GetWidth() const { return fWidth; }
  SInt32 GetHeight() const { return fHeight; }
  UInt8 GetChannels() const { return fChannels; }
  UInt8* GetPixelBuffer() const { return fPixelBuffer; }
  SInt32 GetBufferLength() const { return fBufferLength; }

  // The largest side of an OpenGL texture image; the GL set-up sets the driver's maximum.
  static SInt32 sMaxSize;

 protected:
  void SetFlag(UInt32 flag, bool on) { fFlags = on ? (fFlags | flag) : (fFlags & ~flag); }
  // Frees the pixel buffer (unless it is borrowed) and clears it and its length.
  void ReleasePixelBuffer();
  // Interface textures keep the file's size: no rounding to powers of two.
  virtual bool KeepsNaturalSize() const { return false; }
  // The buffer a full read decodes into: the existing one when it holds width x height pixels,
  // else a new one; -1 when an existing one is too small, -41 when none can be had.
  SInt16 EstablishPixelBuffer(size_t rowBytes);
  // One "%s::%s(): ..." line in the OpenGL trace file.
  void LogLine(const char* method, const char* format, ...) const
      __attribute__((format(printf, 3, 4)));
  // True when the reduced preview applies to this decode.
  bool WantsReducedPreview() const { return fRequestedDetailLevel == 0 && fLoadedDetailLevel != 0; }

  UInt32 fFlags = 0;
  SInt32 fFormatCode = 0;
  LFile fImageFile;
  SInt32 fHeight = 0;
  SInt32 fWidth = 0;
  UInt8 fChannels = 0;
  UInt8* fPixelBuffer = nullptr;
  SInt32 fBufferLength = 0;
  // The buffer belongs to someone else (a DIB section) and is never freed here.
  bool fPixelBufferBorrowed = false;
  double fDecodeScale = 1.0;
  SInt32 fLoadedDetailLevel = 2;
  SInt32 fRequestedDetailLevel = 2;
  UInt8 fLoadedBlackLevel = 0;
  UInt8 fRequestedBlackLevel = 0;
  ComponentInstance fQTImporter = nullptr;

 private:
  void ResetFields();
};

// The file of that name in the data folder's textures folder: 0, or -43 when there is none.
SInt16 FindTextureFile(const LString& name, LFile& file);
// The format code of a file by its name; see TTextureImageFiles.cpp.
SInt32 DetectImageFileFormat(const LFile& file, LFile* resolved, ComponentInstance* importer);
// Whether a side is a power of two (0 counts as one).
bool IsPowerOfTwoSide(SInt32 n);
// The nearest power of two; at equal distance the smaller.
SInt32 NearestPowerOfTwo(SInt32 n);
