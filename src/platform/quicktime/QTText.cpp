/*
 * Classifies every byte as a character of its own, whatever the buffer, offset or script.
 */
#include "platform/quicktime/QTText.h"

SInt16 CharacterByteType(Ptr, SInt16, ScriptCode) {
  return smSingleByte;
}
