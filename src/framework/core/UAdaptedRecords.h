// Layout records of an older form for six control classes: each is rewritten into the record the
// framework's control class reads, and the object is built from the rewritten stream.
#pragma once

#include "framework/core/LHandleStream.h"
#include "framework/core/URegistrar.h"

// Control kinds written into the rewritten records.
enum : SInt16 {
  kAdaptedGroupBoxKind = 160,
  kAdaptedCaptionKind = 288,
  kAdaptedPushButtonKind = 368,
  kAdaptedCheckBoxKind = 369,
  kAdaptedRadioButtonKind = 370,
  kAdaptedPopupKind = 400,
};

// Reads the old record of 'gbox', 'capt', 'popm', 'gpsh', 'grad' or 'gchk' at the marker of
// `in` and writes the new one to `out`; throws for other ids and for a record that runs short.
void RewriteOldRecord(FourCharCode classID, LStream& in, LStream& out);

template <class T, FourCharCode kClassID>
void* CreateFromOldRecord(LStream* stream) {
  LHandleStream rewritten;
  RewriteOldRecord(kClassID, *stream, rewritten);
  rewritten.Seek(0, kStreamFromStart);
  return new T(&rewritten);
}

// Registers T under the old class id, built from the rewritten record.
template <class T, FourCharCode kClassID>
void RegisterAdaptedClass() {
  RegisterClassCreator(kClassID, &CreateFromOldRecord<T, kClassID>, &DestroyStreamObject<T>,
                       &StreamObjectAsPane<T>, &StreamObjectAsAttachment<T>);
}
