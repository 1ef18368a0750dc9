#include "platform/quicktime/QTImageCodecs.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

OSErr QTImage::Allocate(SInt32 w, SInt32 h, uint32_t colour) {
  if (!ImageSizeAllowed(w, h)) return codecSizeErr;
  try {
    pixels.assign(size_t(w) * size_t(h), colour);
  } catch (const std::bad_alloc&) {
    *this = QTImage();
    return memFullErr;
  }
  width = w;
  height = h;
  return noErr;
}

namespace {

// Whether a PNG stream holds image data: a whole IDAT chunk among the chunks before the
// stream ends. A header that declares a large image and nothing after it would otherwise
// cost a full-size image before the reader notices the data is missing.
bool PNGHasImageData(const uint8_t* data, size_t size) {
  size_t at = 8;  // after the signature
  while (at + 8 <= size) {
    const size_t length = (size_t(data[at]) << 24) | (size_t(data[at + 1]) << 16) |
                          (size_t(data[at + 2]) << 8) | size_t(data[at + 3]);
    const uint8_t* type = data + at + 4;
    if (length > size - at - 8) return false;  // the chunk runs past the end
    if (std::memcmp(type, "IDAT", 4) == 0 && length > 0) return true;
    if (std::memcmp(type, "IEND", 4) == 0) return false;
    at += 12 + length;  // length, type, data, CRC
  }
  return false;
}

// Whether a GIF stream holds image data: the blocks after the screen descriptor and its colour
// table walked, extensions skipped, each image's data sub-blocks counted, until the trailer or
// the end. Without any, a decoder answers a blank canvas of the declared size (hundreds of
// megabytes from a few bytes).
bool GIFHasImageData(const uint8_t* data, size_t size) {
  if (size < 13) return false;
  size_t at = 13;
  if (data[10] & 0x80) at += 3 * (size_t(2) << (data[10] & 7));  // the global colour table
  // Sub-blocks up to an empty one; answers their data bytes and leaves `at` after them.
  const auto subBlocks = [&] {
    size_t bytes = 0;
    while (at < size && data[at] != 0) {
      bytes += data[at];
      at += size_t(data[at]) + 1;
    }
    ++at;
    return bytes;
  };
  while (at < size) {
    const uint8_t block = data[at];
    if (block == 0x2C) {  // an image: descriptor, local colour table, code size, data
      if (at + 10 > size) return false;
      const uint8_t flags = data[at + 9];
      at += 10;
      if (flags & 0x80) at += 3 * (size_t(2) << (flags & 7));
      ++at;  // the smallest code size
      if (subBlocks() > 0) return true;
    } else if (block == 0x21) {  // an extension: introducer, label, sub-blocks
      at += 2;
      subBlocks();
    } else {
      return false;  // the trailer, or damage
    }
  }
  return false;
}

bool IsGIF(const uint8_t* data, size_t size) {
  return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

}  // namespace

int JPEGQualityFromCodecQuality(SInt32 quality) {
  const int q = static_cast<int>((int64_t(quality) * 100 + 512) / 1024);
  return std::clamp(q, 1, 100);
}

// PNG ------------------------------------------------------------------------------------------

OSErr DecodePNG(const uint8_t* data, size_t size, QTImage& image) {
  image = QTImage();
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return codecErr;
  if (!PNGHasImageData(data, size)) return codecErr;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    png_image_free(&png);
    return codecErr;
  }
  if (!ImageSizeAllowed(png.width, png.height)) {
    png_image_free(&png);
    return codecSizeErr;
  }
  png.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  if (OSErr err = image.Allocate(static_cast<SInt32>(png.width), static_cast<SInt32>(png.height))) {
    png_image_free(&png);
    return err;
  }
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    image = QTImage();
    return codecErr;
  }
  png_image_free(&png);
  return noErr;
}

