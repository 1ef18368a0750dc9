// Lookup of files in the program's standard folders: only what the file layer asks so far.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LFile;
class LString;

// True when the named sub-folder of a standard folder (kind 1 is the data folder) exists,
// made first when create is set; sets the file to it.
bool FindFileInStandardFolder(SInt16 kind, const LString& subFolder, bool create, LFile& out);
