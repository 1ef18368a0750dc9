// The PNG, JPEG and other-format readers of textures and the PNG writer, on libpng, libjpeg and
// the media layer's graphics importers. Every reader delivers 4-byte pixels: blue, green, red,
// alpha. The library calls that may jump back on an error run in functions that hold no object
// with a destructor.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE declared first.
#include <jpeglib.h>

#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTexture.h"
#include "platform/quicktime/QTImageLimits.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"

namespace {

void PNGError(png_structp png, png_const_charp) {
  // Jumps back to the setjmp in LoadPNG or SavePNG, so libpng's error call never returns; the
  // message is dropped.
  png_longjmp(png, 1);
}
// Warnings are ignored and reading goes on.
void PNGWarning(png_structp, png_const_charp) {}

// The malloc'd row pointers into a pixel buffer of the given rows, the last row first when the
// buffer is bottom-up; nullptr when they cannot be allocated.
png_bytep* RowPointers(UInt8* pixels, SInt32 height, size_t stride, bool bottomUp) {
  // Allocated with malloc, not new, since they are freed with std::free after a possible jump.
  // Example: 3 rows bottom-up point rows[0] at buffer row 2 and rows[2] at row 0.
  auto* rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * size_t(height)));
  if (!rows) return nullptr;
  for (SInt32 r = 0; r < height; ++r)
    rows[r] = pixels + size_t(bottomUp ? height - 1 - r : r) * stride;
  return rows;
}

struct JPEGErrors {
  // The library's manager comes first, so the err pointer libjpeg holds can be cast back to the
  // whole struct to reach the jump buffer.
  jpeg_error_mgr base;
  jmp_buf jump;
};

void JPEGErrorExit(j_common_ptr info) {
  // libjpeg requires error_exit not to return; this jumps to LoadJPG's setjmp.
  longjmp(reinterpret_cast<JPEGErrors*>(info->err)->jump, 1);
}
void JPEGOutputMessage(j_common_ptr) {}
// A warning means damaged data (a truncated file, corrupt blocks): the read fails there.
void JPEGEmitMessage(j_common_ptr info, int level) {
  // libjpeg passes -1 for warnings and 0 or more for trace messages, which are ignored.
  if (level < 0) longjmp(reinterpret_cast<JPEGErrors*>(info->err)->jump, 1);
}

}  // namespace

// ---- PNG

