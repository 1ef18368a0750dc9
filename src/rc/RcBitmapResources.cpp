// The compiler of the executable's bitmaps ('WBMP'), drawn as rows of characters.
//
//   colour "<c>" <red> <green> <blue>   a character and its colour (8-bit channels)
//   size <width> <height>               optional: the bitmap is a row of images of this size,
//   image ["<label>"]                   each begun by an 'image' line and drawn by its rows
//   row "<characters>"                  one line per row, all of the same length
#include <map>

#include "platform/win32/WinDIB.h"
#include "rc/RcCompiler.h"

namespace {

// One 'image' block: the source line that began it, kept for error messages, and its row lines in
// order.
struct Image {
  int line = 0;
  std::vector<const RcLine*> rows;
};

// The row's colour indexes.
void ReadRow(const RcSource& source, const RcLine& line, size_t width,
             const std::map<char, UInt8>& values, std::vector<UInt8>& out) {
  // Each character is turned into its colour's index, the order in which the colour lines were
  // declared. A row of the wrong length or an undeclared character stops compilation through
  // RcFail.
  const std::string& text = line.tokens[1].text;
  if (text.size() != width)
    RcFail(source, line.number,
           "the row holds " + std::to_string(text.size()) + " pixels; expected " +
               std::to_string(width));
  for (char c : text) {
    auto found = values.find(c);
    if (found == values.end())
      RcFail(source, line.number, std::string("the character '") + c + "' has no colour");
    out.push_back(found->second);
  }
}

}  // namespace

// Collects the colours, the optional image size and the rows in one pass, then lays out the
// pixels. With 'size', the images sit side by side, so each output row is the y-th row of every
// image in turn. For example, three 16x16 images give a 48x16 bitmap whose row 0 is image 1's row
// 0, then image 2's, then image 3's.
std::vector<UInt8> CompileModuleBitmapSource(const RcSource& source) {
  std::map<char, UInt8> values;
  std::vector<uint32_t> colours;
  int imageWidth = 0, imageHeight = 0;
  std::vector<Image> images;
  std::vector<const RcLine*> rows;  // a bitmap without images
  for (const RcLine& line : source.body) {
    const std::string& keyword = line.Keyword();
    if (keyword == "colour") {
      RcExpect(source, line,
               {RcToken::kText, RcToken::kNumber, RcToken::kNumber, RcToken::kNumber});
      const std::string& c = line.tokens[1].text;
      if (c.size() != 1) RcFail(source, line.number, "a colour is named by one character");
      if (values.count(c[0])) RcFail(source, line.number, "the character '" + c + "' has a colour");
      if (colours.size() == 256) RcFail(source, line.number, "at most 256 colours");
      // A character's index is its position among the colour lines, so the first colour is index
      // 0; the cap of 256 keeps every index within a UInt8.
      values[c[0]] = UInt8(colours.size());
      // The channels are packed as 0xRRGGBB. For example, red 255, green 128 and blue 0 give
      // 0xFF0000 | 0x8000 | 0 = 0xFF8000.
      colours.push_back(uint32_t(RcNumber(source, line, 2, 0, 255)) << 16 |
                        uint32_t(RcNumber(source, line, 3, 0, 255)) << 8 |
                        uint32_t(RcNumber(source, line, 4, 0, 255)));
    } else if (keyword == "size") {
      RcExpect(source, line, {RcToken::kNumber, RcToken::kNumber});
      // imageWidth is at least 1 once it is set, so zero means no 'size' line has been seen yet.
      if (imageWidth) RcFail(source, line.number, "the size is given once");
      imageWidth = int(RcNumber(source, line, 1, 1, 256));
      imageHeight = int(RcNumber(source, line, 2, 1, 256));
    } else if (keyword == "image") {
      if (line.tokens.size() == 1)
        RcExpect(source, line, {});
      else
        RcExpect(source, line, {RcToken::kText});
      if (!imageWidth) RcFail(source, line.number, "'size' comes before the first 'image'");
      images.push_back(Image{line.number, {}});
    } else if (keyword == "row") {
      RcExpect(source, line, {RcToken::kText});
      // Rows go to the most recent image. Before any image, rows are kept as plain rows only while
      // no 'size' line has appeared.
      if (!images.empty())
        images.back().rows.push_back(&line);
      else if (imageWidth)
        RcFail(source, line.number, "a row before the first 'image'");
      else
        rows.push_back(&line);
    } else {
      RcFail(source, line.number,
             "unknown keyword '" + keyword + "'; expected 'colour', 'size', 'image' or 'row'");
    }
  }

  std::vector<UInt8> pixels;
  int width = 0, height = 0;
  if (imageWidth) {
    if (images.empty()) RcFail(source, 1, "a bitmap of images needs at least one 'image'");
    // Every image must have exactly the declared height. This is checked before any row is read,
    // so indexing the rows by y below stays in range.
    for (const Image& image : images)
      if (int(image.rows.size()) != imageHeight)
        RcFail(source, image.line,
               "the image has " + std::to_string(image.rows.size()) + " rows; expected " +
                   std::to_string(imageHeight));
    width = imageWidth * int(images.size());
    height = imageHeight;
    for (int y = 0; y < height; ++y)
      for (const Image& image : images)
        ReadRow(source, *image.rows[size_t(y)], size_t(imageWidth), values, pixels);
  } else {
    if (rows.empty()) RcFail(source, 1, "a bitmap needs at least one 'row' line");
    // The first row fixes the width, and ReadRow rejects any later row of a different length.
    width = int(rows.front()->tokens[1].text.size());
    height = int(rows.size());
    // Width is at least 1 here, since an empty first row would make it 0; both sides are capped at
    // 8192.
    if (width < 1 || width > 8192 || height > 8192)
      RcFail(source, rows.front()->number, "bitmaps are 1 to 8192 pixels wide and high");
    for (const RcLine* line : rows) ReadRow(source, *line, size_t(width), values, pixels);
  }
  return BuildPaletteDIB(width, height, colours, pixels);
}
