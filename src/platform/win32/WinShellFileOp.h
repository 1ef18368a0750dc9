// The shell's file operation on files and folder trees. Paths are lists of NUL-terminated
// strings ending with an empty one. Tree operations never follow a symbolic link: a link is
// deleted, copied or moved as the link itself.
#pragma once

#include "platform/win32/WinTypes.h"

enum : UINT {
  FO_MOVE = 1,
  FO_COPY = 2,
  FO_DELETE = 3,
  FO_RENAME = 4,
};

typedef WORD FILEOP_FLAGS;
enum : FILEOP_FLAGS {
  FOF_MULTIDESTFILES = 0x0001,
  FOF_SILENT = 0x0004,
  FOF_RENAMEONCOLLISION = 0x0008,
  FOF_NOCONFIRMATION = 0x0010,
  FOF_ALLOWUNDO = 0x0040,
  FOF_FILESONLY = 0x0080,
  FOF_NOCONFIRMMKDIR = 0x0200,
  FOF_NOERRORUI = 0x0400,
};

struct SHFILEOPSTRUCTA {
  HWND hwnd;
  UINT wFunc;
  LPCSTR pFrom;  // one or more paths, the list ended by an empty one
  LPCSTR pTo;    // the destination (a list with FOF_MULTIDESTFILES)
  FILEOP_FLAGS fFlags;
  BOOL fAnyOperationsAborted;
  LPVOID hNameMappings;
  LPCSTR lpszProgressTitle;
};

// Deletes, copies, moves or renames files and folder trees. A source's last component may hold
// wildcards. Nothing is ever asked. A delete with FOF_ALLOWUNDO moves each source into the
// user's trash (the freedesktop rules) and fails (ERROR_ACCESS_DENIED) when there is none;
// without it a delete is final. Copies overwrite existing files, read-only ones included. The
// empty path and the file-system root are refused. Answers 0, or an error code of the first
// failure (the operation stops there; DE_INVALIDFILES 0x7C for a missing or refused source).
int SHFileOperationA(SHFILEOPSTRUCTA* op);
