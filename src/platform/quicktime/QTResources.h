// The media layer's resource manager: resources are handles read from Mac-layout resource
// files, looked up by type and id along the chain of open files.
//
// Files are opened read-only and held in memory. The newest open file is at the top of the
// chain and becomes the current file; a chain lookup searches from the current file down to
// the oldest. Each lookup hands out a fresh handle with the resource bit set; ReleaseResource
// frees it.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTFiles.h"  // the permissions

typedef StringPtr* StringHandle;

enum : OSErr {
  resFNotFound = -193,
  mapReadErr = -199,
};

// The name of the program's resource file.
inline constexpr const char* kProgramResourceFileName = "Win32Data.qtr";

// Opens a resource file read-only; answers its reference, or -1 with ResError telling why
// (fnfErr for a file that cannot be read, ioErr when reading fails, mapReadErr for a malformed one,
// paramErr for a permission other than fsCurPerm or fsRdPerm). ResFileErrorText describes the
// failure.
SInt16 OpenResFileAtPath(const std::string& path, SInt8 permission = fsRdPerm);
// The program's resources: first the executable's own, then "Win32Data.qtr" in the data folder
// beside it. Answers the reference or -1.
SInt16 OpenProgramResourceFile();
// The data folder beside the executable, with no trailing slash.
std::string ProgramDataFolder();
// Points the program at another data folder (tests and tools); an empty path goes back to the
// folder beside the executable.
void SetProgramDataFolder(const std::string& folder);
// Whether SetProgramDataFolder pointed the program at a folder of its own choosing.
bool IsProgramDataFolderSet();

void CloseResFile(SInt16 refNum);
void UseResFile(SInt16 refNum);
// The current file; 0 when no file is open.
SInt16 CurResFile();
// How many files have been opened so far: a lookup that found nothing may find it after a
// later open.
UInt32 CountResFileOpens();

Handle GetResource(ResType type, SInt16 id);
Handle Get1Resource(ResType type, SInt16 id);
void ReleaseResource(Handle resource);

// Item `index` (from 1) of 'STR#' `listID` from the chain; empty when either is missing.
void GetIndString(Str255 text, SInt16 listID, SInt16 index);
// The 'STR ' resource `id` from the chain as a handle to a length-prefixed string, or null.
StringHandle GetString(SInt16 id);

// The result of the last resource call on this thread.
OSErr ResError();
// What went wrong in the last failed open on this thread, naming the file.
std::string ResFileErrorText();
