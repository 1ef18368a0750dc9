/*
 * Turns the text of one resource source into an RcSource that the per-type compilers read.
 * ParseResourceSource splits the text into lines and hands each line to a Lexer, which turns it
 * into tokens and converts quoted texts from UTF-8 to Windows-1252 bytes. The first line with
 * tokens must be the 'resource' header, which fills the type, id and optional name; every later
 * line with tokens goes into the body. The compilers then check each body line with RcExpect for
 * token kinds and RcNumber for ranges. All errors go through RcFail, which throws, so the first
 * error stops the whole source.
 */
#include "rc/RcSource.h"

#include <cctype>

namespace {

// These names fill the messages of RcExpect; the final return covers a value outside the enum.
const char* KindName(RcToken::Kind kind) {
  switch (kind) {
    case RcToken::kWord:
      return "a word";
    case RcToken::kNumber:
      return "a number";
    case RcToken::kText:
      return "a quoted text";
    case RcToken::kCode:
      return "a four-character code";
  }
  return "a value";
}

// Windows-1252 bytes 0x80 to 0x9F by the code points they stand for; 0 marks an unused byte.
constexpr UInt16 kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a code point, or -1.
int ToWindows1252(UInt32 cp) {
  // ASCII and 0xA0 to 0xFF keep their own value as the byte; for example, code point 0xE9 gives
  // byte 0xE9. Only 0x80 to 0x9F go through the table.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  // Each slot i stands for byte 0x80 + i, so a code point found in slot 3 gives 0x83. The zero
  // check keeps unused slots from ever matching.
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] && kHighControls[i] == cp) return 0x80 + i;
  return -1;
}

class Lexer {
 public:
  Lexer(const RcSource& source, const std::string& line, int number)
      : fSource(source), fLine(line), fNumber(number) {}

  // Each pass skips whitespace and then picks a reader by the first character. A '#' ends the line
  // only where a token could begin; a '#' inside quotes is consumed by Text.
  std::vector<RcToken> Tokens() {
    std::vector<RcToken> out;
    while (true) {
      while (fAt < fLine.size() && std::isspace(UInt8(fLine[fAt]))) ++fAt;
      if (fAt >= fLine.size() || fLine[fAt] == '#') break;
      const char c = fLine[fAt];
      if (c == '"')
        out.push_back(Text());
      else if (c == '\'')
        out.push_back(Code());
      else if (c == '-' || std::isdigit(UInt8(c)))
        out.push_back(Number());
      else if (std::isalpha(UInt8(c)) || c == '_')
        out.push_back(Word());
      else
        Fail(std::string("unexpected character '") + c + "'");
    }
    return out;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) { RcFail(fSource, fNumber, message); }

  // Tokens enters here only on a letter or underscore, so a word never starts with a digit.
  RcToken Word() {
    const size_t start = fAt;
    while (fAt < fLine.size() && (std::isalnum(UInt8(fLine[fAt])) || fLine[fAt] == '_')) ++fAt;
    return RcToken{RcToken::kWord, fLine.substr(start, fAt - start)};
  }

  // Examples: "0x1F" gives 31 in base 16, and "-12" reads 12 and negates it. In base 10, isxdigit
  // still admits 'a' to 'f', but the v >= base check stops the digit loop there.
  RcToken Number() {
    const size_t start = fAt;
    bool negative = false;
    if (fLine[fAt] == '-') negative = true, ++fAt;
    int base = 10;
    if (fLine.compare(fAt, 2, "0x") == 0 || fLine.compare(fAt, 2, "0X") == 0) base = 16, fAt += 2;
    SInt64 value = 0;
    size_t digits = 0;
    while (fAt < fLine.size() && std::isxdigit(UInt8(fLine[fAt]))) {
      const char d = char(std::tolower(UInt8(fLine[fAt])));
      const int v = std::isdigit(UInt8(d)) ? d - '0' : d - 'a' + 10;
      if (v >= base) break;
      value = value * base + v;
      // The check runs after each digit, so the magnitude never goes past 0xFFFFFFFF before the
      // sign is applied; callers narrow the value further with RcNumber.
      if (value > 0xFFFFFFFFll) Fail("number out of range: " + fLine.substr(start, fAt - start));
      ++fAt, ++digits;
    }
    // A letter or digit right after the digits rejects inputs like "12ab" or "0x1G". A lone "-" or
    // "0x" has no digits and fails too.
    if (!digits || (fAt < fLine.size() && std::isalnum(UInt8(fLine[fAt]))))
      Fail("malformed number");
    return RcToken{RcToken::kNumber, fLine.substr(start, fAt - start), negative ? -value : value};
  }

