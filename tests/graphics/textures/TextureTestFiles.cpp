/*
 * Makes the synthetic image files and reads back the OpenGL init log for the texture tests.
 * PNGBytes drives libpng with a write callback that appends to a string, JPEGBytes fills a QTImage
 * and encodes it, DDSBytes lays out a header and blocks by hand, and WriteTemp puts any of these
 * bytes in a temp folder. A global gtest environment opens the program's resource file once before
 * the tests run. MarkLog records how many log lines exist. LinesSince and LogHolds read the whole
 * log again and look only past that count, so a mark must be taken before the action whose line is
 * checked.
 */
#include "TextureTestFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/UDrawingHooks.h"
#include "platform/quicktime/QTImageCodecs.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace TexTest {

namespace {

// The program's resource file (the extension list, the textures folder), open for every test.
class ResourceEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A result of -1 from OpenResFileAtPath counts as failure and aborts the environment's setup.
    ASSERT_NE(OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName),
              -1);
  }
};
::testing::Environment* const gResources =
    ::testing::AddGlobalTestEnvironment(new ResourceEnvironment);

// libpng's write callback. The io pointer is the std::string given to png_set_write_fn, so each
// chunk is appended to it in order.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}
// Nothing is buffered, so there is nothing to flush.
void NoFlush(png_structp) {}

