/*
 * Skips its record's four unused values and answers the host's draw message, leaving drawing to
 * the host.
 */
#include "application/TThemeAttachment.h"

#include "framework/core/LStream.h"

TThemeAttachment::TThemeAttachment(LStream* stream) : LAttachment(stream) {
  for (int i = 0; i < 4; ++i) stream->ReadUInt16();
  SetTriggerMessage(kAttachDraw);
}

bool TThemeAttachment::Handle(SInt32 message, void*) {
  return message == kAttachDraw ? GetHostRunsToo() : true;
}