  // The four characters are packed big-endian, first character highest, so 'ABCD' gives
  // 0x41424344; the token's text keeps the characters themselves.
  RcToken Code() {
    ++fAt;
    const size_t end = fLine.find('\'', fAt);
    if (end == std::string::npos) Fail("unterminated four-character code");
    const std::string code = fLine.substr(fAt, end - fAt);
    fAt = end + 1;
    if (code.size() != 4)
      Fail("a four-character code needs exactly four characters: '" + code + "'");
    SInt64 value = 0;
    for (char c : code) {
      if (UInt8(c) < 32 || UInt8(c) > 126) Fail("a four-character code takes ASCII characters");
      value = (value << 8) | UInt8(c);
    }
    return RcToken{RcToken::kCode, code, value};
  }

  // Returns 0 to 15 for the hex digit at the given position and fails if the line ends there or
  // the character is not a hex digit.
  int HexDigit(size_t at) {
    if (at >= fLine.size() || !std::isxdigit(UInt8(fLine[at]))) Fail("\\x needs two hex digits");
    const char d = char(std::tolower(UInt8(fLine[at])));
    return std::isdigit(UInt8(d)) ? d - '0' : d - 'a' + 10;
  }

  // Escapes add their bytes directly, and every other character goes through the UTF-8 conversion.
  // Because \xHH bypasses the conversion, a text can hold any byte from 0 to 255.
  RcToken Text() {
    ++fAt;
    std::string bytes;
    while (true) {
      if (fAt >= fLine.size()) Fail("unterminated text");
      const UInt8 c = UInt8(fLine[fAt]);
      if (c == '"') {
        ++fAt;
        break;
      }
      if (c == '\\') {
        if (fAt + 1 >= fLine.size()) Fail("unterminated text");
        const char e = fLine[fAt + 1];
        fAt += 2;
        switch (e) {
          case '"':
            bytes += '"';
            break;
          case '\\':
            bytes += '\\';
            break;
          case 'n':
            bytes += '\n';
            break;
          case 'r':
            bytes += '\r';
            break;
          case 't':
            bytes += '\t';
            break;
          case 'x':
            // Both digits must be hex, so "\x4" followed by the closing quote fails on the second
            // digit.
            bytes += char(HexDigit(fAt) * 16 + HexDigit(fAt + 1));
            fAt += 2;
            break;
          default:
            Fail(std::string("unknown escape \\") + e);
        }
        continue;
      }
      bytes += char(Utf8ToWindows1252());
    }
    return RcToken{RcToken::kText, bytes};
  }

