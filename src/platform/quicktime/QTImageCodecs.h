// Still-image codecs of the media layer: PNG through libpng, JPEG through libjpeg, and the other
// formats through Qt's image readers and writers. Images are 32-bit pixels held in memory.
// Bad data is an error code, never a crash, an exit or an allocation sized by the file: every
// decoder checks the size a header declares against QTImageLimits.h before it allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTImageLimits.h"

// Decoding errors of the codecs.
enum : OSErr {
  codecErr = -8960,         // the data is damaged or not of the format
  noCodecErr = -8961,       // no codec for the format
  codecSizeErr = -8967,     // the image is larger than an image of this layer can be
  cantFindHandler = -2003,  // no importer recognises the data
};

// Rows top-down, each pixel 0xAARRGGBB.
struct QTImage {
  SInt32 width = 0;
  SInt32 height = 0;
  std::vector<uint32_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }
  uint32_t At(SInt32 x, SInt32 y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  // Allocates width x height pixels of the colour; codecSizeErr beyond the limits of
  // QTImageLimits.h, memFullErr when the memory cannot be had (the image is then empty).
  OSErr Allocate(SInt32 w, SInt32 h, uint32_t colour = 0xFFFFFFFFu);
};

// Codec quality of the media layer (0 to 1024; 768 is the normal quality) as a JPEG quality of
// 1 to 100.
int JPEGQualityFromCodecQuality(SInt32 quality);

OSErr DecodePNG(const uint8_t* data, size_t size, QTImage& image);
// Without alpha (every pixel opaque) the file is RGB, else RGBA.
OSErr EncodePNG(const QTImage& image, std::vector<uint8_t>& out);
// A JPEG with damaged data (also a truncated one) is an error.
OSErr DecodeJPEG(const uint8_t* data, size_t size, QTImage& image);
// Reads only the header: width and height.
OSErr ReadJPEGSize(const uint8_t* data, size_t size, SInt32& width, SInt32& height);
OSErr EncodeJPEG(const QTImage& image, int jpegQuality, std::vector<uint8_t>& out);

// Qt's readers and writers, by their format names ("gif", "bmp", "tiff" ...).
bool QtCanReadImageFormat(const std::string& format);
bool QtCanWriteImageFormat(const std::string& format);
// The format Qt recognises in the data, or empty.
std::string QtDetectImageFormat(const uint8_t* data, size_t size);
OSErr QtDecodeImage(const uint8_t* data, size_t size, QTImage& image);
OSErr QtEncodeImage(const QTImage& image, const std::string& format, int quality,
                    std::vector<uint8_t>& out);
