#include "utilities/UTextLines.h"

#include <algorithm>
#include <cstring>

#include "framework/core/LFileStream.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"

namespace {

constexpr SInt32 kMaxLine = 255;
constexpr SInt16 kAlertStrings = 10150;
constexpr SInt16 kLongLineInStream = 11;
constexpr SInt16 kLongLineInFile = 12;
constexpr SInt16 kLongLineInfo = 13;
constexpr SInt16 kMissingEnd = 14;
constexpr SInt16 kMissingEndInfo = 15;

void ShowOkAlert(const LString& message, const LString& info) {
  ShowAlert(kAlertStrings, message, info, kKeepButtonTitle, kHideButton, kHideButton, nullptr);
}

void ReportLongLine(LStream& stream, SInt32 counter) {
  auto* fileStream = dynamic_cast<LFileStream*>(&stream);
  LStr255 message(kAlertStrings, fileStream ? kLongLineInFile : kLongLineInStream);
  if (fileStream) {
    LStr255 name;
    fileStream->GetNamePString(name, false);
    message.ReplacePlaceholder(1, name);
  }
  message.ReplacePlaceholder(2, LStr255(counter));
  ShowOkAlert(message, LStr255(kAlertStrings, kLongLineInfo));
}

bool StartsWithComment(const LString& line) {
  return line.GetLength() >= 2 && line.GetCharsPtr()[0] == '/' && line.GetCharsPtr()[1] == '/';
}

bool IsWhite(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool ReadTextLine(LStream& stream, LStr255& line) {
  const SInt32 start = stream.GetMarker();
  SInt32 n = std::min(stream.GetLength() - start, kMaxLine);
  if (n <= 0) {
    line.AssignBytes("", 0);
    return false;
  }
  unsigned char bytes[kMaxLine];
  stream.ReadRaw(bytes, n);
  line.AssignBytes(bytes, n);
  const auto* cr = static_cast<const unsigned char*>(std::memchr(bytes, '\r', n));
  const auto* lf = static_cast<const unsigned char*>(std::memchr(bytes, '\n', n));
  const SInt32 pCR = cr ? static_cast<SInt32>(cr - bytes) + 1 : 0;
  const SInt32 pLF = lf ? static_cast<SInt32>(lf - bytes) + 1 : 0;
  const SInt32 end = pCR && pLF ? std::min(pCR, pLF) : (pCR ? pCR : pLF);
  if (end > 0) {
    line.AssignBytes(bytes, end - 1);
    const bool pair = pCR && pLF && (pCR - pLF == 1 || pLF - pCR == 1);
    stream.Seek(start + end + (pair ? 1 : 0), kStreamFromStart);
    return true;
  }
  stream.Seek(start + n, kStreamFromStart);
  return stream.GetMarker() >= stream.GetLength();
}

bool ReadTextLineChecked(LStream& stream, LStr255& line, SInt32& counter) {
  for (;;) {
    ++counter;
    bool result = ReadTextLine(stream, line);
    if (!result && line.GetLength() == kMaxLine) {
      result = true;
      ReportLongLine(stream, counter);
    }
    if (!result) return false;
    if (!StartsWithComment(line) && !IsBlankLine(line)) return true;
  }
}

bool ReadTaggedValue(LStream& stream, const LString& tag, LStr255& value, SInt32& counter) {
  LStr255 line;
  for (;;) {
    ++counter;
    if (!ReadTextLine(stream, line)) {
      if (line.GetLength() != kMaxLine) return false;
      ReportLongLine(stream, counter);
    } else if (line.GetLength() == kMaxLine) {
      ReportLongLine(stream, counter);
    }
    if (line.GetLength() < 3 || IsBlankLine(line)) continue;
    const SInt32 at = line.FindString(tag);
    if (at == 0) continue;
    const SInt32 first = at + tag.GetLength();  // 1-based start of the value
    SInt32 close = line.FindChar('>', static_cast<UInt8>(std::min<SInt32>(first, 255)));
    SInt32 last;  // 1-based end of the value
    if (close > 0) {
      last = close - 1;
    } else {
      LStr255 next;
      if (!ReadTextLine(stream, next) && next.GetLength() == 0) return false;
      if (next.GetLength() < 3 || IsBlankLine(next)) {
        LStr255 message(kAlertStrings, kMissingEnd);
        const SInt32 star = message.FindChar('*');
        if (star > 0) message.ReplaceWithString(star, 1, LStr255(counter));
        ShowOkAlert(message, LStr255(kAlertStrings, kMissingEndInfo));
        last = line.GetLength();
      } else {
        line.AppendString(next);
        close = line.FindChar('>', static_cast<UInt8>(std::min<SInt32>(first, 255)));
        last = close > 0 ? close - 1 : line.GetLength();
      }
    }
    SInt32 from = first, to = last;
    while (from <= to && line.GetCharsPtr()[from - 1] == ' ') ++from;
    while (to >= from && line.GetCharsPtr()[to - 1] == ' ') --to;
    if (from > to)
      value.AssignBytes("", 0);
    else
      value.AssignBytes(line.GetCharsPtr() + from - 1, to - from + 1);
    return true;
  }
}

bool IsBlankLine(const LString& text) {
  for (SInt32 i = 0; i < text.GetLength(); ++i)
    if (!IsWhite(text.GetCharsPtr()[i])) return false;
  return true;
}

void StripWhitespace(LString& text) {
  LStr255 kept;
  for (SInt32 i = 0; i < text.GetLength(); ++i)
    if (!IsWhite(text.GetCharsPtr()[i])) kept.AppendChar(static_cast<char>(text.GetCharsPtr()[i]));
  text = kept;
}
