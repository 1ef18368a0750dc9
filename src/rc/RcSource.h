// The text sources of the resource file: one resource per file.
//
//   # a comment runs from '#' to the end of the line (outside quotes)
//   resource 'STR#' 10093 "ValueListWords"
//   item 1 "text"
//   ...
//
// The first line names the type, the id and, optionally, the resource's name; every further
// line is a line of the body, a keyword followed by its values. Values are numbers (decimal or
// 0x hexadecimal, with an optional minus sign), texts in double quotes and four-character codes
// in single quotes. Texts are UTF-8 in the source and become Windows-1252 bytes; inside them
// \" \\ \n \r \t and \xHH (one raw byte) are escapes.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

struct RcToken {
  enum Kind { kWord, kNumber, kText, kCode };
  Kind kind;
  std::string text;   // the word, or the text's bytes
  SInt64 number = 0;  // a number's value, or a code's
};

struct RcLine {
  int number;  // 1-based line in the source file
  std::vector<RcToken> tokens;
  const std::string& Keyword() const { return tokens.front().text; }
};

struct RcSource {
  std::string path;
  ResType type = 0;
  SInt16 id = 0;
  std::string name;
  std::vector<RcLine> body;
};

// An error in a source; the message starts with "path:line: ".
class RcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

RcSource ParseResourceSource(const std::string& text, const std::string& path);

[[noreturn]] void RcFail(const RcSource& source, int line, const std::string& message);

// Checks that the line holds its keyword and exactly the kinds of values listed.
void RcExpect(const RcSource& source, const RcLine& line, std::vector<RcToken::Kind> kinds);

// A number token's value, refused outside [low, high].
SInt64 RcNumber(const RcSource& source, const RcLine& line, size_t index, SInt64 low, SInt64 high);
