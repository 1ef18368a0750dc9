// The media layer's file manager on POSIX files: file specifications and data forks.
// A specification made from a native path holds that path, made absolute, in its name; the
// volume and folder fields are kept but not used to find the file. Data forks are opened by
// reference number; positions and lengths are 32-bit.
#pragma once

#include "platform/quicktime/MacTypes.h"

#pragma pack(push, 2)
// The file specification: volume reference, parent folder id and a counted name of at most
// 255 characters (262 bytes, no gaps).
struct SFileSpec {
  SInt16 vRefNum;
  SInt32 parID;
  Str255 name;
};
#pragma pack(pop)
static_assert(sizeof(SFileSpec) == 262, "SFileSpec is 262 bytes");
typedef SFileSpec FSSpec;

// Data fork permissions.
enum : SInt8 {
  fsCurPerm = 0,
  fsRdPerm = 1,
  fsWrPerm = 2,
  fsRdWrPerm = 3,
  fsRdWrShPerm = 4,
};

// Position modes of SetFPos.
enum : SInt16 {
  fsAtMark = 0,
  fsFromStart = 1,
  fsFromLEOF = 2,  // the offset is added to the end of file (negative to go back)
  fsFromMark = 3,
};

// Errors: fnfErr for a missing file, dirNFErr for a missing folder, dupFNErr when creating
// over an existing file, permErr when the file may not be opened as asked, wrPermErr when
// writing a fork opened for reading, eofErr when a read or a position meets the end of file,
// posErr before its start, dskFulErr when a write does not fit, rfNumErr for a bad reference.
OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, SInt16* refNum);
OSErr FSClose(SInt16 refNum);
OSErr FSRead(SInt16 refNum, SInt32* count, void* buffer);
OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffer);
// A position past the end of file leaves the mark at the end and answers eofErr.
OSErr SetFPos(SInt16 refNum, SInt16 mode, SInt32 offset);
OSErr GetFPos(SInt16 refNum, SInt32* position);
// Shortening the file below the mark moves the mark to the new end.
OSErr SetEOF(SInt16 refNum, SInt32 length);
OSErr GetEOF(SInt16 refNum, SInt32* length);
// Writes the fork's data through to the disk before answering.
OSErr FSFlushFork(SInt16 refNum);
// Creates an empty file; creator, type and script are not kept on this platform.
OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode script);
// Deletes a file or an empty folder (fBsyErr when the folder is not empty).
OSErr FSpDelete(const FSSpec* spec);

// Conversions between native paths and specifications.
enum : SInt32 {
  kFullNativePath = 0,
  kFileNameOnly = 1 << 0,
  kDirectoryPathOnly = 1 << 1,
  kErrorIfFileNotFound = static_cast<SInt32>(0x80000000),
};
// A relative path is taken from the current folder. bdNamErr when the absolute path does not
// fit in 255 characters; fnfErr for a missing file when kErrorIfFileNotFound is given (the
// specification is still filled).
OSErr NativePathNameToFSSpec(const char* path, FSSpec* spec, SInt32 flags);
// kFullNativePath: the stored path; kFileNameOnly: its last component (a folder's trailing
// separator dropped); kDirectoryPathOnly: the path up to and including its last separator.
// paramErr when the buffer is too small or the specification has no name.
OSErr FSSpecToNativePathName(const FSSpec* spec, char* buffer, SInt32 size, SInt32 flags);

// The catalogue query: for the entry named by ioNamePtr (a full path), ioFlAttrib receives
// ioDirMask for a folder and ioDrDirID the folder's id.
enum : SInt8 { ioDirMask = 0x10 };
struct CInfoPBRec {
  StringPtr ioNamePtr;
  SInt16 ioVRefNum;
  SInt16 ioFDirIndex;
  SInt32 ioDirID;
  SInt8 ioFlAttrib;
  SInt32 ioDrDirID;
  OSErr ioResult;
};
OSErr PBGetCatInfoSync(CInfoPBRec* block);