SInt16 TTexture::LoadPNG() {
  static const char* const kMethod = "TTexture::LoadPNG";
  // With the header-only flag, only width, height and channel count are read; no buffer is touched
  // and the load is not marked as attempted.
  const bool headerOnly = (fFlags & kTextureHeaderOnly) != 0;
  FILE* file = fImageFile.OpenStdioFile("rb");
  if (!file) {
    LogLine(kMethod, "Failed to open the file: %s", GetImagePath());
    if (!headerOnly) fFlags |= kTextureLoadAttempted;
    return -43;
  }
  png_byte signature[8] = {};
  // The 8 signature bytes are consumed here; png_set_sig_bytes below tells libpng they are gone.
  if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    std::fclose(file);
    LogLine(kMethod, "Not a valid PNG file: %s", GetImagePath());
    if (!headerOnly) fFlags |= kTextureLoadAttempted;
    return kTextureNotPNG;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError, PNGWarning);
  if (!png) {
    std::fclose(file);
    LogLine(kMethod, "Can't start reading PNG file: %s", GetImagePath());
    if (!headerOnly) fFlags |= kTextureLoadAttempted;
    return -1;
  }
  png_infop info = png_create_info_struct(png);
  png_infop endInfo = info ? png_create_info_struct(png) : nullptr;
  if (!info || !endInfo) {
    // info is passed only if it was created, so only what exists is destroyed.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(file);
    LogLine(kMethod,
            info ? "Can't get end info for PNG file: %s" : "Can't get info for PNG file: %s",
            GetImagePath());
    if (!headerOnly) fFlags |= kTextureLoadAttempted;
    return -1;
  }
  // What the jump back must release lives outside this frame's registers.
  png_bytep* volatile rows = nullptr;
  volatile SInt16 status = 0;
  // setjmp returns nonzero when PNGError jumps back; rows and status are volatile so their values
  // survive the jump.
  if (setjmp(png_jmpbuf(png))) {
    status = -1;
  } else {
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    fWidth = static_cast<SInt32>(png_get_image_width(png, info));
    fHeight = static_cast<SInt32>(png_get_image_height(png, info));
    // This is the file's own channel count, before the conversions below; a full load still fills
    // 4 bytes per pixel.
    fChannels = png_get_channels(png, info);
    if (!headerOnly) {
      const int depth = png_get_bit_depth(png, info);
      const int type = png_get_color_type(png, info);
      // These conversions, all set before png_read_update_info, yield 8-bit blue, green, red,
      // alpha. A palette without transparency gets alpha 255 from the filler, while one with a
      // tRNS chunk gets its alpha from that chunk. 16-bit grey with alpha is stripped to 8 bits
      // and widened to three colour bytes.
      png_set_bgr(png);
      if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
      if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
      if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
      if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
      else
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      if (depth == 16) png_set_strip_16(png);
      png_read_update_info(png, info);
      const size_t rowBytes = png_get_rowbytes(png, info);
      // The row size is checked against width x 4 to confirm the conversions gave 4 bytes per
      // pixel before the buffer is sized from it.
      if (!ImageSizeAllowed(fWidth, fHeight) || rowBytes != size_t(fWidth) * 4) {
        status = -41;
        LogLine(kMethod, "Unable to allocate image buffer: %s", GetImagePath());
      } else if (SInt16 err = EstablishPixelBuffer(rowBytes)) {
        status = err;
        LogLine(kMethod, "Unable to allocate image buffer: %s", GetImagePath());
      }
      if (status == 0) {
        // Bottom-up buffers make libpng store the image's first row in the buffer's last.
        rows = RowPointers(fPixelBuffer, fHeight, rowBytes, (fFlags & kTextureBottomUp) != 0);
        if (!rows) {
          status = -41;
          LogLine(kMethod, "Unable to allocate row pointers: %s", GetImagePath());
        }
      }
      if (status == 0) png_read_image(png, rows);
    }
  }
  if (status == -1) LogLine(kMethod, "Can't load PNG file: %s", GetImagePath());
  // Reached both normally and after a jump, so the row pointers, libpng structures and file are
  // released on every path past the setjmp.
  std::free(rows);
  png_destroy_read_struct(&png, &info, &endInfo);
  std::fclose(file);
  if (headerOnly) return status;
  // A failed full load drops any partly filled pixels.
  if (status != 0) ReleasePixelBuffer();
  fFlags |= kTextureLoadAttempted;
  return status;
}

SInt16 TTexture::SavePNG() {
  static const char* const kMethod = "TTexture::SavePNG";
  // The buffer must hold width x height x 4 bytes, computed in 64 bits; 4096 x 4096 needs
  // 67108864.
  if (!fPixelBuffer || fWidth <= 0 || fHeight <= 0 ||
      int64_t(fBufferLength) < int64_t(fWidth) * fHeight * 4) {
    LogLine(kMethod, "Failed to write data to file: %s", GetImagePath());
    return -1;
  }
  FILE* file = fImageFile.OpenStdioFile("wb");
  if (!file) {
    LogLine(kMethod, "Failed to open the file: %s", GetImagePath());
    return -43;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError, PNGWarning);
  if (!png) {
    std::fclose(file);
    LogLine(kMethod, "png_create_write_struct() failed: %s", GetImagePath());
    return -1;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    LogLine(kMethod, "png_create_info_struct() failed: %s", GetImagePath());
    return -1;
  }
  png_bytep* volatile rows = nullptr;
  volatile SInt16 status = 0;
  // Any libpng error while writing jumps back here, skipping the rest of the else branch.
  if (setjmp(png_jmpbuf(png))) {
    status = -1;
    LogLine(kMethod, "setjmp(png_jmpbuf()) failed: %s", GetImagePath());
  } else {
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(fWidth), png_uint_32(fHeight), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The buffer holds blue, green, red, alpha; png_set_bgr has libpng swap them into the RGBA
    // order the header declares.
    png_set_bgr(png);
    rows = RowPointers(fPixelBuffer, fHeight, size_t(fWidth) * 4, (fFlags & kTextureBottomUp) != 0);
    if (!rows) {
      status = -41;
      LogLine(kMethod, "Unable to allocate row pointers: %s", GetImagePath());
    } else {
      png_write_image(png, rows);
      png_write_end(png, nullptr);
    }
  }
  std::free(rows);
  png_destroy_write_struct(&png, &info);
  // fclose flushes what is buffered, so its failure turns an otherwise successful save into -1.
  if (std::fclose(file) != 0 && status == 0) {
    status = -1;
    LogLine(kMethod, "Failed to write data to file: %s", GetImagePath());
  }
  return status;
}

