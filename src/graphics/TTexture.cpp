/*
 * Manages a texture's pixels through their life. A file is set, Load dispatches by format code to
 * a reader, PostProcessImage may resize and derive alpha, and Unload or Reset give the memory
 * back. Requested and loaded detail and black levels decide whether Load may keep the pixels it
 * has. A set kTextureLoadAttempted makes Load give up until Unload clears it. Pixels are four
 * bytes in blue, green, red, alpha order.
 */
#include "graphics/TTexture.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/LString.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/UDrawingHooks.h"
#include "platform/quicktime/QTImportExport.h"

SInt32 TTexture::sMaxSize = 2048;

TTexture::TTexture() {
  ResetFields();
}

TTexture::~TTexture() {
  // The derived parts have run their own Unload already; this one releases what is left.
  TTexture::Unload();
}

void TTexture::ResetFields() {
  fFlags = 0;
  fFormatCode = kImageFormatNone;
  fImageFile = LFile();
  fHeight = fWidth = 0;
  fChannels = 0;
  fPixelBuffer = nullptr;
  fBufferLength = 0;
  fPixelBufferBorrowed = false;
  fDecodeScale = 1.0;
  fLoadedDetailLevel = 2;
  fRequestedDetailLevel = 2;
  fLoadedBlackLevel = 0;
  fRequestedBlackLevel = 0;
  fQTImporter = nullptr;
}

// Unlike Unload, Reset also forgets the file, format code, flags and settings, returning the
// object to its freshly built state.
void TTexture::Reset() {
  ReleasePixelBuffer();
  if (fQTImporter) CloseComponent(fQTImporter);
  ResetFields();
}

bool TTexture::IsLoaded() const {
  return fPixelBuffer && fWidth > 0 && fHeight > 0;
}

// Width and height survive an Unload, but IsLoaded turns false because the buffer is gone; the
// file and format stay, so Load can read again.
void TTexture::Unload() {
  ReleasePixelBuffer();
  if (fQTImporter) {
    CloseComponent(fQTImporter);
    fQTImporter = nullptr;
  }
  fFlags &= ~kTextureLoadAttempted;
  // Nothing is loaded now: a reload applies the preview and the black level again, so that it
  // gives the pixels of the first load.
  fLoadedDetailLevel = 2;
  fLoadedBlackLevel = 0;
}

void TTexture::ReleasePixelBuffer() {
  if (!fPixelBufferBorrowed) std::free(fPixelBuffer);
  fPixelBufferBorrowed = false;
  fPixelBuffer = nullptr;
  fBufferLength = 0;
}

SInt16 TTexture::EstablishPixelBuffer(size_t rowBytes) {
  // For example, 256 row bytes for 64 rows needs 16384 bytes; a non-positive height gives 0, which
  // is refused with -41 when no buffer exists.
  const size_t needed = rowBytes * size_t(fHeight > 0 ? fHeight : 0);
  if (fPixelBuffer) return size_t(fBufferLength) >= needed ? 0 : -1;
  if (needed == 0 || needed > 0x7FFFFFFFu) return -41;
  fPixelBuffer = static_cast<UInt8*>(std::malloc(needed));
  if (!fPixelBuffer) return -41;
  fBufferLength = static_cast<SInt32>(needed);
  return 0;
}

void TTexture::LogLine(const char* method, const char* format, ...) const {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  TOpenGLDrawer::Trace("%s::%s(): %s", GetClassName(), method, text);
}

const char* TTexture::GetImagePath() const {
  const std::string* path = fImageFile.GetPathPtr();
  return path ? path->c_str() : "";
}