  // Decodes one UTF-8 sequence starting at fAt, moves fAt past it and returns its Windows-1252
  // byte, or fails.
  int Utf8ToWindows1252() {
    const UInt8 lead = UInt8(fLine[fAt]);
    // The lead byte gives the number of continuation bytes: 110xxxxx takes 1, 1110xxxx takes 2 and
    // 11110xxx takes 3. A continuation byte or any other pattern in the lead position gives -1.
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0 || fAt + extra >= fLine.size()) Fail("malformed UTF-8");
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07. For example, C3 A9 becomes
    // (0x03 << 6) | 0x29 = 0xE9.
    UInt32 cp = extra ? lead & (0x3F >> extra) : lead;
    for (int i = 1; i <= extra; ++i) {
      const UInt8 next = UInt8(fLine[fAt + i]);
      if ((next & 0xC0) != 0x80) Fail("malformed UTF-8");
      cp = (cp << 6) | (next & 0x3F);
    }
    // The sequence is copied before fAt moves on, so the error message can quote the character.
    const std::string character = fLine.substr(fAt, extra + 1);
    fAt += extra + 1;
    const int byte = ToWindows1252(cp);
    if (byte < 0) Fail("the character " + character + " has no Windows-1252 form");
    return byte;
  }

  const RcSource& fSource;
  // The line is held by reference, so a Lexer must not outlive it; ParseResourceSource uses each
  // Lexer only within one statement.
  const std::string& fLine;
  int fNumber;
  // The read position that all the token readers share and advance.
  size_t fAt = 0;
};

}  // namespace

void RcFail(const RcSource& source, int line, const std::string& message) {
  throw RcError(source.path + ":" + std::to_string(line) + ": " + message);
}

// tokens[0] is the keyword, and kinds[i] is checked against tokens[i + 1] in order. A missing
// value is reported at the first position that lacks one. An empty kinds list allows the keyword
// alone.
void RcExpect(const RcSource& source, const RcLine& line, std::vector<RcToken::Kind> kinds) {
  const std::string& keyword = line.Keyword();
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (i + 1 >= line.tokens.size())
      RcFail(source, line.number, "'" + keyword + "' needs " + KindName(kinds[i]));
    if (line.tokens[i + 1].kind != kinds[i])
      RcFail(
          source, line.number,
          "'" + keyword + "' takes " + KindName(kinds[i]) + " as value " + std::to_string(i + 1));
  }
  if (line.tokens.size() > kinds.size() + 1)
    RcFail(source, line.number, "too many values after '" + keyword + "'");
}

// Reads the number field without checking the token's kind, so it relies on an earlier RcExpect to
// confirm a number at that index.
SInt64 RcNumber(const RcSource& source, const RcLine& line, size_t index, SInt64 low, SInt64 high) {
  const SInt64 value = line.tokens[index].number;
  if (value < low || value > high)
    RcFail(source, line.number,
           line.tokens[index].text + " is outside " + std::to_string(low) + " to " +
               std::to_string(high));
  return value;
}

RcSource ParseResourceSource(const std::string& text, const std::string& path) {
  RcSource source;
  source.path = path;
  bool haveHeader = false;
  size_t start = 0;
  // The <= lets text that ends in '\n', and empty text, each yield one final empty line, which
  // lexes to no tokens and is skipped. Numbers count every line, blank and comment lines included,
  // so messages match the file.
  for (int number = 1; start <= text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Dropping the '\r' lets files with CRLF line ends lex the same as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    RcLine parsed{number, Lexer(source, line, number).Tokens()};
    if (parsed.tokens.empty()) continue;
    if (parsed.tokens[0].kind != RcToken::kWord)
      RcFail(source, number, "a line starts with a keyword");
    if (!haveHeader) {
      if (parsed.Keyword() != "resource")
        RcFail(source, number, "the first line is: resource 'TYPE' id \"name\"");
      // The name is optional, so four tokens select the three-value form and anything else must be
      // code and id alone.
      if (parsed.tokens.size() == 4)
        RcExpect(source, parsed, {RcToken::kCode, RcToken::kNumber, RcToken::kText});
      else
        RcExpect(source, parsed, {RcToken::kCode, RcToken::kNumber});
      // The type is the code's big-endian packed value.
      source.type = ResType(parsed.tokens[1].number);
      source.id = SInt16(RcNumber(source, parsed, 2, -32768, 32767));
      if (parsed.tokens.size() == 4) source.name = parsed.tokens[3].text;
      if (source.name.size() > 255)
        RcFail(source, number, "a resource name holds at most 255 bytes");
      haveHeader = true;
      continue;
    }
    source.body.push_back(std::move(parsed));
  }
  if (!haveHeader) RcFail(source, 1, "no 'resource' line");
  return source;
}