// Writes v little-endian, lowest byte first, the order DDS fields use; 124 at offset 4 becomes 7C
// 00 00 00.
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string PNGBytes(int width, int height, int colourType, int bitDepth, const PixelFunction& f) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back here. The structs are freed, and an empty string is
  // answered in place of a file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::string();
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<uint32_t> palette;
  // Palette entries come from row 0, one per column up to 256, so width 8 gives 8 entries even
  // when colours repeat. tRNS is added only when some alpha differs from 0xFF.
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    for (int x = 0; x < width && palette.size() < 256; ++x) palette.push_back(f(x, 0));
    std::vector<png_color> entries;
    std::vector<png_byte> alphas;
    bool anyAlpha = false;
    for (uint32_t c : palette) {
      entries.push_back(png_color{png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
      alphas.push_back(png_byte(c >> 24));
      anyAlpha = anyAlpha || (c >> 24) != 0xFF;
    }
    png_set_PLTE(png, info, entries.data(), int(entries.size()));
    if (anyAlpha) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  }
  png_write_info(png, info);
  // Palette and grey rows carry one sample per pixel, RGB rows three and RGBA rows four.
  const int samples = colourType == PNG_COLOR_TYPE_RGB    ? 3
                      : colourType == PNG_COLOR_TYPE_RGBA ? 4
                                                          : 1;
  const int bytesPerSample = bitDepth == 16 ? 2 : 1;
  for (int y = 0; y < height; ++y) {
    // The row starts zeroed so packed sub-byte samples can be OR-ed in; 8 spare bytes are
    // allocated past its length.
    std::vector<png_byte> row(size_t(width) * samples * bytesPerSample + 8, 0);
    for (int x = 0; x < width; ++x) {
      const uint32_t c = f(x, y);
      if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // Column x uses palette index x modulo the entry count, which equals x while the width
        // stays within 256.
        row[size_t(x)] = png_byte(x % int(palette.size()));
      } else if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        // Sub-byte grey takes the top bitDepth bits of red and packs them most significant first.
        // At depth 4, x = 0 fills bits 7-4 and x = 1 bits 3-0 of byte 0.
        const int value = int((c >> 16) & 0xFF) >> (8 - bitDepth);
        const int perByte = 8 / bitDepth;
        const int shift = 8 - bitDepth * (x % perByte + 1);
        row[size_t(x / perByte)] |= png_byte(value << shift);
      } else {
        // Samples are taken in red, green, blue, alpha order, so 8-bit grey takes red. At 16 bits
        // the colour becomes the high byte and 0x7F the low byte.
        const uint8_t channels[4] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c),
                                     uint8_t(c >> 24)};
        for (int s = 0; s < samples; ++s) {
          const uint8_t v = channels[s];
          if (bytesPerSample == 2) {
            row[size_t(x * samples + s) * 2] = v;
            row[size_t(x * samples + s) * 2 + 1] = 0x7F;
          } else {
            row[size_t(x * samples + s)] = v;
          }
        }
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string JPEGBytes(int width, int height, const PixelFunction& f) {
  // Pixels are stored row-major as 0xAARRGGBB, then encoded at quality 95.
  QTImage image;
  image.Allocate(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels[size_t(y) * size_t(width) + size_t(x)] = f(x, y);
  std::vector<uint8_t> out;
  EncodeJPEG(image, 95, out);
  return std::string(out.begin(), out.end());
}

std::string DDSBytes(uint32_t width, uint32_t height, uint32_t levels, size_t blocks,
                     uint32_t colour, const char* fourCC) {
  // A 128-byte header holds the magic, header size 124, flags, height, width, a linear size of
  // max(blocks, 1) * 8 bytes, and the mipmap count at 28. A 32-byte pixel format follows, with its
  // four-character code at 84. One extra flag bit is set only when levels is non-zero.
  std::string s(128, '\0');
  std::memcpy(&s[0], "DDS ", 4);
  Put32(s, 4, 124);
  Put32(s, 8, 0x1007 | (levels ? 0x20000 : 0));
  Put32(s, 12, height);
  Put32(s, 16, width);
  Put32(s, 20, uint32_t(std::max<size_t>(blocks, 1) * 8));
  Put32(s, 28, levels);
  Put32(s, 76, 32);
  Put32(s, 80, 0x4);
  std::memcpy(&s[84], fourCC, 4);
  // One block: both end colours the same 5:6:5 colour, every index 0.
  const uint16_t c565 = uint16_t(((colour >> 19) & 0x1F) << 11 | ((colour >> 10) & 0x3F) << 5 |
                                 ((colour >> 3) & 0x1F));
  std::string block(8, '\0');
  // Both end colours are stored little-endian in bytes 0-3; index bytes 4-7 stay zero.
  block[0] = char(c565 & 0xFF);
  block[1] = char(c565 >> 8);
  block[2] = block[0];
  block[3] = block[1];
  // blocks may be 0, leaving a header-only file, although the linear size field still claims one
  // block.
  for (size_t i = 0; i < blocks; ++i) s += block;
  return s;
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = OrvaneTest::MakeTempDir("tex") + "/" + name;
  OrvaneTest::WriteFile(path, bytes);
  return path;
}

namespace {

void PrivateUserFile(const LString& name, LFile& out) {
  // The folder is made once, on the first call, and every user file then resolves inside it.
  static const std::string sFolder = OrvaneTest::MakeTempDir("user");
  out = LFile(sFolder + "/" + name.ToStdString());
}

bool TestDataFile(const LString& subFolder, const LString& name, LFile& out) {
  const std::filesystem::path path =
      std::filesystem::path(ORVANE_TEST_DATA_DIR) / subFolder.ToStdString() / name.ToStdString();
  // Anything that is not a regular file, such as a folder or a missing name, is reported as not
  // found.
  if (!std::filesystem::is_regular_file(path)) return false;
  out = LFile(path.string());
  return true;
}

std::vector<std::string> AllLines() {
  // While no log path exists, the user-file hook is pointed at the private folder so the log is
  // written there. The whole file is then read; a missing file gives no lines.
  if (TOpenGLDrawer::OpenGLInitLogPath().empty()) {
    SDrawingHooks hooks = DrawingHooks();
    hooks.userFile = &PrivateUserFile;
    InstallDrawingHooks(hooks);
  }
  std::vector<std::string> lines;
  std::ifstream in(TOpenGLDrawer::OpenGLInitLogPath());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
}  // namespace

void UseTestDataFolder() {
  SDrawingHooks hooks = DrawingHooks();
  hooks.findDataFile = &TestDataFile;
  InstallDrawingHooks(hooks);
}

LogMark MarkLog() {
  return LogMark{AllLines().size()};
}

std::vector<std::string> LinesSince(const LogMark& mark) {
  std::vector<std::string> lines = AllLines();
  // A mark at or beyond the current line count, as after the log is recreated, gives no lines
  // instead of an out-of-range start.
  if (mark.lines >= lines.size()) return {};
  return std::vector<std::string>(lines.begin() + long(mark.lines), lines.end());
}

bool LogHolds(const LogMark& mark, const std::string& text) {
  for (const std::string& line : LinesSince(mark))
    if (line == text) return true;
  return false;
}

}  // namespace TexTest
