/*
 * Fills TLocaleFormats from the user's Windows locale through GetLocaleInfoA, keeping the built-in
 * defaults for any item that cannot be read. The short date pattern serves only to find the order
 * of day, month and year; both patterns read from the locale are then replaced by ones built from
 * the separators, the clock style and that order.
 */
#include "utilities/TLocaleFormats.h"

#include "platform/win32/WinLocale.h"

namespace {
// Only ASCII letters change; other bytes pass through.
char UpperAscii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// The first of the letters a and b that occurs in the pattern after its first character.
char FirstOf(const LString& format, char a, char b) {
  // Positions are 1-based; starting at 2 skips the letter that chose the case. For "dd/MM/yyyy"
  // the first D leads here to M at position 4, giving day-month-year.
  for (SInt32 i = 2; i <= format.GetLength(); ++i) {
    char c = UpperAscii(*format.CharAt(static_cast<UInt16>(i)));
    if (c == a || c == b) return c;
  }
  return 0;
}
}  // namespace

bool GetUserLocaleInfo(UInt32 item, LStr255& out) {
  char buffer[255];
  int count = GetLocaleInfoA(GetUserDefaultLCID(), item, buffer, sizeof buffer);
  if (count <= 0) return false;
  // The count includes the terminating null, which is dropped.
  out.AssignBytes(buffer, count - 1);
  return true;
}

SInt32 DateOrderFromFormat(const LString& format) {
  if (format.GetLength() == 0) return kDateOrderMDY;
  switch (UpperAscii(*format.CharAt(1))) {
    case 'D':
      return FirstOf(format, 'M', 'Y') == 'Y' ? kDateOrderDYM : kDateOrderDMY;
    case 'M':
      return FirstOf(format, 'Y', 'D') == 'Y' ? kDateOrderMYD : kDateOrderMDY;
    case 'Y':
      return FirstOf(format, 'D', 'M') == 'D' ? kDateOrderYDM : kDateOrderYMD;
    default:
      return kDateOrderMDY;
  }
}

TLocaleFormats::TLocaleFormats()
    : amText("AM"), pmText("PM"), dateSeparator("/"), timeSeparator(":") {
  LStr255 text;
  if (GetUserLocaleInfo(LOCALE_S1159, text)) amText = text;
  if (GetUserLocaleInfo(LOCALE_S2359, text)) pmText = text;
  if (GetUserLocaleInfo(LOCALE_SDATE, text)) dateSeparator = text;
  if (GetUserLocaleInfo(LOCALE_STIME, text)) timeSeparator = text;
  if (GetUserLocaleInfo(LOCALE_STIMEFORMAT, text)) timeFormat = text;
  if (GetUserLocaleInfo(LOCALE_SSHORTDATE, text)) dateFormat = text;

  clockStyle = -1;
  // A time style of "1" (24-hour) sets style 0, which leaves the " pp" suffix off both time
  // patterns.
  if (GetUserLocaleInfo(LOCALE_ITIME, text) && text.GetLength() > 0 && *text.CharAt(1) == '1')
    clockStyle = 0;
  dateOrder = DateOrderFromFormat(dateFormat);
  if (GetUserLocaleInfo(LOCALE_IDAYLZERO, text)) dayLeadingZero = text == LStr255("1");
  if (GetUserLocaleInfo(LOCALE_IMONLZERO, text)) monthLeadingZero = text == LStr255("1");
  if (GetUserLocaleInfo(LOCALE_ITLZERO, text)) hourLeadingZero = text == LStr255("1");

  // With separator ":" on a 12-hour clock this gives "hh:mm pp" and "hh:mm:ss pp".
  timeFormat = "hh";
  timeFormat += timeSeparator;
  timeFormat.AppendCString("mm");
  timeSecondsFormat = timeFormat;
  timeSecondsFormat += timeSeparator;
  timeSecondsFormat.AppendCString("ss");
  if (clockStyle != 0) {
    timeFormat.AppendCString(" pp");
    timeSecondsFormat.AppendCString(" pp");
  }

  static const char* const kParts[6][3] = {
      {"MM", "DD", "YYYY"}, {"DD", "MM", "YYYY"}, {"YYYY", "MM", "DD"},
      {"MM", "YYYY", "DD"}, {"DD", "YYYY", "MM"}, {"YYYY", "DD", "MM"},
  };
  // For day-month-year with separator "/" the result is "DD/MM/YYYY".
  const char* const* parts = kParts[dateOrder];
  dateFormat = parts[0];
  dateFormat += dateSeparator;
  dateFormat.AppendCString(parts[1]);
  dateFormat += dateSeparator;
  dateFormat.AppendCString(parts[2]);
}
