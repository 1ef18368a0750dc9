// The four standard folders (the user's folder, the data folder, the program's folder and a
// working folder that callers set) and the lookups every file of the program goes through.
// Lookups answer 0 when the thing exists and -43 otherwise; the boolean forms answer true for 0.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTFiles.h"

class LFile;
class LString;

// Folder kinds, the first argument of every lookup.
enum : SInt16 {
  kPreferencesFolder = 0,
  kDataFolder = 1,
  kProgramFolder = 2,
  kWorkingFolder = 3,
};

// The program's folder (kind 2) from the path the entry point recorded; false without one.
bool InitProgramFolder();
// A folder of that name beside the program, or the existing target (at least 3 characters) of
// a shortcut "<name>.lnk" there.
bool FindFolderBesideProgram(const LString& name, SFileSpec& out);
// Settles on the data folder (the edition's, then (10031, 19)), hands it to the media layer and
// sets up the user's folder. False when there is none or anything fails.
bool InitDataFolder();
// The first of the known data-folder names found beside the program becomes the data folder
// (used before any edition exists).
bool FindAnyDataFolder();
// Makes the user's folder; on the first start copies the data folder's defaults into it.
bool InitPreferencesFolder();
// Sets the working folder (kind 3).
void SetWorkingFolder(const LFile& folder);

// The held folder of a kind (0 to 3); false (and an empty file) for another kind or one not
// set up. Both make the program folder the current directory first.
bool GetStandardFolderFile(SInt16 kind, LFile& out);
bool GetStandardFolderSpec(SInt16 kind, SInt16& volume, SInt32& directory, LString& name);

// The file `name` in the sub-folder of a kind's folder (either may be empty; both empty give
// the folder itself); the sub-folder and file are made when create is set. `out` is set also
// when the entry does not exist.
OSErr LocateFileInStandardFolder(SInt16 kind, const LString& subFolder, const LString& name,
                                 LFile& out, bool create);
// A file or folder of that name directly in a kind's folder (a folder is made when asked).
bool FindFileInStandardFolder(SInt16 kind, const LString& name, bool create, LFile& out);
bool FindFileByStringID(SInt16 kind, SInt16 listID, SInt16 index, bool create, LFile& out);
// The same through file records (SFileSpec), following a "<name>.lnk" shortcut; with create a
// missing folder is made.
bool LocateSpec(SInt16 kind, const LString& name, bool create, SFileSpec& out);
bool LocateSpecByStringID(SInt16 kind, SInt16 listID, SInt16 index, bool create, SFileSpec& out);

// 0 only when the folder holds an entry of that name that is not a folder.
OSErr FindFileInFolder(const LFile& folder, const LString& name, LFile& out);
// Replaces the file record of a ".lnk" (".LNK") shortcut by its target's; -43 for anything
// else or a target that is missing.
OSErr ResolveShortcut(SFileSpec& spec, bool& isFolder);

// The program folder's updates folder ((5001, 35), then (5001, 36) inside it).
bool FindUpdatesFolder(LFile& out, bool create);
// Deletes one entry of a kind's folder (0 to 2), to the user's trash when asked (else into the
// data folder's trash folder). The name is one path component: "", ".", ".." and names with a
// separator are refused. A missing entry counts as deleted.
bool DeleteFromStandardFolder(SInt16 kind, const LString& name, bool toRecycleBin);
// The shell's delete with undo (the user's trash); true when it reports success.
bool MoveToRecycleBin(const LFile& file);

// `name` in the edition's sub-folder of the user's folder; the folders are made when asked.
OSErr LocateFileInPreferencesFolder(const LString& name, LFile& out, bool createFolders);
