// Kernel and shell file calls on POSIX files. Paths are POSIX paths ('/' separates folders) in
// the program's Windows-1252 bytes; names reach the file system as UTF-8. A ".lnk" shortcut is
// a symbolic link (ShellLinkResolveA). Hidden entries are those whose name starts with '.'.
#pragma once

#include "platform/win32/WinHandles.h"
#include "platform/win32/WinShellFileOp.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinTypes.h"

// The folder separator of every path the layer takes and gives.
constexpr char kPathSeparator = '/';

enum : DWORD {
  FILE_ATTRIBUTE_READONLY = 0x1,
  FILE_ATTRIBUTE_HIDDEN = 0x2,
  FILE_ATTRIBUTE_SYSTEM = 0x4,
  FILE_ATTRIBUTE_DIRECTORY = 0x10,
  FILE_ATTRIBUTE_ARCHIVE = 0x20,
  FILE_ATTRIBUTE_NORMAL = 0x80,
  FILE_ATTRIBUTE_TEMPORARY = 0x100,
  FILE_ATTRIBUTE_REPARSE_POINT = 0x400,
  INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF,
  INVALID_FILE_SIZE = 0xFFFFFFFF,
};

enum : DWORD {
  GENERIC_READ = 0x80000000,
  GENERIC_WRITE = 0x40000000,
  FILE_SHARE_READ = 0x1,
  FILE_SHARE_WRITE = 0x2,
  FILE_SHARE_DELETE = 0x4,
  CREATE_NEW = 1,
  CREATE_ALWAYS = 2,
  OPEN_EXISTING = 3,
  OPEN_ALWAYS = 4,
  TRUNCATE_EXISTING = 5,
};

enum : DWORD {
  MOVEFILE_REPLACE_EXISTING = 0x1,
  MOVEFILE_COPY_ALLOWED = 0x2,
  MOVEFILE_WRITE_THROUGH = 0x8,
  COPY_FILE_FAIL_IF_EXISTS = 0x1,
  COPY_FILE_COPY_SYMLINK = 0x800,
};

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};

// Folder enumeration. The pattern's last component may hold '*' and '?' (matched without
// regard to ASCII case; "*.*" matches every name); without them it names one entry. Entries
// come in byte order of their names, "." and ".." first. A pattern ending in a separator
// finds nothing.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// Attributes follow a symbolic link to its target and add FILE_ATTRIBUTE_REPARSE_POINT.
DWORD GetFileAttributesA(LPCSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect (the owner's write permission).
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
// Removes an empty folder; a symbolic link to a folder is removed as the link.
BOOL RemoveDirectoryA(LPCSTR path);
// Deletes a file or a symbolic link (never its target); folders are refused.
BOOL DeleteFileA(LPCSTR path);
BOOL MoveFileA(LPCSTR from, LPCSTR to);
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
// Copies a file's bytes, permissions and modification time. The bytes are written beside the
// target and then take its place, so a failed copy leaves an existing target as it was.
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists);
// As CopyFileA; with COPY_FILE_COPY_SYMLINK a symbolic link is copied as a link to the same
// target instead of as the target's bytes. Progress routines are not supported.
BOOL CopyFileExA(LPCSTR from, LPCSTR to, void* progress, void* data, BOOL* cancel, DWORD flags);

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

// The per-user private temporary folder ($TMPDIR or /tmp, then "orvane-<uid>", mode 0700),
// with a trailing separator. Answers the length, or the size needed when the buffer is small.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// With unique 0: creates a new empty private file (mode 0600) named path + prefix + six unique
// characters and answers a non-zero number; with another value only forms the name from the
// prefix and the value in hexadecimal. The name needs MAX_PATH bytes.
UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR tempFileName);
// Long names are the only names here: copies an existing path; 0 for a missing one.
DWORD GetLongPathNameA(LPCSTR shortPath, LPSTR longPath, DWORD size);

// Files opened through handles (sharing modes are accepted and not enforced).
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* system);
BOOL SystemTimeToFileTime(const SYSTEMTIME* system, FILETIME* time);

// Shell folders. The per-user application-data folders (roaming and local) are
// $XDG_CONFIG_HOME (or ~/.config); the documents folder is ~/Documents when it exists, else
// the home folder.
enum : int {
  CSIDL_PERSONAL = 0x0005,
  CSIDL_APPDATA = 0x001A,
  CSIDL_LOCAL_APPDATA = 0x001C,
  CSIDL_FLAG_CREATE = 0x8000,
};
enum : DWORD { SHGFP_TYPE_CURRENT = 0, SHGFP_TYPE_DEFAULT = 1 };
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);

// Creates a folder and its missing parents. ERROR_SUCCESS, ERROR_ALREADY_EXISTS for an existing
// folder, ERROR_FILE_EXISTS when a file stands there, ERROR_BAD_PATHNAME for a relative path.
int SHCreateDirectoryExA(HWND owner, LPCSTR path, const SECURITY_ATTRIBUTES* security);

// The shell link object for ".lnk" shortcuts. A shortcut is a symbolic link; its target is
// answered (relative targets taken from the link's folder) only when it exists: there is no
// search for a target that moved. E_FAIL when the path is no link or the target is missing,
// E_INVALIDARG when the target does not fit.
HRESULT ShellLinkResolveA(LPCSTR linkPath, LPSTR target, DWORD size);
