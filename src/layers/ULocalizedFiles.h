// Lookup of a file that may exist in language variants, in a standard folder.
#pragma once

#include "layers/UStandardFolders.h"

// The language variants of `baseName` + `tail` in the sub-folder of a kind's folder: when the
// current language differs from the default, its variants first; then the default language's
// name (with its suffix when asked), made when create is set. 0 when the file found exists.
OSErr LocateLocalizedFile(SInt16 kind, const LString& subFolder, const LString& baseName,
                          const LString& tail, LFile& out, bool create, bool useDefaultSuffix);
