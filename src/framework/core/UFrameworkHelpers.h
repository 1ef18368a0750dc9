// Small free functions of the framework core.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Deletes a folder and everything in it (one trailing path separator is ignored). Never follows
// a symbolic link out of the tree; refuses an empty path and the root. True on success.
bool DeleteFolderTree(const char* path);

// target := the first 63 characters of text (empty for null).
void SetStr63FromCString(unsigned char* target, const char* text);

// A start-up hook that does nothing.
void StartupHeapHook(SInt32 count);
