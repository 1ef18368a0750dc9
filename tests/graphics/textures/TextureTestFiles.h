// Small synthetic image files for the texture tests, made at run time: PNG through libpng, JPEG
// through the media layer's encoder, DDS and RAW byte by byte.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TexTest {

// Colour of a pixel: 0xAARRGGBB.
using PixelFunction = std::function<uint32_t(int x, int y)>;

// A PNG of the colour type (0 grey, 2 RGB, 3 palette, 6 RGBA) and bit depth. Grey takes the
// red channel; a palette file takes its entries from the pixel colours of the first row (up to
// 256) with a tRNS chunk from their alphas when any is below 255.
std::string PNGBytes(int width, int height, int colourType, int bitDepth, const PixelFunction& f);
std::string JPEGBytes(int width, int height, const PixelFunction& f);
// A DXT1 file; `levels` is the header's mipmap count; `blocks` the 8-byte blocks written after
// the header (each block all one colour, 0xRRGGBB).
std::string DDSBytes(uint32_t width, uint32_t height, uint32_t levels, size_t blocks,
                     uint32_t colour = 0xFF0000, const char* fourCC = "DXT1");

// Writes the bytes to a file of that name in a fresh folder of the test home; answers the path.
std::string WriteTemp(const std::string& name, const std::string& bytes);

// The drawing layer finds data files in the test data folder (the program's answer looks in its
// data folder).
void UseTestDataFolder();

// The lines of "OpenGLInit.log" written since the mark. Without the program's answers the log
// lies in a private folder of the test home.
struct LogMark {
  size_t lines;
};
LogMark MarkLog();
std::vector<std::string> LinesSince(const LogMark& mark);
bool LogHolds(const LogMark& mark, const std::string& text);

}  // namespace TexTest
