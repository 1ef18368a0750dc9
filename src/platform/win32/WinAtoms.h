// Global atoms: strings of 1 to 255 characters kept by number (0xC000 to 0xFFFF), compared
// without regard to case and counted by reference. The table belongs to the process.
#pragma once

#include "platform/win32/WinTypes.h"

// 0 for an empty or a longer text, or when the table is full.
ATOM GlobalAddAtomA(LPCSTR text);
ATOM GlobalFindAtomA(LPCSTR text);
// Drops one reference; answers 0 when done.
ATOM GlobalDeleteAtom(ATOM atom);
// Copies the text (cut to size - 1); answers its length, 0 for an unknown atom.
UINT GlobalGetAtomNameA(ATOM atom, LPSTR buffer, int size);
