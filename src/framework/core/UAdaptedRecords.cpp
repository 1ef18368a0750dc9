/*
 * Converts an old-form control record from one stream into the current form on another. Every form
 * starts with the copied 30-byte pane record and ends with a control kind, the traits word and the
 * title. What lies between depends on the class id. Each read throws on a short input, so a
 * partial record is never written out whole.
 */
#include "framework/core/UAdaptedRecords.h"

#include "framework/core/LException.h"

namespace {

constexpr SInt32 kPaneRecordSize = 30;
constexpr SInt32 kControlRecordSize = 16;

// count may not exceed kPaneRecordSize, the buffer's size; callers pass 30 or 16.
void Copy(LStream& in, LStream& out, SInt32 count) {
  UInt8 buffer[kPaneRecordSize];
  in.ReadOrThrow(buffer, count);
  out.WriteOrThrow(buffer, count);
}

// A counted string, read whole or not at all.
void ReadTitle(LStream& in, Str255 title) {
  // The length byte comes first, then exactly that many characters, so a title uses 1 to 256 bytes
  // of the stream.
  in.ReadOrThrow(title, 1);
  in.ReadOrThrow(title + 1, title[0]);
}

// Big-endian: the bytes 0x01 0x02 give 258.
SInt16 ReadInt16OrThrow(LStream& in) {
  UInt8 b[2];
  in.ReadOrThrow(b, 2);
  return SInt16((b[0] << 8) | b[1]);
}

SInt32 ReadInt32OrThrow(LStream& in) {
  UInt8 b[4];
  in.ReadOrThrow(b, 4);
  return SInt32((UInt32(b[0]) << 24) | (UInt32(b[1]) << 16) | (UInt32(b[2]) << 8) | b[3]);
}

void WriteZeros(LStream& out, SInt32 count) {
  for (SInt32 i = 0; i < count; ++i) out.WriteUInt8(0);
}

}  // namespace

void RewriteOldRecord(FourCharCode classID, LStream& in, LStream& out) {
  Str255 title;
  switch (classID) {
    case 'gbox':
    case 'capt': {
      Copy(in, out, kPaneRecordSize);
      ReadTitle(in, title);
      const SInt16 traits = ReadInt16OrThrow(in);
      // Only the group box gets a view record, with both scroll units 1; a caption goes straight
      // to the zeroed control record.
      if (classID == 'gbox') {
        SViewRecord view;
        view.scrollUnitH = 1;
        view.scrollUnitV = 1;
        out.WriteViewRecord(view);
      }
      WriteZeros(out, kControlRecordSize);
      out.WriteInt16(classID == 'gbox' ? kAdaptedGroupBoxKind : kAdaptedCaptionKind);
      out.WriteInt16(traits);
      out.WritePString(title);
      return;
    }
    case 'popm':
    case 'gpsh':
    case 'grad':
    case 'gchk': {
      Copy(in, out, kPaneRecordSize);
      Copy(in, out, kControlRecordSize);
      ReadInt16OrThrow(in);  // dropped
      const SInt16 traits = ReadInt16OrThrow(in);
      ReadTitle(in, title);
      const SInt32 value = ReadInt32OrThrow(in);
      SInt16 kind = kAdaptedPushButtonKind;
      if (classID == 'popm') {
        ReadInt16OrThrow(in);  // dropped
        kind = kAdaptedPopupKind;
      } else if (classID == 'grad') {
        kind = kAdaptedRadioButtonKind;
      } else if (classID == 'gchk') {
        kind = kAdaptedCheckBoxKind;
      }
      out.WriteInt16(kind);
      out.WriteInt16(traits);
      out.WritePString(title);
      // Only a popup keeps the 32-bit value; a push button gets one trailing zero byte, and radio
      // buttons and check boxes end at the title.
      if (classID == 'popm') out.WriteInt32(value);
      if (classID == 'gpsh') out.WriteUInt8(0);
      return;
    }
    default:
      RaiseError(paramErr);
  }
}