OSErr EncodePNG(const QTImage& image, std::vector<uint8_t>& out) {
  out.clear();
  if (image.Empty()) return paramErr;
  const bool alpha = std::any_of(image.pixels.begin(), image.pixels.end(),
                                 [](uint32_t p) { return (p >> 24) != 0xFF; });
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<uint8_t> rows;
  const void* source = image.pixels.data();
  if (!alpha) {
    rows.resize(size_t(image.width) * image.height * 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      const uint32_t p = image.pixels[i];
      rows[3 * i] = static_cast<uint8_t>(p);
      rows[3 * i + 1] = static_cast<uint8_t>(p >> 8);
      rows[3 * i + 2] = static_cast<uint8_t>(p >> 16);
    }
    source = rows.data();
  }
  png_alloc_size_t bytes = 0;
  if (!png_image_write_to_memory(&png, nullptr, &bytes, 0, source, 0, nullptr)) return codecErr;
  out.resize(bytes);
  if (!png_image_write_to_memory(&png, out.data(), &bytes, 0, source, 0, nullptr)) {
    out.clear();
    return codecErr;
  }
  out.resize(bytes);
  return noErr;
}

// JPEG -----------------------------------------------------------------------------------------

namespace {

// libjpeg's error manager ends the process on a fatal error; this one jumps back to the caller,
// and counts the warnings that mean damaged data.
struct JPEGErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  int corruptWarnings = 0;
};

[[noreturn]] void JPEGFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JPEGErrors*>(info->err)->jump, 1);
}

void JPEGMessage(j_common_ptr info, int level) {
  if (level < 0) ++reinterpret_cast<JPEGErrors*>(info->err)->corruptWarnings;
}

void InstallErrors(JPEGErrors& errors) {
  jpeg_std_error(&errors.base);
  errors.base.error_exit = JPEGFail;
  errors.base.emit_message = JPEGMessage;
}

bool LooksLikeJPEG(const uint8_t* data, size_t size) {
  return data && size >= 4 && data[0] == 0xFF && data[1] == 0xD8;
}

// Decodes the image, or with no image asked for only reads the size. No object with a
// destructor may live in this frame: the error jump would skip it. The row buffer comes from
// libjpeg's pool, which jpeg_destroy_decompress frees.
OSErr DecodeJPEGInto(const uint8_t* data, size_t size, QTImage* image, SInt32* width,
                     SInt32* height) {
  if (!LooksLikeJPEG(data, size)) return codecErr;
  jpeg_decompress_struct info;
  JPEGErrors errors;
  info.err = &errors.base;
  InstallErrors(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    if (image) *image = QTImage();
    return codecErr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!ImageSizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return codecSizeErr;
  }
  if (width) *width = static_cast<SInt32>(info.image_width);
  if (height) *height = static_cast<SInt32>(info.image_height);
  if (!image) {
    jpeg_destroy_decompress(&info);
    return noErr;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // A file of several scans is read whole by now: damage found there ends it before the image
  // is made.
  if (errors.corruptWarnings > 0 || info.output_components != 3 ||
      !ImageSizeAllowed(info.output_width, info.output_height)) {
    jpeg_destroy_decompress(&info);
    return errors.corruptWarnings > 0 || info.output_components != 3 ? codecErr : codecSizeErr;
  }
  if (OSErr err = image->Allocate(static_cast<SInt32>(info.output_width),
                                  static_cast<SInt32>(info.output_height))) {
    jpeg_destroy_decompress(&info);
    return err;
  }
  JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.output_width * 3, 1);
  // Damaged data ends the reading at once: the image would be thrown away anyway.
  while (info.output_scanline < info.output_height && errors.corruptWarnings == 0) {
    const size_t y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
    const JSAMPLE* row = rows[0];
    uint32_t* dst = image->pixels.data() + y * size_t(info.output_width);
    for (size_t x = 0; x < info.output_width; ++x)
      dst[x] = 0xFF000000u | (uint32_t(row[3 * x]) << 16) | (uint32_t(row[3 * x + 1]) << 8) |
               row[3 * x + 2];
  }
  const bool complete = info.output_scanline == info.output_height;
  if (complete && errors.corruptWarnings == 0) jpeg_finish_decompress(&info);
  const int warnings = errors.corruptWarnings;
  jpeg_destroy_decompress(&info);
  if (!complete || warnings > 0) {
    *image = QTImage();
    return codecErr;
  }
  return noErr;
}

}  // namespace

