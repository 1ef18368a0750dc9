// Compilers of the text resources.
//
//   'STR#'   item <index> "<text>"     indexes from 1, ascending; skipped indexes stay empty
//   'STR '   text "<text>"             exactly one line
//   'TrAn'   map <from> <to>           byte values 0 to 255; every byte not mapped maps to
//                                      itself, so a body without lines is the identity table
#include "platform/quicktime/QTStringRecords.h"
#include "rc/RcCompiler.h"

namespace {

void CheckLength(const RcSource& source, const RcLine& line, const std::string& text) {
  if (text.size() > 255)
    RcFail(source, line.number,
           "the text holds " + std::to_string(text.size()) + " bytes; at most 255 fit");
}

void CheckKeyword(const RcSource& source, const RcLine& line, const char* keyword) {
  if (line.Keyword() != keyword)
    RcFail(source, line.number,
           "unknown keyword '" + line.Keyword() + "'; expected '" + keyword + "'");
}

}  // namespace

// items[i] holds item i + 1. Resizing fills skipped indexes with empty strings; for example, item
// 1 followed by item 4 leaves items 2 and 3 empty.
std::vector<UInt8> CompileStringListSource(const RcSource& source) {
  std::vector<std::string> items;
  for (const RcLine& line : source.body) {
    CheckKeyword(source, line, "item");
    RcExpect(source, line, {RcToken::kNumber, RcToken::kText});
    const SInt64 index = RcNumber(source, line, 1, 1, 0x7FFF);
    // An index must exceed the current count, so a repeated index fails as well as a lower one;
    // after item 4, both item 4 and item 3 fail.
    if (index <= SInt64(items.size()))
      RcFail(source, line.number,
             "item " + std::to_string(index) + " comes after item " + std::to_string(items.size()) +
                 "; items go in ascending order");
    CheckLength(source, line, line.tokens[2].text);
    items.resize(index);
    items.back() = line.tokens[2].text;
  }
  return BuildStringList(items);
}

std::vector<UInt8> CompileStringSource(const RcSource& source) {
  if (source.body.size() != 1) RcFail(source, 1, "a 'STR ' resource holds one 'text' line");
  const RcLine& line = source.body.front();
  CheckKeyword(source, line, "text");
  RcExpect(source, line, {RcToken::kText});
  CheckLength(source, line, line.tokens[1].text);
  return BuildStringResource(line.tokens[1].text);
}

// The table starts as the identity, and each line overwrites one entry; for example, "map 65 97"
// sets table[65] to 97. mapped only stops the same source byte from being mapped twice, so two
// source bytes may map to the same target.
std::vector<UInt8> CompileTranslationTableSource(const RcSource& source) {
  UInt8 table[kTranslationTableSize];
  for (int i = 0; i < kTranslationTableSize; ++i) table[i] = UInt8(i);
  bool mapped[kTranslationTableSize] = {};
  for (const RcLine& line : source.body) {
    CheckKeyword(source, line, "map");
    RcExpect(source, line, {RcToken::kNumber, RcToken::kNumber});
    // The 0 to 255 range keeps from a valid index into mapped and table.
    const int from = int(RcNumber(source, line, 1, 0, 255));
    const int to = int(RcNumber(source, line, 2, 0, 255));
    if (mapped[from])
      RcFail(source, line.number, "byte " + std::to_string(from) + " is mapped twice");
    mapped[from] = true;
    table[from] = UInt8(to);
  }
  return BuildTranslationTable(table);
}
