// The user's date and time conventions, read from the locale once and kept.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

// Orders of the three parts of a short date.
enum : SInt32 {
  kDateOrderMDY = 0,
  kDateOrderDMY = 1,
  kDateOrderYMD = 2,
  kDateOrderMYD = 3,
  kDateOrderDYM = 4,
  kDateOrderYDM = 5,
};

class TLocaleFormats {
 public:
  TLocaleFormats();

  LStr255 amText;  // morning suffix
  LStr255 pmText;  // afternoon suffix
  LStr255 dateSeparator;
  LStr255 timeSeparator;
  LStr255 timeFormat;                          // hours and minutes, e.g. "hh:mm pp"
  LStr255 timeSecondsFormat;                   // hours, minutes and seconds
  LStr255 dateFormat;                          // e.g. "DD.MM.YYYY"
  SInt8 clockStyle = static_cast<SInt8>(255);  // -1 a 12-hour clock, 0 a 24-hour clock
  SInt32 dateOrder = kDateOrderMDY;
  UInt8 dayLeadingZero = 0;
  UInt8 monthLeadingZero = 0;
  UInt8 hourLeadingZero = 0;
  UInt8 spareFlag1 = 1;
  UInt8 spareFlag2 = 1;

  bool UsesTwelveHourClock() const { return clockStyle != 0; }
};

// An item of the user's locale information; false when it cannot be read.
bool GetUserLocaleInfo(UInt32 item, LStr255& out);
// The order of day, month and year in a short-date pattern such as "dd.MM.yyyy".
SInt32 DateOrderFromFormat(const LString& format);
