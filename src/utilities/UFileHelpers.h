// File-system helpers over LFile paths: copying files and folder trees, sizes, modification
// dates, temporary files and the safe exchange of two files' contents. An LFile with an empty
// path counts as no file.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTFiles.h"

class LFile;
struct CivilDateTime;

// Error code of a failed copy.
constexpr SInt32 kCopyFailedErr = -44;

// 0, or -44 when either path is empty or the copy fails (an existing target is overwritten).
SInt32 CopyFileTo(const LFile& from, const LFile& to);
SInt32 CopyFileSpecTo(const SFileSpec& from, const SFileSpec& to);
// Copies every file of a folder tree, hidden and system files excepted, to the same place
// under `to` (made with its parents when missing); folders that hold nothing to copy are not
// made; existing files are overwritten, read-only ones included. Symbolic links are copied as
// links and never followed. True when everything was copied.
bool CopyFolderTree(const LFile& from, const LFile& to);
// Copies the items of one folder into another, folder by folder; with skipCVS a folder named
// "CVS" is left out at any depth. Failures are reported by alerts and the walk goes on.
void CopyFolderContents(const SFileSpec& from, const SFileSpec& to, bool skipCVS);
// The last-write time as local civil time; -43 when the file cannot be opened.
SInt32 GetFileModificationDate(const LFile& file, CivilDateTime& date);
// 0, or -43 when the file cannot be opened; both halves are 0 on failure.
SInt32 GetFileSize(const LFile& file, UInt32& low, UInt32& high);
SInt32 GetFileSizeBySpec(const SFileSpec& spec, UInt32& low, UInt32& high);
bool FileExistsAtPath(const char* path);
// A new, empty, private file with a unique name ("QXTemp0" and six characters) in the
// per-user temporary folder; the file is left without path when none can be made.
void MakeTempFile(LFile& file);
// After success a holds what b held and b what a held; files that do not exist yet are created
// empty first. Both new contents are prepared beside their targets and then renamed into
// place, so on failure (-43) both files are as they were.
SInt32 ExchangeFileContents(LFile& a, LFile& b);