// The argument is not consulted; formats outside the switch answer -1 without post-processing.
SInt16 TTexture::LoadImage(bool) {
  SInt16 result = -1;
  switch (fFormatCode) {
    case kImageFormatPNG:
      result = LoadPNG();
      break;
    case kImageFormatRAW:
      result = LoadRAW();
      break;
    case kImageFormatJPEG:
      result = LoadJPG();
      break;
    case kImageFormatQuickTime5:
    case kImageFormatQuickTime:
      result = LoadQT();
      break;
    default:
      return -1;
  }
  // Only PNG and QuickTime reads are post-processed, and never a header-only read, which has no
  // pixels to change.
  if (result == 0 && !(fFlags & kTextureHeaderOnly) &&
      (fFormatCode == kImageFormatPNG || fFormatCode == kImageFormatQuickTime ||
       fFormatCode == kImageFormatQuickTime5))
    PostProcessImage();
  return result;
}

bool TTexture::AdjustImageSize(SInt32&, SInt32&) {
  return false;
}

void TTexture::PostProcessImage() {
  SInt32 height = fHeight, width = fWidth;
  if (AdjustImageSize(height, width)) ResampleImage(height, width);
  if ((fFlags & kTextureAlphaFromColour) && fPixelBuffer) {
    // Any nonzero colour byte makes the pixel opaque and pure black becomes fully transparent: (0,
    // 0, 1) gets alpha 255 and (0, 0, 0) gets alpha 0.
    for (SInt32 i = 0; i + 3 < fBufferLength; i += 4) {
      UInt8* p = fPixelBuffer + i;
      p[3] = (p[0] || p[1] || p[2]) ? 255 : 0;
    }
  }
}

bool TTexture::LoadFromFile(const LFile& file, bool async) {
  if (file.IsPathEmpty()) return false;
  SetImageFile(file);
  return Load(async);
}

bool TTexture::Load(bool async) {
  if (async) fFlags |= kTextureAsynchronous;
  if (fFormatCode == kImageFormatNone) return false;
  // A loaded image is kept only when both its detail and black levels match the requested ones;
  // otherwise it is dropped and read again.
  if (IsLoaded()) {
    if (fLoadedDetailLevel == fRequestedDetailLevel && fLoadedBlackLevel == fRequestedBlackLevel)
      return true;
    Unload();
  }
  if (fFlags & kTextureLoadAttempted) return false;
  const SInt16 result = LoadImage(async);
  if (result != 0) return false;
  fLoadedDetailLevel = fRequestedDetailLevel;
  fLoadedBlackLevel = fRequestedBlackLevel;
  return true;
}

SInt16 FindTextureFile(const LString& name, LFile& file) {
  const LStr255 folder(STRx_InterfaceImages, SInt16(2));
  return DrawingHooks().findDataFile(folder, name, file) ? 0 : -43;
}

bool TTexture::LoadNamed(const LString& name) {
  LFile file;
  if (FindTextureFile(name, file) != 0) return false;
  return LoadFromFile(file, false);
}

bool TTexture::ImageFileExists() const {
  return !fImageFile.IsPathEmpty() && fImageFile.Exists();
}

bool TTexture::GetImageSize(VPoint& size) {
  if (!IsLoaded() && !(fFlags & kTextureLoadAttempted)) {
    // The whole flag word is put back after the header read, including anything a reader changed,
    // so the probe leaves no lasting mark; a failed read reports 0 x 0.
    const UInt32 saved = fFlags;
    fFlags |= kTextureHeaderOnly;
    const SInt16 result = LoadImage(false);
    fFlags = saved;
    if (result != 0) fWidth = fHeight = 0;
  }
  if (fWidth > 0 && fHeight > 0) {
    size = VPoint(fWidth, fHeight);
    return true;
  }
  size = VPoint(0, 0);
  return false;
}

QDRect TTexture::GetBounds() const {
  return QDRect(0, 0, static_cast<SInt16>(fWidth), static_cast<SInt16>(fHeight));
}

FRect TTexture::GetBoundsF() const {
  return FRect(0, 0, float(fWidth), float(fHeight));
}

VRect TTexture::GetBoundsV() const {
  return VRect(0, 0, fWidth, fHeight);
}

