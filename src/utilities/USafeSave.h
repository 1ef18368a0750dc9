// Saving a file so that a crash or a full disk never leaves it half written: the new contents
// go into a private file beside the target, are forced to the disk, and then take the
// target's place in one rename.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LFile;

// Replaces the file's contents with the bytes (creating the file and its folder when missing).
// Answers 0, or the error that stopped it, with the file as it was: fnfErr for no path or a
// folder, permErr for a read-only file, the file manager's error otherwise.
SInt32 SaveFileContentsSafely(const LFile& target, const void* bytes, SInt32 count);
