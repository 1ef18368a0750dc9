// Lookup of files in the program's standard folders: only what the file layer asks so far.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LFile;
class LString;

// True when the named sub-folder of a standard folder (kind 1 is the data folder) exists,
// made first when create is set; sets the file to it.
bool FindFileInStandardFolder(SInt16 kind, const LString& subFolder, bool create, LFile& out);

// Sets the file to the named file of the sub-folder of a standard folder (kind 1: the data
// folder); false for a kind it does not know. The caller tests whether the file exists.
bool LocateFileInStandardFolder(SInt16 kind, const LString& subFolder, const LString& fileName,
                                LFile& out, SInt32 flags);