void TTexture::SetImageSize(SInt32 height, SInt32 width) {
  ReleasePixelBuffer();
  fHeight = height;
  fWidth = width;
  const int64_t length = int64_t(width) * int64_t(height) * kTextureBytesPerPixel;
  // The length is computed in 64 bits and left at 0 when it is not positive or does not fit an
  // SInt32; no buffer is allocated here.
  fBufferLength = length > 0 && length <= 0x7FFFFFFF ? static_cast<SInt32>(length) : 0;
}

void TTexture::ResampleImage(SInt32 newHeight, SInt32 newWidth) {
  if (newHeight <= 0 || newWidth <= 0 || !fPixelBuffer || fWidth <= 0 || fHeight <= 0) return;
  const int64_t length = int64_t(newWidth) * int64_t(newHeight) * 4;
  if (length > 0x7FFFFFFF) return;
  auto* out = static_cast<UInt8*>(std::malloc(size_t(length)));
  if (!out) return;
  const SInt32 oldHeight = fHeight, oldWidth = fWidth;
  // The reduced preview uses nearest-neighbour sampling; otherwise each channel is blended
  // bilinearly from the four surrounding source pixels.
  const bool nearest = WantsReducedPreview();
  const UInt8* in = fPixelBuffer;
  auto pixel = [&](SInt32 row, SInt32 column) {
    return in + (size_t(row) * size_t(oldWidth) + size_t(column)) * 4;
  };
  for (SInt32 i = 0; i < newHeight; ++i) {
    // The source position is scaled from the destination index, so shrinking 4 rows to 2 samples
    // rows 0 and 2. The last destination row and column reuse their own source row or column
    // instead of a neighbour.
    const double y = double(oldHeight) * i / newHeight;
    const SInt32 r0 = std::min(static_cast<SInt32>(y), oldHeight - 1);
    const SInt32 r1 = i == newHeight - 1 ? r0 : std::min(r0 + 1, oldHeight - 1);
    const double fy = y - r0;
    for (SInt32 j = 0; j < newWidth; ++j) {
      const double x = double(oldWidth) * j / newWidth;
      const SInt32 c0 = std::min(static_cast<SInt32>(x), oldWidth - 1);
      UInt8* d = out + (size_t(i) * size_t(newWidth) + size_t(j)) * 4;
      if (nearest) {
        std::memcpy(d, pixel(r0, c0), 4);
        continue;
      }
      const SInt32 c1 = j == newWidth - 1 ? c0 : std::min(c0 + 1, oldWidth - 1);
      const double fx = x - c0;
      const UInt8 *a = pixel(r0, c0), *b = pixel(r0, c1), *c = pixel(r1, c0), *e = pixel(r1, c1);
      for (int k = 0; k < 4; ++k) {
        const double top = a[k] + (b[k] - a[k]) * fx;
        const double bottom = c[k] + (e[k] - c[k]) * fx;
        d[k] = static_cast<UInt8>(top + (bottom - top) * fy);
      }
    }
  }
  // The new buffer replaces the old one only after resampling finishes; every earlier return
  // leaves the image unchanged.
  ReleasePixelBuffer();
  fPixelBuffer = out;
  fBufferLength = static_cast<SInt32>(length);
  fHeight = newHeight;
  fWidth = newWidth;
}

VPoint TTexture::UVToPixel(const FPoint& uv) const {
  // Coordinates of 1 or more map to the last pixel so that uv 1 stays in range; u 0.5 on a width
  // of 64 gives column 32.
  const SInt32 column = uv.h < 1 ? static_cast<SInt32>(uv.h * fWidth) : fWidth - 1;
  const SInt32 row = uv.v < 1 ? static_cast<SInt32>(uv.v * fHeight) : fHeight - 1;
  return VPoint(column, row);
}

