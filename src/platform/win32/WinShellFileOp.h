// The shell's file operation on folder trees. Paths are lists of NUL-terminated strings ending
// with an empty one.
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
  FOF_SILENT = 0x0004,
  FOF_NOCONFIRMATION = 0x0010,
  FOF_ALLOWUNDO = 0x0040,
  FOF_NOCONFIRMMKDIR = 0x0200,
  FOF_NOERRORUI = 0x0400,
};

struct SHFILEOPSTRUCTA {
  HWND hwnd;
  UINT wFunc;
  LPCSTR pFrom;
  LPCSTR pTo;
  FILEOP_FLAGS fFlags;
  BOOL fAnyOperationsAborted;
  LPVOID hNameMappings;
  LPCSTR lpszProgressTitle;
};

// Deletes each listed file or folder tree. A symbolic link is removed itself and never
// followed; the empty path and the file-system root are refused. Answers 0 on success.
// Copying, moving and renaming trees are not offered here and answer an error.
int SHFileOperationA(SHFILEOPSTRUCTA* op);
