// One running copy per name and user. A named mutex stands for the running copy: the name is
// a local socket in a folder of the user's own (the runtime folder, or one made in /tmp with
// owner-only permissions), which only the same user's processes reach. A later copy hands its
// command line over through the socket instead of finding the first copy's window and posting
// it a global atom; the first copy turns what it receives into that atom and message.
#pragma once

#include <string>

#include "platform/win32/WinHandles.h"
#include "platform/win32/WinTypes.h"

// The handle holds the name while it lives; GetLastError is ERROR_ALREADY_EXISTS when a copy
// of this user already holds it (the handle then holds nothing). Null when the socket cannot
// be made.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);

// A later copy: hands the text to the copy that holds the name and waits until it has taken
// it; false when no copy answers.
bool PlatformHandOverToFirstCopy(LPCSTR name, const std::string& text);
// The copy that holds the name: every text handed over is posted to the window as `message`,
// with wParam 0 for an empty text and else a global atom of the text (0 as well for a text
// that no atom holds, longer than 255 characters). Texts of other users are refused; a text
// longer than 4096 bytes is cut off unread.
void PlatformServeLaterCopies(HANDLE mutex, HWND window, UINT message);
