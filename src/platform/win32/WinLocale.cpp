/*
 * Answers GetLocaleInfoA, and GetDateFormatA for two formats only, from the POSIX locale chosen
 * through LC_ALL, LC_TIME or LANG, or from texts set with PlatformSetLocaleTexts. ReadLocaleTexts
 * fetches the AM/PM strings and the strftime date and time formats on every call. PicturePattern
 * turns those formats into Windows picture letters, from which Answer derives separators, the
 * 12/24-hour flag and the leading-zero flags. CopyAnswer returns the results using the Windows
 * size-query and buffer rules.
 */
#include "platform/win32/WinLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/win32/WinSystem.h"
#include "platform/win32/WinText.h"

namespace {

struct LocaleTexts {
  std::string am, pm, dateFormat, timeFormat;
};

// Guards only the override fields; locale reads happen outside the lock.
std::mutex gLocaleMutex;
LocaleTexts gOverride;
bool gHasOverride = false;

// The name of the locale that governs dates and times, as setlocale would choose it.
std::string EnvironmentLocaleName() {
  // Variables that are unset or empty are skipped, in this order of precedence.
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "C";
}

std::string ToAnsi(const char* text, bool utf8) {
  return utf8 ? Utf8ToAnsi(text) : text;
}

LocaleTexts ReadLocaleTexts() {
  {
    std::lock_guard<std::mutex> lock(gLocaleMutex);
    // A set override replaces all four texts, and no locale is read.
    if (gHasOverride) return gOverride;
  }
  std::string name = EnvironmentLocaleName();
  locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
  // An unknown locale name makes newlocale fail, and the C locale is used instead.
  if (loc == static_cast<locale_t>(0)) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // Only the exact codeset name "UTF-8" leads to conversion of the AM/PM strings.
  bool utf8 = std::strcmp(nl_langinfo_l(CODESET, loc), "UTF-8") == 0;
  LocaleTexts texts{ToAnsi(nl_langinfo_l(AM_STR, loc), utf8),
                    ToAnsi(nl_langinfo_l(PM_STR, loc), utf8), nl_langinfo_l(D_FMT, loc),
                    nl_langinfo_l(T_FMT, loc)};
  std::string ampm = nl_langinfo_l(T_FMT_AMPM, loc);
  freelocale(loc);
  // "%r" stands for the locale's 12-hour pattern.
  size_t r = texts.timeFormat.find("%r");
  // Only the first %r is expanded; when the locale has no 12-hour pattern, a fixed one is used.
  if (r != std::string::npos) texts.timeFormat.replace(r, 2, ampm.empty() ? "%I:%M:%S %p" : ampm);
  return texts;
}

// A strftime pattern as a Windows picture pattern.
std::string PicturePattern(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // A lone trailing '%' is copied as it is.
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    char k = format[++i];
    // Flag and modifier characters are skipped, so "%-d" and "%Ed" both map like "%d". Conversions
    // not listed below, such as %a, are dropped. Example: "%d.%m.%Y" becomes "dd.MM.yyyy", and
    // "%I:%M:%S %p" becomes "hh:mm:ss tt".
    while ((k == '-' || k == '_' || k == '0' || k == 'E' || k == 'O') && i + 1 < format.size())
      k = format[++i];
    switch (k) {
      case 'd':
        out += "dd";
        break;
      case 'e':
        out += "d";
        break;
      case 'm':
        out += "MM";
        break;
      case 'b':
      case 'h':
        out += "MMM";
        break;
      case 'B':
        out += "MMMM";
        break;
      case 'y':
        out += "yy";
        break;
      case 'Y':
      case 'G':
        out += "yyyy";
        break;
      case 'H':
        out += "HH";
        break;
      case 'k':
        out += "H";
        break;
      case 'I':
        out += "hh";
        break;
      case 'l':
        out += "h";
        break;
      case 'M':
        out += "mm";
        break;
      case 'S':
        out += "ss";
        break;
      case 'p':
      case 'P':
        out += "tt";
        break;
      case 'T':
        out += "HH:mm:ss";
        break;
      case 'R':
        out += "HH:mm";
        break;
      case 'D':
        out += "MM/dd/yy";
        break;
      case 'F':
        out += "yyyy-MM-dd";
        break;
      case 'n':
      case 't':
        out += ' ';
        break;
      case '%':
        out += '%';
        break;
      default:
        break;
    }
  }
  return out;
}

