// Windows-1252 text at the edge to Qt.
#include <QString>

#include "platform/win32/WinQtBridge.h"

namespace {
// Code points of 0x80-0x9F; the five unassigned bytes stand for themselves.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

// Bytes are read as unsigned, so values from 0x80 up index kHigh instead of going negative.
// Reading stops at the first zero byte, and a null pointer gives an empty string. A byte outside
// 0x80-0x9F keeps its value as the code point: 0xE9 becomes U+00E9.
QString PlatformFromWindows1252(const char* text) {
  QString out;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    out += QChar(*p >= 0x80 && *p < 0xA0 ? kHigh[*p - 0x80] : static_cast<char16_t>(*p));
  return out;
}

std::string PlatformToWindows1252(const QString& text) {
  std::string out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out += static_cast<char>(u);
      continue;
    }
    // A character found nowhere in kHigh, such as U+4E2D, becomes '?'. A found one becomes 0x80
    // plus its position in the table.
    char mapped = '?';
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] == u) mapped = static_cast<char>(0x80 + i);
    out += mapped;
  }
  return out;
}