// ---- JPEG

SInt16 TTexture::LoadJPG() {
  static const char* const kMethod = "TTexture::LoadJPG";
  const bool headerOnly = (fFlags & kTextureHeaderOnly) != 0;
  FILE* file = fImageFile.OpenStdioFile("rb");
  if (!file) {
    LogLine(kMethod, "Failed to open the file: %s", GetImagePath());
    if (!headerOnly) fFlags |= kTextureLoadAttempted;
    return -43;
  }
  jpeg_decompress_struct decompressor;
  JPEGErrors errors;
  decompressor.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JPEGErrorExit;
  errors.base.output_message = JPEGOutputMessage;
  errors.base.emit_message = JPEGEmitMessage;
  // These are volatile so values set before a jump are seen after it.
  volatile bool created = false;
  volatile bool headerRead = false;
  volatile SInt16 status = 0;
  if (setjmp(errors.jump)) {
    // A jump before the header was read means the file is not JPEG; after it, the data is damaged
    // and -1 is returned.
    status = headerRead ? SInt16(-1) : SInt16(kTextureNotJPEG);
    LogLine(kMethod, "Not a valid JPEG file: %s", GetImagePath());
  } else {
    jpeg_create_decompress(&decompressor);
    created = true;
    jpeg_stdio_src(&decompressor, file);
    if (jpeg_read_header(&decompressor, TRUE) != JPEG_HEADER_OK) {
      status = kTextureNotJPEG;
      LogLine(kMethod, "Not a valid JPEG file: %s", GetImagePath());
    } else {
      headerRead = true;
      fWidth = static_cast<SInt32>(decompressor.image_width);
      fHeight = static_cast<SInt32>(decompressor.image_height);
      fChannels = static_cast<UInt8>(decompressor.num_components);
    }
    if (status == 0 && !headerOnly) {
      // Decode scale is a denominator from 1 to 255, otherwise 1. jpeg_calc_output_dimensions then
      // gives the scaled size; for example, 1024 x 512 at 2 becomes 512 x 256.
      const SInt32 denominator = fDecodeScale >= 1 && fDecodeScale < 256 ? SInt32(fDecodeScale) : 1;
      decompressor.out_color_space = JCS_RGB;
      decompressor.scale_num = 1;
      decompressor.scale_denom = static_cast<unsigned int>(denominator);
      jpeg_calc_output_dimensions(&decompressor);
      fWidth = static_cast<SInt32>(decompressor.output_width);
      fHeight = static_cast<SInt32>(decompressor.output_height);
      // A power of two has one bit set: 512 & 511 is 0 and passes, while 592 & 591 is 576 and
      // fails.
      auto powerOfTwo = [](SInt32 n) { return (n & (n - 1)) == 0; };
      if (!KeepsNaturalSize() && (!powerOfTwo(fWidth) || !powerOfTwo(fHeight))) {
        status = kTextureJPEGNotPOT;
        LogLine(kMethod, "JPEG file does not have POT dimensions: %s", GetImagePath());
      } else {
        status = ImageSizeAllowed(fWidth, fHeight) ? EstablishPixelBuffer(size_t(fWidth) * 4)
                                                   : SInt16(-41);
        if (status) LogLine(kMethod, "Unable to allocate image buffer: %s", GetImagePath());
      }
      if (status == 0) {
        jpeg_start_decompress(&decompressor);
        // A one-row sample buffer from libjpeg's image pool, released with the decompressor.
        JSAMPARRAY line = (*decompressor.mem->alloc_sarray)(
            reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE,
            decompressor.output_width * JDIMENSION(decompressor.output_components), 1);
        const int components = decompressor.output_components;
        while (decompressor.output_scanline < decompressor.output_height) {
          const JDIMENSION y = decompressor.output_scanline;
          // A short read ends the loop; rows not reached are not written.
          if (jpeg_read_scanlines(&decompressor, line, 1) != 1) break;
          const JDIMENSION row = (fFlags & kTextureBottomUp) ? JDIMENSION(fHeight) - 1 - y : y;
          UInt8* out = fPixelBuffer + size_t(row) * size_t(fWidth) * 4;
          const JSAMPLE* in = line[0];
          for (SInt32 x = 0; x < fWidth; ++x, in += components, out += 4) {
            // Samples are written as blue, green, red, alpha 255; with one component, the grey
            // value fills all three colour bytes.
            out[0] = in[components >= 3 ? 2 : 0];
            out[1] = in[components >= 3 ? 1 : 0];
            out[2] = in[0];
            out[3] = 255;
          }
        }
        jpeg_finish_decompress(&decompressor);
      }
    }
  }
  // The decompressor is destroyed only if it was created, also after a jump.
  if (created) jpeg_destroy_decompress(&decompressor);
  std::fclose(file);
  if (headerOnly) return status;
  if (status != 0) ReleasePixelBuffer();
  fFlags |= kTextureLoadAttempted;
  return status;
}

