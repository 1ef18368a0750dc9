// Key classification and the default key filter of edit fields. A key argument holds the
// character code in its low byte and the key code in the byte above it.
#pragma once

#include "framework/core/SEventRecord.h"

// What a key filter answers for a key.
enum EKeyFilterResult : SInt16 {
  kKeyFilterTextInput = 0,
  kKeyFilterDeleteKey = 1,
  kKeyFilterCursorKey = 2,
  kKeyFilterEditKey = 3,
  kKeyFilterRefuse = 5,
  kKeyFilterPassUp = 6,
};

bool IsBackspaceKey(UInt16 key);
bool IsArrowKey(UInt16 key);
bool IsNavigationKey(UInt16 key);
bool IsExtraEditKey(UInt16 key);
bool IsActionKey(UInt16 key);
bool IsPrintingChar(UInt16 key);
bool IsDigitChar(UInt16 key);
bool IsLetterChar(UInt16 key);
bool IsEscapeKeyEvent(const SEventRecord& event);
bool IsCancelShortcutEvent(const SEventRecord& event);

EKeyFilterResult PrintableKeyFilter(const SEventRecord& event);
