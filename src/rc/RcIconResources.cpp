// The compilers of icons, drawn as rows of characters.
//
//   'cicn'   colour "<c>" <red> <green> <blue>    a character and its colour (16-bit channels);
//                                                 the space is the transparent character
//            row "<characters>"                   one line per row, all of the same length
//   'ICN#'   row "<characters>"                   32 rows of 32: '#' black, '.' white,
//                                                 ' ' transparent
#include <map>

#include "platform/quicktime/QTColorIcons.h"
#include "rc/RcCompiler.h"

namespace {

// Reads the rows into the icon, with the character-to-pixel map.
void ReadRows(const RcSource& source, const std::vector<const RcLine*>& rows,
              const std::map<char, UInt8>& values, SColourIcon& icon) {
  // Shared by both icon kinds. The first row fixes the width and the row count gives the height,
  // each 1 to 256. Pixels and mask are appended row by row: a space gives pixel 0 with mask 0, and
  // any mapped character gives its index with mask 1.
  if (rows.empty()) RcFail(source, 1, "an icon needs at least one 'row' line");
  const size_t width = rows.front()->tokens[1].text.size();
  if (width < 1 || width > 256 || rows.size() > 256)
    RcFail(source, rows.front()->number, "icons are 1 to 256 pixels wide and high");
  icon.width = SInt16(width);
  icon.height = SInt16(rows.size());
  for (const RcLine* line : rows) {
    const std::string& text = line->tokens[1].text;
    if (text.size() != width)
      RcFail(source, line->number,
             "the row holds " + std::to_string(text.size()) + " pixels; the first holds " +
                 std::to_string(width));
    for (char c : text) {
      // The space is transparent whatever the map holds, because it is handled before the lookup.
      if (c == ' ') {
        icon.pixels.push_back(0);
        icon.mask.push_back(0);
        continue;
      }
      auto found = values.find(c);
      if (found == values.end())
        RcFail(source, line->number, std::string("the character '") + c + "' has no colour");
      icon.pixels.push_back(found->second);
      icon.mask.push_back(1);
    }
  }
}

}  // namespace

// Colour and row lines may interleave in any order. Rows are only collected here and are read
// after every colour is known.
std::vector<UInt8> CompileColourIconSource(const RcSource& source) {
  SColourIcon icon;
  std::map<char, UInt8> values;
  std::vector<const RcLine*> rows;
  for (const RcLine& line : source.body) {
    if (line.Keyword() == "colour") {
      RcExpect(source, line,
               {RcToken::kText, RcToken::kNumber, RcToken::kNumber, RcToken::kNumber});
      const std::string& c = line.tokens[1].text;
      // The space cannot be given a colour, since ReadRows treats it as transparent before any
      // lookup.
      if (c.size() != 1 || c == " ")
        RcFail(source, line.number, "a colour is named by one character other than the space");
      if (values.count(c[0])) RcFail(source, line.number, "the character '" + c + "' has a colour");
      if (icon.colours.size() == 256) RcFail(source, line.number, "at most 256 colours");
      // A character's index is its position among the colour lines. The cap of 256 keeps every
      // index within a UInt8.
      values[c[0]] = UInt8(icon.colours.size());
      // Channels are 16-bit, range-checked to 0 to 0xFFFF.
      icon.colours.push_back(RGBColor{UInt16(RcNumber(source, line, 2, 0, 0xFFFF)),
                                      UInt16(RcNumber(source, line, 3, 0, 0xFFFF)),
                                      UInt16(RcNumber(source, line, 4, 0, 0xFFFF))});
    } else if (line.Keyword() == "row") {
      RcExpect(source, line, {RcToken::kText});
      rows.push_back(&line);
    } else {
      RcFail(source, line.number,
             "unknown keyword '" + line.Keyword() + "'; expected 'colour' or 'row'");
    }
  }
  ReadRows(source, rows, values, icon);
  return BuildColourIcon(icon);
}

std::vector<UInt8> CompileIconListSource(const RcSource& source) {
  SColourIcon icon;
  std::vector<const RcLine*> rows;
  for (const RcLine& line : source.body) {
    if (line.Keyword() != "row")
      RcFail(source, line.number, "unknown keyword '" + line.Keyword() + "'; expected 'row'");
    RcExpect(source, line, {RcToken::kText});
    rows.push_back(&line);
  }
  // '.' maps to index 0 and '#' to index 1, while the space stays transparent. Any other character
  // fails inside ReadRows.
  ReadRows(source, rows, {{'.', 0}, {'#', 1}}, icon);
  // ReadRows has already failed on an empty list, so rows.front() is valid here. A 31-row icon
  // passes ReadRows and fails at this check.
  if (icon.width != 32 || icon.height != 32)
    RcFail(source, rows.front()->number, "an 'ICN#' is 32 rows of 32 pixels");
  return BuildIconList(icon);
}
