// The largest images the media layer makes, whatever the source: decoded image files, picture
// frames, the rectangles a picture's operations draw into, bitmaps from the clipboard. A size
// that outside data declares is checked against these before anything is allocated for it.
#pragma once

#include <cstdint>

#include "platform/quicktime/MacTypes.h"

// 16384 pixels a side is the largest texture OpenGL implementations take, and more than any
// screen shows. 64 megapixels (an 8192 x 8192 square, 256 MB of 32-bit pixels) holds an 8K
// screen twice over; an image beyond that could be neither shown nor made a texture.
inline constexpr SInt32 kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t(1) << 26;
// The pixel count in force, kMaxImagePixels unless lowered: the fuzz targets lower it so that
// no single input spends seconds decoding a large image that is merely allowed.
inline int64_t& ImagePixelLimit() {
  static int64_t limit = kMaxImagePixels;
  return limit;
}

// What one image at the pixel limit takes at 32 bits a pixel, in whole megabytes: the most that
// Qt's image readers may allocate for one image.
inline int ImageMegabyteLimit() {
  return static_cast<int>((ImagePixelLimit() * 4 + (int64_t(1) << 20) - 1) >> 20);
}

// True for a size within both limits (and positive).
inline bool ImageSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= ImagePixelLimit();
}
