// Pattern replacement, placeholders and URL escaping.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/core/LString.h"

namespace {

// A replacement is made only while the match lies below this position less the replacement's
// length, so a replacement that holds its own pattern cannot loop for ever.
constexpr SInt32 kReplaceLimit = 255;

// A character and the percent-escaped text that ReplaceCharWithCString puts in its place.
struct Escape {
  char c;
  const char* text;
};

constexpr Escape kUnsafeEscapes[] = {
    {' ', "%20"}, {'<', "%3C"}, {'>', "%3E"},  {'#', "%23"}, {'{', "%7B"},
    {'}', "%7D"}, {'|', "%7C"}, {'\\', "%5C"}, {'^', "%5E"}, {'~', "%7E"},
    {'[', "%5B"}, {']', "%5D"}, {'`', "%60"},
};

constexpr Escape kReservedEscapes[] = {
    {';', "%3B"}, {'/', "%2F"}, {'?', "%3F"}, {':', "%3A"},
    {'@', "%40"}, {'=', "%3D"}, {'&', "%26"},
};

}  // namespace

// Every occurrence of c, searched from the start and again after each one found, becomes the
// replacement; a '%' that already begins "%25" is left as it is.
static void ReplaceCharWithBytes(LString& s, char c, const void* bytes, SInt32 n) {
  unsigned char copy[256];
  // The count is clamped to 0..255 and a null replacement counts as empty, so c is then deleted.
  // The bytes are copied first so that they stay intact even if they point into s's own storage,
  // which Replace rewrites.
  n = bytes ? std::min<SInt32>(std::max<SInt32>(n, 0), 255) : 0;
  if (n > 0) std::memcpy(copy, bytes, n);
  // The search starts again one past the start of each match, so it also scans the inserted text.
  // The limit stops the loop near the end of the string; for example, with a 3-byte replacement no
  // match at position 252 or later is replaced.
  for (SInt32 p = s.FindBytes(&c, 1, 1); p != 0 && p < kReplaceLimit - n;
       p = s.FindBytes(&c, 1, p + 1)) {
    const unsigned char* chars = s.GetCharsPtr();
    // p is 1-based, so chars[p] and chars[p + 1] are the two characters after the '%'. The length
    // test makes sure both of them exist.
    const bool escapedPercent =
        c == '%' && p + 2 <= s.GetLength() && chars[p] == '2' && chars[p + 1] == '5';
    if (!escapedPercent) s.Replace(p, 1, copy, n);
  }
}

void LString::ReplaceAll(const unsigned char* pattern, const unsigned char* replacement) {
  if (!pattern || pattern[0] == 0) return;
  // The pattern and replacement are copied into locals before the string is edited. A null
  // replacement leaves with empty, so every match is deleted.
  unsigned char find[256], with[256] = {0};
  std::memcpy(find, pattern, pattern[0] + 1);
  if (replacement) std::memcpy(with, replacement, replacement[0] + 1);
  // The search resumes one past each match and stops under the same limit as ReplaceCharWithBytes,
  // here measured against the replacement's length byte.
  for (SInt32 p = FindBytes(find + 1, find[0], 1); p != 0 && p < kReplaceLimit - with[0];
       p = FindBytes(find + 1, find[0], p + 1))
    Replace(p, find[0], with + 1, with[0]);
}

void LString::ReplaceCharWithCString(char c, const char* text) {
  ReplaceCharWithBytes(*this, c, text, CStringLength255(text));
}

void LString::ReplaceCharWithPString(char c, const unsigned char* counted) {
  if (counted)
    ReplaceCharWithBytes(*this, c, counted + 1, counted[0]);
  else
    ReplaceCharWithBytes(*this, c, nullptr, 0);
}

static bool ReplacePlaceholderBytes(LString& s, SInt32 n, const void* bytes, SInt32 length) {
  char tag[16];
  // The tag is '@' followed by n in decimal, so n = 2 gives the two bytes "@2". Only its first
  // occurrence is replaced.
  const int tagLength = std::snprintf(tag, sizeof tag, "@%d", n);
  const SInt32 p = s.FindBytes(tag, tagLength, 1);
  if (p == 0) return false;
  s.Replace(p, tagLength, bytes, length);
  return true;
}

bool LString::ReplacePlaceholder(SInt32 n, const LString& text) {
  return ReplacePlaceholderBytes(*this, n, text.GetCharsPtr(), text.GetLength());
}

bool LString::ReplacePlaceholder(SInt32 n, const char* text) {
  return ReplacePlaceholderBytes(*this, n, text, CStringLength255(text));
}

bool LString::ReplacePlaceholder(SInt32 n, const unsigned char* counted) {
  return counted ? ReplacePlaceholderBytes(*this, n, counted + 1, counted[0])
                 : ReplacePlaceholderBytes(*this, n, nullptr, 0);
}

void LString::ReplacePathSeparatorsWithDash() {
  for (char c : {':', '/', '\\'}) ReplaceCharWithCString(c, "-");
}

void LString::UrlEscape(bool escapePercent) {
  // '%' goes first, so the '%' that starts each escape added afterwards is not escaped again.
  if (escapePercent) ReplaceCharWithCString('%', "%25");
  for (const Escape& e : kUnsafeEscapes) ReplaceCharWithCString(e.c, e.text);
}

void LString::UrlEscapeReserved() {
  for (const Escape& e : kReservedEscapes) ReplaceCharWithCString(e.c, e.text);
}

void LString::UrlUnescape() {
  unsigned char text[256];
  // Decoding works on a local copy because AssignBytes overwrites the storage. PercentDecodeBytes
  // returns the decoded length, and that many bytes of the copy become the new text.
  std::memcpy(text, GetCharsPtr(), GetLength());
  AssignBytes(text, static_cast<SInt32>(PercentDecodeBytes(text, GetLength())));
}