OSErr DecodeJPEG(const uint8_t* data, size_t size, QTImage& image) {
  image = QTImage();
  return DecodeJPEGInto(data, size, &image, nullptr, nullptr);
}

OSErr ReadJPEGSize(const uint8_t* data, size_t size, SInt32& width, SInt32& height) {
  width = height = 0;
  return DecodeJPEGInto(data, size, nullptr, &width, &height);
}

OSErr EncodeJPEG(const QTImage& image, int jpegQuality, std::vector<uint8_t>& out) {
  out.clear();
  if (image.Empty()) return paramErr;
  jpeg_compress_struct info;
  JPEGErrors errors;
  info.err = &errors.base;
  InstallErrors(errors);
  // The memory destination's buffer; libjpeg writes these through their addresses.
  struct {
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
  } target;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(target.bytes);
    out.clear();
    return codecErr;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &target.bytes, &target.size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(jpegQuality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  // From libjpeg's pool: an object with a destructor here would leak on the error jump.
  JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              JDIMENSION(image.width) * 3, 1);
  JSAMPLE* row = rows[0];
  while (info.next_scanline < info.image_height) {
    const uint32_t* src = image.pixels.data() + size_t(info.next_scanline) * image.width;
    for (SInt32 x = 0; x < image.width; ++x) {
      // Transparent parts are seen on white, as pictures show them.
      const uint32_t p = src[x];
      const uint32_t a = p >> 24;
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = (p >> (16 - 8 * c)) & 0xFF;
        row[3 * x + c] = static_cast<uint8_t>((v * a + 255 * (255 - a) + 127) / 255);
      }
    }
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  out.assign(target.bytes, target.bytes + target.size);
  jpeg_destroy_compress(&info);
  std::free(target.bytes);
  return noErr;
}

// Qt ---------------------------------------------------------------------------------------------

bool QtCanReadImageFormat(const std::string& format) {
  return QImageReader::supportedImageFormats().contains(QByteArray(format.c_str()));
}

bool QtCanWriteImageFormat(const std::string& format) {
  return QImageWriter::supportedImageFormats().contains(QByteArray(format.c_str()));
}

std::string QtDetectImageFormat(const uint8_t* data, size_t size) {
  if (!data || size == 0 || size > size_t(INT32_MAX)) return {};
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader::imageFormat(&buffer).toStdString();
}

OSErr QtDecodeImage(const uint8_t* data, size_t size, QTImage& image) {
  image = QTImage();
  if (!data || size == 0 || size > size_t(INT32_MAX)) return codecErr;
  if (IsGIF(data, size) && !GIFHasImageData(data, size)) return codecErr;
  if (size >= 8 && png_sig_cmp(data, 0, 8) == 0 && !PNGHasImageData(data, size)) return codecErr;
  try {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt's own decoders allocate no more than one image at the limits takes.
    reader.setAllocationLimit(ImageMegabyteLimit());
    if (!reader.canRead()) return cantFindHandler;
    const QSize declared = reader.size();
    if (declared.isValid() && !ImageSizeAllowed(declared.width(), declared.height()))
      return codecSizeErr;
    QImage read;
    if (!reader.read(&read) || read.isNull()) return codecErr;
    if (!ImageSizeAllowed(read.width(), read.height())) return codecSizeErr;
    const QImage argb = read.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return memFullErr;
    if (OSErr err = image.Allocate(argb.width(), argb.height())) return err;
    for (int y = 0; y < argb.height(); ++y)
      std::memcpy(image.pixels.data() + size_t(y) * argb.width(), argb.constScanLine(y),
                  size_t(argb.width()) * 4);
    return noErr;
  } catch (const std::bad_alloc&) {
    image = QTImage();
    return memFullErr;
  }
}

OSErr QtEncodeImage(const QTImage& image, const std::string& format, int quality,
                    std::vector<uint8_t>& out) {
  out.clear();
  if (image.Empty()) return paramErr;
  if (!QtCanWriteImageFormat(format)) return noCodecErr;
  QImage q(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
           image.width * 4, QImage::Format_ARGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, QByteArray(format.c_str()));
  writer.setQuality(quality);
  if (!writer.write(q)) return codecErr;
  out.assign(bytes.begin(), bytes.end());
  return noErr;
}