// ---- Other formats, through the media layer's importers

SInt16 TTexture::LoadQT() {
  static const char* const kMethod = "TTexture::LoadQT";
  // Uses the importer DetectImageFileFormat left in fQTImporter. A full load closes it on every
  // path, while a header-only call keeps it.
  StDrawingTargetSaver savedTarget;
  Rect natural{};
  if (ComponentResult err = GraphicsImportGetNaturalBounds(fQTImporter, &natural)) {
    LogLine(kMethod, "GraphicsImportGetNaturalBounds() failed: %s", GetImagePath());
    if (fFlags & kTextureHeaderOnly) return static_cast<SInt16>(err);
    if (fQTImporter) CloseComponent(fQTImporter);
    fQTImporter = nullptr;
    fWidth = fHeight = 0;
    ReleasePixelBuffer();
    fFlags |= kTextureLoadAttempted;
    return static_cast<SInt16>(err);
  }
  const SInt32 naturalWidth = natural.right - natural.left;
  const SInt32 naturalHeight = natural.bottom - natural.top;
  fWidth = naturalWidth;
  fHeight = naturalHeight;
  if (fFlags & kTextureHeaderOnly) return 0;

  float w = float(naturalWidth), h = float(naturalHeight);
  // A reduced preview scales so width plus height is about 125, with the factor kept between 0.2
  // and 1. For example, 500 x 250 gives 0.167, raised to 0.2, so 100 x 50; 60 x 40 gives 1.25,
  // lowered to 1.
  if (WantsReducedPreview() && w + h > 0) {
    float s = 125.0f / (w + h);
    s = s < 0.2f ? 0.2f : s > 1.0f ? 1.0f : s;
    w *= s;
    h *= s;
  }
  SInt32 width = static_cast<SInt32>(w), height = static_cast<SInt32>(h);
  // Unless the texture is a rectangle or keeps its natural size, each side goes through
  // NearestPowerOfTwo.
  if (!(fFlags & kTextureRectangle) && !KeepsNaturalSize()) {
    width = NearestPowerOfTwo(width);
    height = NearestPowerOfTwo(height);
  }
  fWidth = width;
  fHeight = height;

  SInt16 status = 0;
  // The natural sides are checked too, since the scale factors below divide by them.
  if (naturalWidth <= 0 || naturalHeight <= 0 || !ImageSizeAllowed(width, height)) {
    status = -41;
  } else {
    // A buffer given to the reader that cannot hold the image is not written past.
    status = EstablishPixelBuffer(size_t(width) * 4);
  }
  if (status) LogLine(kMethod, "Unable to allocate image buffer: %s", GetImagePath());
  GWorldPtr world = nullptr;
  if (status == 0) {
    // Rect fields run top, left, bottom, right; sides over 32767 are clamped to fit SInt16.
    const Rect bounds{0, 0, static_cast<SInt16>(std::min<SInt32>(height, 0x7FFF)),
                      static_cast<SInt16>(std::min<SInt32>(width, 0x7FFF))};
    if (QDErr err = QTNewGWorldFromPtr(&world, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0,
                                       fPixelBuffer, width * 4)) {
      status = err;
      LogLine(kMethod, "QTNewGWorldFromPtr() failed: %s", GetImagePath());
    }
  }
  if (status == 0) {
    PixMapHandle pixels = GetGWorldPixMap(world);
    if (LockPixels(pixels)) {
      MatrixRecord matrix;
      SetIdentityMatrix(&matrix);
      // Maps the natural size onto the buffer; for example, 300 x 200 into 256 x 256 scales x by
      // 0.853 and y by 1.28.
      ScaleMatrix(&matrix, X2Fix(double(width) / naturalWidth),
                  X2Fix(double(height) / naturalHeight), 0, 0);
      ImageDescriptionHandle description = nullptr;
      ComponentResult err = 0;
      // The chain stops at the first failing call, and err keeps its result as the status.
      if ((err = GraphicsImportSetMatrix(fQTImporter, &matrix)) != 0) {
        LogLine(kMethod, "GraphicsImportSetMatrix() failed: %s", GetImagePath());
      } else if ((err = GraphicsImportSetGWorld(fQTImporter, world, nullptr)) != 0) {
        LogLine(kMethod, "GraphicsImportSetGWorld() failed: %s", GetImagePath());
      } else if ((err = GraphicsImportSetQuality(fQTImporter, codecLosslessQuality)) != 0) {
        LogLine(kMethod, "GraphicsImportSetQuality() failed: %s", GetImagePath());
      } else if ((err = GraphicsImportDraw(fQTImporter)) != 0) {
        LogLine(kMethod, "GraphicsImportDraw() failed: %s", GetImagePath());
      }
      UnlockPixels(pixels);
      if (err == 0) {
        if ((err = GraphicsImportGetImageDescription(fQTImporter, &description)) != 0) {
          LogLine(kMethod, "GraphicsImportGetImageDescription() failed: %s", GetImagePath());
        } else {
          // A 32-bit description gives 4 channels; any other depth, such as 24, flags alpha as
          // derived from colour.
          fChannels = static_cast<UInt8>((*description)->depth / 8);
          if (fChannels != 4) fFlags |= kTextureAlphaFromColour;
        }
      }
      DisposeHandle(reinterpret_cast<Handle>(description));
      status = static_cast<SInt16>(err);
    }
    DisposeGWorld(world);
  }
  // The importer is closed after one full load attempt, whatever its outcome.
  if (fQTImporter) CloseComponent(fQTImporter);
  fQTImporter = nullptr;
  if (status == 0 && (fFlags & kTextureBottomUp)) {
    // The importer draws rows from the top.
    const size_t rowBytes = size_t(width) * 4;
    std::vector<UInt8> spare(rowBytes);
    // Swaps rows from the outside in: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays.
    for (SInt32 r = 0; r < height / 2; ++r) {
      UInt8* a = fPixelBuffer + size_t(r) * rowBytes;
      UInt8* b = fPixelBuffer + size_t(height - 1 - r) * rowBytes;
      std::memcpy(spare.data(), a, rowBytes);
      std::memcpy(a, b, rowBytes);
      std::memcpy(b, spare.data(), rowBytes);
    }
  }
  // On failure the size is reset along with the buffer.
  if (status != 0) {
    ReleasePixelBuffer();
    fWidth = fHeight = 0;
  }
  fFlags |= kTextureLoadAttempted;
  return status;
}
