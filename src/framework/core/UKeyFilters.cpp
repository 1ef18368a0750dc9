/*
 * Classifies a key by its low character byte, and looks at the high key-code byte only where
 * character 27 must be told apart. It also maps an edit field's key events to filter answers.
 */
#include "framework/core/UKeyFilters.h"

namespace {
UInt8 CharOf(UInt16 key) { return static_cast<UInt8>(key & 0xFF); }
UInt8 CodeOf(UInt16 key) { return static_cast<UInt8>(key >> 8); }
// The key is the low 16 bits of the event message.
UInt16 KeyOf(const SEventRecord& e) { return static_cast<UInt16>(e.message & 0xFFFF); }

constexpr UInt8 kClearKeyCode = 0x47;
constexpr UInt8 kEscapeKeyCode = 0x35;
}  // namespace

bool IsBackspaceKey(UInt16 key) { return CharOf(key) == 8; }

bool IsArrowKey(UInt16 key) { return CharOf(key) >= 28 && CharOf(key) <= 31; }

bool IsNavigationKey(UInt16 key) {
  const UInt8 c = CharOf(key);
  return c == 1 || c == 4 || c == 11 || c == 12 || (c >= 28 && c <= 31);
}

bool IsExtraEditKey(UInt16 key) {
  const UInt8 c = CharOf(key);
  // Character 27 counts here only with the clear key code, so the escape key is not an edit key.
  return c == 1 || c == 4 || c == 11 || c == 12 || c == 127 ||
         (c == 27 && CodeOf(key) == kClearKeyCode);
}

bool IsActionKey(UInt16 key) {
  const UInt8 c = CharOf(key);
  return c == 9 || c == 13 || (c == 27 && CodeOf(key) == kEscapeKeyCode);
}

bool IsPrintingChar(UInt16 key) { return CharOf(key) >= 32 && CharOf(key) != 127; }

bool IsDigitChar(UInt16 key) { return CharOf(key) >= '0' && CharOf(key) <= '9'; }

bool IsLetterChar(UInt16 key) {
  const UInt8 c = CharOf(key);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsEscapeKeyEvent(const SEventRecord& event) {
  return EventCharCode(event) == 27 && EventKeyCode(event) == kEscapeKeyCode;
}

bool IsCancelShortcutEvent(const SEventRecord&) { return false; }

EKeyFilterResult PrintableKeyFilter(const SEventRecord& event) {
  const UInt16 key = KeyOf(event);
  // The four tests never overlap. Codes below 32 that none accepts, escape among them, pass up.
  // 'A' gives text input and character 29 a cursor key.
  if (IsBackspaceKey(key)) return kKeyFilterDeleteKey;
  if (IsArrowKey(key)) return kKeyFilterCursorKey;
  if (IsExtraEditKey(key)) return kKeyFilterEditKey;
  if (IsPrintingChar(key)) return kKeyFilterTextInput;
  return kKeyFilterPassUp;
}