// The first character of a picture pattern that is no pattern letter: the separator.
std::string SeparatorOf(const std::string& picture, const std::string& fallback) {
  // Example: "dd.MM.yyyy" gives "." and "hh:mm:ss tt" gives ":". A pattern made only of letters
  // and spaces gives the fallback.
  for (char c : picture)
    if (!std::strchr("dMyHhmst ", c)) return std::string(1, c);
  return fallback;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// A full weekday (DAY_1 is Sunday) or month name of the environment's LC_TIME locale.
std::string LocaleName(nl_item item) {
  std::string name = EnvironmentLocaleName();
  locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return std::string();
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, loc), "UTF-8") == 0;
  std::string text = ToAnsi(nl_langinfo_l(item, loc), utf8);
  freelocale(loc);
  return text;
}

// A dataSize of 0 answers the size needed, including the terminator, and writes nothing. A null or
// too-small buffer answers 0 with ERROR_INSUFFICIENT_BUFFER.
int CopyAnswer(const std::string& text, LPSTR data, int dataSize) {
  const int needed = static_cast<int>(text.size()) + 1;
  if (dataSize == 0) return needed;
  if (!data || dataSize < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(data, text.c_str(), needed);
  return needed;
}

std::string Answer(LCTYPE type, bool& known) {
  known = true;
  LocaleTexts texts = ReadLocaleTexts();
  std::string date = PicturePattern(texts.dateFormat);
  std::string time = PicturePattern(texts.timeFormat);
  // Example: "hh:mm:ss tt" has 'h' and no 'H', so LOCALE_ITIME is "0"; "HH:mm:ss" gives "1". The
  // leading-zero flags depend on doubled letters, such as "HH" or "dd".
  bool twelveHour = Contains(time, "h") && !Contains(time, "H");
  switch (type) {
    case LOCALE_S1159:
      return texts.am;
    case LOCALE_S2359:
      return texts.pm;
    case LOCALE_SDATE:
      return SeparatorOf(date, "/");
    case LOCALE_STIME:
      return SeparatorOf(time, ":");
    case LOCALE_SSHORTDATE:
      return date;
    case LOCALE_STIMEFORMAT:
      return time;
    case LOCALE_ITIME:
      return twelveHour ? "0" : "1";
    case LOCALE_ITLZERO:
      return Contains(time, "HH") || Contains(time, "hh") ? "1" : "0";
    case LOCALE_IDAYLZERO:
      return Contains(date, "dd") ? "1" : "0";
    case LOCALE_IMONLZERO:
      return Contains(date, "MM") ? "1" : "0";
    default:
      known = false;
      return std::string();
  }
}

}  // namespace

// The constant answered here is the same for every caller; the LCID arguments of the functions
// below are ignored.
LCID GetUserDefaultLCID() {
  return LOCALE_USER_DEFAULT;
}

int GetLocaleInfoA(LCID, LCTYPE type, LPSTR data, int dataSize) {
  bool known = false;
  std::string text = Answer(type, known);
  // An unsupported type or a negative size fails with ERROR_INVALID_FLAGS.
  if (!known || dataSize < 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  return CopyAnswer(text, data, dataSize);
}

int GetDateFormatA(LCID, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR data,
                   int dataSize) {
  // Only flags 0 and the exact formats "dddd" and "MMMM" are handled; everything else fails with
  // ERROR_INVALID_PARAMETER. Example: wDayOfWeek 0 gives DAY_1, which is Sunday, and wMonth 1
  // gives MON_1.
  if (!date || !format || flags != 0 || dataSize < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string text;
  if (std::strcmp(format, "dddd") == 0 && date->wDayOfWeek <= 6) {
    text = LocaleName(static_cast<nl_item>(DAY_1 + date->wDayOfWeek));
  } else if (std::strcmp(format, "MMMM") == 0 && date->wMonth >= 1 && date->wMonth <= 12) {
    text = LocaleName(static_cast<nl_item>(MON_1 + date->wMonth - 1));
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CopyAnswer(text, data, dataSize);
}

void PlatformSetLocaleTexts(const char* am, const char* pm, const char* dateFormat,
                            const char* timeFormat) {
  std::lock_guard<std::mutex> lock(gLocaleMutex);
  // A null dateFormat turns the override off and returns to the environment's locale; a non-null
  // one replaces all four texts.
  gHasOverride = dateFormat != nullptr;
  if (gHasOverride) gOverride = LocaleTexts{am, pm, dateFormat, timeFormat};
}
