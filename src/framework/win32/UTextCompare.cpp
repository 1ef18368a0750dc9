#include "framework/win32/UTextCompare.h"

#include "platform/win32/WinText.h"

SInt16 CompareTextLocale(const void* text1, const void* text2, SInt16 length1, SInt16 length2) {
  // A negative count would mean "up to the NUL"; these texts are counted.
  const int n1 = length1 < 0 ? 0 : length1, n2 = length2 < 0 ? 0 : length2;
  switch (CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, static_cast<const char*>(text1), n1,
                         static_cast<const char*>(text2), n2)) {
    case CSTR_LESS_THAN:
      return -1;
    case CSTR_EQUAL:
      return 0;
    default:
      return 1;
  }
}

SInt32 TrimTrailingBlanks(const char* text, SInt32 index) {
  while (index > 0 && text[index] == ' ') --index;
  return index;
}
