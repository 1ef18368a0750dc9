// Lookup of a file that may exist in language variants, in a standard folder.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LFile;
class LString;

// Settles on the file `baseName` + `suffix` in the sub-folder `folder` of the standard folder
// `kind` (1 is the data folder) and sets `out` to it; answers 0 when it exists, -43 otherwise.
OSErr LocateLocalizedFile(SInt16 kind, const LString& folder, const LString& baseName,
                          const LString& suffix, LFile& out, bool create, bool useDefaultSuffix);
