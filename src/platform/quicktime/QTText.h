// The media layer's text services, as far as the framework uses them.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Script code meaning "the system script".
enum : ScriptCode { smSystemScript = -1, smCurrentScript = -2 };

// What CharacterByteType answers for the byte at an offset.
enum : SInt16 {
  smSingleByte = 0,
  smFirstByte = -1,
  smLastByte = 1,
  smMiddleByte = 2,
};

// Tells a single-byte character from a part of a double-byte one. The program's code page is
// single-byte, so every byte is a character of its own.
SInt16 CharacterByteType(Ptr textBuffer, SInt16 textOffset, ScriptCode script);
