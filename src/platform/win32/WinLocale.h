// Locale information of the user's locale (taken from the environment: LC_ALL, LC_TIME, LANG),
// answered in the Windows forms the program reads: picture patterns such as "dd.MM.yyyy" and
// "HH:mm:ss", and "0"/"1" flags. Texts are Windows-1252.
#pragma once

#include "platform/win32/WinTypes.h"

typedef DWORD LCTYPE;

enum : LCTYPE {
  LOCALE_SDATE = 0x0000001D,
  LOCALE_STIME = 0x0000001E,
  LOCALE_SSHORTDATE = 0x0000001F,
  LOCALE_ITIME = 0x00000023,
  LOCALE_ITLZERO = 0x00000025,
  LOCALE_IDAYLZERO = 0x00000026,
  LOCALE_IMONLZERO = 0x00000027,
  LOCALE_S1159 = 0x00000028,
  LOCALE_S2359 = 0x00000029,
  LOCALE_STIMEFORMAT = 0x00001003,
};

LCID GetUserDefaultLCID();
// Copies the item with its terminator into data and answers the count written, terminator
// included; with a size of 0 answers the size needed. 0 on failure (unknown item
// ERROR_INVALID_FLAGS, buffer too small ERROR_INSUFFICIENT_BUFFER).
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int dataSize);

// Formats a date by a Windows date picture; the pictures "dddd" (the full weekday name of
// wDayOfWeek, 0 = Sunday) and "MMMM" (the full month name of wMonth, 1 to 12) of the user's
// locale (its LC_TIME), in Windows-1252. Answers and fails as GetLocaleInfoA does; any other
// picture, flags, or a field out of range fails with ERROR_INVALID_PARAMETER.
int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR data,
                   int dataSize);

// Tests: answer as if the user's locale had these texts and strftime patterns (Windows-1252);
// a null date format returns to the environment's locale.
void PlatformSetLocaleTexts(const char* am, const char* pm, const char* dateFormat,
                            const char* timeFormat);