FColour TTexture::GetPixelColour(SInt32 column, SInt32 row) const {
  if (!fPixelBuffer || column < 0 || row < 0 || column >= fWidth || row >= fHeight)
    return FColour(0, 0, 0, 0);
  const size_t at = (size_t(row) * size_t(fWidth) + size_t(column)) * 4;
  if (at + 4 > size_t(fBufferLength)) return FColour(0, 0, 0, 0);
  const UInt8* p = fPixelBuffer + at;
  return FColour(p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f);
}

bool TTexture::GetColourAtUV(const FPoint& uv, FColour& colour) const {
  if (uv.h < 0 || uv.h > 1 || uv.v < 0 || uv.v > 1 || !IsLoaded() || !fPixelBuffer) return false;
  const VPoint p = UVToPixel(uv);
  colour = GetPixelColour(p.h, p.v);
  return true;
}

bool TTexture::ExtractSquare(SInt32 n, TTexture& target) const {
  // A texture that is not loaded has no sides to divide by.
  if (n <= 0 || !IsLoaded() || !fPixelBuffer || fWidth <= 0 || fHeight <= 0) return false;
  // The shorter side is the square's side, and the longer must be a whole multiple of it: 192 x 64
  // holds three squares, and n 2 starts at column 64.
  const bool sideBySide = fWidth >= fHeight;
  const SInt32 side = sideBySide ? fHeight : fWidth;
  const SInt32 longer = sideBySide ? fWidth : fHeight;
  if (longer % side != 0 || n > longer / side) return false;
  const size_t rowBytes = size_t(side) * 4;
  auto* out = static_cast<UInt8*>(std::malloc(rowBytes * size_t(side)));
  if (!out) return false;
  for (SInt32 row = 0; row < side; ++row) {
    // In a vertical strip, square n starts at row (n - 1) x side and spans full rows; in a
    // horizontal one, each row is copied from column (n - 1) x side.
    const SInt32 sourceRow = sideBySide ? row : (n - 1) * side + row;
    const SInt32 sourceColumn = sideBySide ? (n - 1) * side : 0;
    std::memcpy(out + size_t(row) * rowBytes,
                fPixelBuffer + (size_t(sourceRow) * size_t(fWidth) + size_t(sourceColumn)) * 4,
                rowBytes);
  }
  target.ReleasePixelBuffer();
  target.fFormatCode = fFormatCode;
  target.fHeight = target.fWidth = side;
  target.fPixelBuffer = out;
  target.fBufferLength = static_cast<SInt32>(rowBytes * size_t(side));
  return true;
}

void TTexture::TintBrightPixels(const FColour& colour, float threshold) {
  // Reloading first means each call tints the file's pixels, not the result of an earlier tint.
  Unload();
  Load(false);
  if (!fPixelBuffer) return;
  for (SInt32 i = 0; i + 3 < fBufferLength; i += 4) {
    UInt8* p = fPixelBuffer + i;
    // Brightness is the mean of the three colour bytes over 255. Only pixels strictly above the
    // threshold take the colour, scaled by that brightness, and their alpha is kept.
    const float brightness = (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
    if (brightness <= threshold) continue;
    p[2] = static_cast<UInt8>(colour.red * brightness * 255);
    p[1] = static_cast<UInt8>(colour.green * brightness * 255);
    p[0] = static_cast<UInt8>(colour.blue * brightness * 255);
  }
}

bool IsPowerOfTwoSide(SInt32 n) {
  // n & (n - 1) clears the lowest set bit, leaving 0 only when one bit is set: 8 & 7 is 0, while 6
  // & 5 is 4.
  return n > 0 && (n & (n - 1)) == 0;
}

SInt32 NearestPowerOfTwo(SInt32 n) {
  if (n <= 1) return 1;
  SInt32 lower = 1;
  while (lower <= n / 2) lower *= 2;
  if (lower == n) return n;
  const int64_t upper = int64_t(lower) * 2;
  return upper - n < n - lower ? static_cast<SInt32>(upper) : lower;
}
