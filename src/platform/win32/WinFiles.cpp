/*
 * Implements the Win32 file, search, time, shell-folder and file-mapping calls on top of POSIX.
 * Paths arrive in the program's code page and pass through WinAnsiPath::ToNative before any system
 * call, and paths handed back go through FromNative. Fail and FailErrno record a Win32 code with
 * SetLastError, mapping errno through ErrnoToWin, and return FALSE so that a caller can write
 * "return Fail(x), value". Open files, searches and mappings are kernel objects registered as
 * handles. Each view's length is kept in a map under a mutex, because UnmapViewOfFile needs the
 * length to unmap it.
 */
#include "platform/win32/WinFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/mman.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include "platform/win32/WinAnsiPath.h"
#include "platform/win32/WinFileMapping.h"

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDelta = 11644473600LL;

// Zero maps to success. Any code not listed, like the permission codes, reads as access denied.
DWORD ErrnoToWin(int err) {
  switch (err) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
      return ERROR_SHARING_VIOLATION;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

BOOL FailErrno() {
  // errno is read at call time, so this must come right after the failing call, before anything
  // else can change errno.
  SetLastError(ErrnoToWin(errno));
  return FALSE;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

std::string Native(LPCSTR path) {
  return WinAnsiPath::ToNative(path);
}

FILETIME ToFileTime(const timespec& ts) {
  // Counts 100-nanosecond ticks since 1601. tv_sec 0 with tv_nsec 250 gives 11644473600 * 10^7 + 2
  // ticks, and the remaining 50 ns are dropped.
  const uint64_t ticks = static_cast<uint64_t>(ts.tv_sec + kEpochDelta) * 10000000ULL +
                         static_cast<uint64_t>(ts.tv_nsec / 100);
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

int64_t TicksOf(const FILETIME& ft) {
  return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

FILETIME FromTicks(int64_t ticks) {
  return FILETIME{static_cast<DWORD>(static_cast<uint64_t>(ticks)),
                  static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32)};
}

std::string BaseName(const std::string& path) {
  // A path ending in '/' gives an empty name.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "a" gives ".", "/a" gives "/", and "/x/a" gives "/x".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

DWORD AttributesOf(const std::string& name, const struct stat& st, bool isLink) {
  // Anything that is not a folder is marked as archive. Read-only follows only the owner's write
  // bit.
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  // Names starting with a dot are hidden, except "." (too short) and "..".
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (isLink) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  return attributes;
}

// Fills find data for an entry; false when it vanished or its name does not fit.
bool FillFindData(const std::string& folder, const std::string& name, WIN32_FIND_DATAA* data) {
  // For the root folder this avoids a doubled slash.
  const std::string full = folder == "/" ? "/" + name : folder + "/" + name;
  struct stat lst;
  if (lstat(full.c_str(), &lst) != 0) return false;
  struct stat st = lst;
  const bool isLink = S_ISLNK(lst.st_mode);
  // stat follows the link, so a link to a folder reports the folder's data, while the attributes
  // still mark the entry as a link.
  if (isLink && stat(full.c_str(), &st) != 0) st = lst;  // a dangling link reads as a file
  const std::string ansi = WinAnsiPath::FromNative(name);
  // A name that does not fit cFileName with its NUL is skipped, and Next moves on to the following
  // one.
  if (ansi.size() >= MAX_PATH) return false;
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = AttributesOf(name, st, isLink);
  if (isLink && S_ISLNK(st.st_mode)) data->dwFileAttributes &= ~FILE_ATTRIBUTE_DIRECTORY;
  data->ftCreationTime = ToFileTime(st.st_ctim);
  data->ftLastAccessTime = ToFileTime(st.st_atim);
  data->ftLastWriteTime = ToFileTime(st.st_mtim);
  // Folders report a size of 0.
  const uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  std::memcpy(data->cFileName, ansi.c_str(), ansi.size() + 1);
  return true;
}

// One search: the folder, the matching names sorted when the search begins, and the index of the
// next name to report. Names that vanished since the listing are skipped.
class FindObject : public WinKernelObject {
 public:
  std::string folder;
  std::vector<std::string> names;
  size_t next = 0;

  bool Next(WIN32_FIND_DATAA* data) {
    while (next < names.size())
      if (FillFindData(folder, names[next++], data)) return true;
    return false;
  }
};

// Owns its descriptor and closes it when the handle is closed.
class FileObject : public WinKernelObject {
 public:
  explicit FileObject(int fd) : fd(fd) {}
  ~FileObject() override { ::close(fd); }
  int fd;
};

bool HasWildcards(const std::string& s) {
  return s.find_first_of("*?") != std::string::npos;
}

bool Matches(const std::string& pattern, const std::string& name) {
  // "*.*" is taken as every name, so it also matches names without a dot. Other patterns go to
  // fnmatch, ignoring case.
  if (pattern == "*" || pattern == "*.*") return true;
  return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

// Names in a folder matching a last-component pattern, in byte order.
bool ListMatches(const std::string& folder, const std::string& pattern,
                 std::vector<std::string>& names) {
  DIR* dir = opendir(folder.c_str());
  // On failure errno is left as opendir set it. Found names are appended to the vector, not put in
  // place of what it held.
  if (!dir) return false;
  while (dirent* entry = readdir(dir))
    if (Matches(pattern, entry->d_name)) names.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  return true;
}

// Copies an open file's bytes into a new private file beside `to`, then renames it into
// place. The copy takes the source's permissions and modification time.
bool CopyBytesInto(int in, const struct stat& st, const std::string& to) {
  // The temporary file is a dot-name in the destination's own folder, so the final rename stays on
  // one file system. mkstemp fills in the Xs.
  std::string temp = DirName(to) + "/." + BaseName(to) + ".copy-XXXXXX";
  const int out = mkstemp(temp.data());
  if (out < 0) return FailErrno();
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  int err = 0;
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      // An interrupted read is simply retried.
      if (errno == EINTR) continue;
      ok = false, err = errno;
      break;
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer.data() + done, got - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        // A write that accepts zero bytes is taken as a full disk.
        ok = false, err = put < 0 ? errno : ENOSPC;
        break;
      }
      done += put;
    }
    if (!ok) break;
  }
  if (ok) {
    // Permissions and times are applied only after every byte was copied.
    fchmod(out, st.st_mode & 07777);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
  }
  // close can report a write error that came later, so its failure fails the copy.
  if (::close(out) != 0 && ok) ok = false, err = errno;
  // The rename puts the finished copy in place in one step, so the destination is never left
  // half-written.
  if (ok && ::rename(temp.c_str(), to.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    errno = err;
    return FailErrno();
  }
  return TRUE;
}

bool CopyOneFile(const std::string& from, const std::string& to, DWORD flags) {
  struct stat lst;
  if (lstat(from.c_str(), &lst) != 0) return FailErrno();
  struct stat dest;
  const bool destExists = lstat(to.c_str(), &dest) == 0;
  // The destination is checked first. COPY_FILE_FAIL_IF_EXISTS, a folder, or a non-link without
  // the owner's write bit each refuse the copy.
  if (destExists && (flags & COPY_FILE_FAIL_IF_EXISTS)) return Fail(ERROR_FILE_EXISTS);
  if (destExists && S_ISDIR(dest.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (destExists && !S_ISLNK(dest.st_mode) && !(dest.st_mode & S_IWUSR))
    return Fail(ERROR_ACCESS_DENIED);
  // With COPY_FILE_COPY_SYMLINK a link is recreated as a link. Otherwise the open below follows
  // it, and the target must be a regular file.
  if (S_ISLNK(lst.st_mode) && (flags & COPY_FILE_COPY_SYMLINK)) {
    std::string target(4096, '\0');
    const ssize_t n = readlink(from.c_str(), target.data(), target.size());
    if (n < 0) return FailErrno();
    // readlink adds no NUL, so the string is cut to the byte count it reports.
    target.resize(n);
    std::string temp = DirName(to) + "/." + BaseName(to) + ".link-" + std::to_string(getpid());
    ::unlink(temp.c_str());
    if (symlink(target.c_str(), temp.c_str()) != 0) return FailErrno();
    if (::rename(temp.c_str(), to.c_str()) != 0) {
      const int err = errno;
      ::unlink(temp.c_str());
      errno = err;
      return FailErrno();
    }
    return TRUE;
  }
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailErrno();
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  const bool ok = CopyBytesInto(in, st, to);
  ::close(in);
  return ok;
}

// Removes an entry below an open folder without following symbolic links.
bool RemoveTreeAt(int parent, const char* name) {
  struct stat st;
  // Each level works relative to its parent's descriptor, and folders are opened with O_NOFOLLOW.
  // A link found in the tree is therefore unlinked as an entry and never entered.
  if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return unlinkat(parent, name, 0) == 0;
  const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  std::vector<std::string> names;
  // Names are collected before any removal, so the folder is not changed while it is still being
  // read.
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  // ok comes last so that every child is still tried after a failure. The final unlinkat then
  // fails on a folder that is not empty.
  for (const std::string& child : names) ok = RemoveTreeAt(dirfd(dir), child.c_str()) && ok;
  closedir(dir);
  return unlinkat(parent, name, AT_REMOVEDIR) == 0 && ok;
}

bool RemoveTree(const std::string& path) {
  // Trailing slashes are stripped, so a path to a link names the link itself rather than its
  // target.
  const std::string clean = StripTrailingSlashes(path);
  return RemoveTreeAt(AT_FDCWD, clean.c_str());
}

// Copies a file, a link (as a link) or a folder tree to `to`; links are never followed.
bool CopyTree(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return FailErrno();
  // Everything but a folder is copied by CopyOneFile, and links stay links.
  if (!S_ISDIR(st.st_mode)) {
    struct stat dest;
    // Only a regular destination gets its owner write bit back, since CopyOneFile would refuse it
    // otherwise.
    if (lstat(to.c_str(), &dest) == 0 && !S_ISDIR(dest.st_mode) && !S_ISLNK(dest.st_mode) &&
        !(dest.st_mode & S_IWUSR))
      chmod(to.c_str(), dest.st_mode | S_IWUSR);  // copies overwrite read-only files
    return CopyOneFile(from, to, COPY_FILE_COPY_SYMLINK);
  }
  struct stat dest;
  if (lstat(to.c_str(), &dest) != 0) {
    // A new folder takes the source's permission bits, as limited by the umask.
    if (mkdir(to.c_str(), st.st_mode & 07777) != 0) return FailErrno();
  } else if (!S_ISDIR(dest.st_mode)) {
    // A folder cannot be copied onto an existing entry that is not a folder.
    return Fail(ERROR_ALREADY_EXISTS);
  }
  std::vector<std::string> names;
  if (!ListMatches(from, "*", names)) return FailErrno();
  for (const std::string& name : names) {
    if (name == "." || name == "..") continue;
    // The first failure stops the walk, and what was already copied stays.
    if (!CopyTree(from + "/" + name, to + "/" + name)) return FALSE;
  }
  return TRUE;
}

// Splits a double-NUL-terminated list.
std::vector<std::string> SplitList(LPCSTR list) {
  std::vector<std::string> items;
  if (!list) return items;
  // An empty first item ends the list at once, so a list holding only its terminator gives no
  // items.
  for (const char* p = list; *p; p += std::strlen(p) + 1) items.push_back(Native(p));
  return items;
}

// Expands a source whose last component holds wildcards.
std::vector<std::string> ExpandSource(const std::string& source) {
  const std::string name = BaseName(source);
  // Only the last component may hold wildcards. A plain source comes back with its trailing
  // slashes stripped.
  if (!HasWildcards(name)) return {StripTrailingSlashes(source)};
  const std::string folder = DirName(source);
  std::vector<std::string> names, paths;
  // A folder that cannot be listed gives no paths.
  ListMatches(folder, name, names);
  for (const std::string& n : names)
    if (n != "." && n != "..") paths.push_back(folder + "/" + n);
  return paths;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a folder counts as a folder.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MoveEntry(const std::string& from, const std::string& to) {
  // rename is tried first. Only a cross-device failure falls back to copying the tree and then
  // removing the source.
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) return FailErrno();
  // If the removal fails, the move fails and the copy stays in place.
  return CopyTree(from, to) && (RemoveTree(from) || FailErrno());
}

bool MakeFolders(const std::string& path, int& error) {
  std::string prefix;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading '/'. "/a/b" creates "/a" and then "/a/b", and an
    // entry that already exists is accepted at each level.
    pos = path.find('/', pos + 1);
    prefix = path.substr(0, pos);
    if (prefix.empty() || prefix == "/") continue;
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      error = errno;
      return false;
    }
  }
  return true;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // An unset or empty variable gives the fallback.
  return value && *value ? std::string(value) : fallback;
}

std::string HomeFolder() {
  return EnvOr("HOME", "/");
}

DWORD CopyOut(const std::string& ansi, DWORD size, LPSTR buffer) {
  const DWORD length = static_cast<DWORD>(ansi.size());
  // Too small a buffer gets the needed size including the NUL, and success gets the length without
  // it. "C:" with size 2 answers 3, and with size 3 copies and answers 2.
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, ansi.c_str(), length + 1);
  return length;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (!pattern || !data) return Fail(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;
  const std::string path = Native(pattern);
  // A pattern ending in '/' names no entry and finds nothing.
  if (path.empty() || path.back() == '/') return Fail(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
  auto* find = new FindObject;
  find->folder = DirName(path);
  const std::string name = BaseName(path);
  if (HasWildcards(name)) {
    if (!ListMatches(find->folder, name, find->names)) {
      delete find;
      return FailErrno(), INVALID_HANDLE_VALUE;
    }
  } else {
    // Without wildcards the search holds that one name and succeeds only if the entry exists.
    find->names.push_back(name);
  }
  // The first match is filled before the handle is registered, so a search with no match never
  // creates a handle.
  if (!find->Next(data)) {
    delete find;
    return Fail(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
  }
  return RegisterKernelObject(find);
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
  auto* find = KernelObjectAs<FindObject>(handle);
  if (!find || !data) return Fail(ERROR_INVALID_HANDLE);
  if (!find->Next(data)) return Fail(ERROR_NO_MORE_FILES);
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  // Only search handles are accepted here, not other kernel objects.
  if (!KernelObjectAs<FindObject>(handle)) return Fail(ERROR_INVALID_HANDLE);
  return CloseHandle(handle);
}

DWORD GetFileAttributesA(LPCSTR path) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER), INVALID_FILE_ATTRIBUTES;
  const std::string native = Native(path);
  struct stat lst, st;
  if (lstat(native.c_str(), &lst) != 0) return FailErrno(), INVALID_FILE_ATTRIBUTES;
  const bool isLink = S_ISLNK(lst.st_mode);
  // A dangling link reports the link's own data.
  if (!isLink || stat(native.c_str(), &st) != 0) st = lst;
  // Trailing slashes are stripped, so the hidden test sees the last name.
  return AttributesOf(BaseName(StripTrailingSlashes(native)), st, isLink);
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
  const std::string native = Native(path);
  struct stat st;
  if (stat(native.c_str(), &st) != 0) return FailErrno();
  // Only the read-only bit matters. Setting it clears all write bits, and clearing it restores
  // only the owner's.
  const mode_t mode =
      (attributes & FILE_ATTRIBUTE_READONLY) ? (st.st_mode & ~0222) : (st.st_mode | S_IWUSR);
  return chmod(native.c_str(), mode & 07777) == 0 ? TRUE : FailErrno();
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  if (mkdir(Native(path).c_str(), 0777) == 0) return TRUE;
  // ENOENT here means a missing parent folder, reported as a path error.
  return errno == ENOENT ? Fail(ERROR_PATH_NOT_FOUND) : FailErrno();
}

BOOL RemoveDirectoryA(LPCSTR path) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  const std::string native = StripTrailingSlashes(Native(path));
  struct stat lst;
  if (lstat(native.c_str(), &lst) != 0) return FailErrno();
  // A link to a folder is removed as a link. A link to anything else fails, like a non-folder.
  if (S_ISLNK(lst.st_mode)) {
    if (!IsFolder(native)) return Fail(ERROR_DIRECTORY);
    return ::unlink(native.c_str()) == 0 ? TRUE : FailErrno();
  }
  if (!S_ISDIR(lst.st_mode)) return Fail(ERROR_DIRECTORY);
  return rmdir(native.c_str()) == 0 ? TRUE : FailErrno();
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  const std::string native = Native(path);
  struct stat lst;
  if (lstat(native.c_str(), &lst) != 0) return FailErrno();
  // Folders must go through RemoveDirectoryA.
  if (S_ISDIR(lst.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  return ::unlink(native.c_str()) == 0 ? TRUE : FailErrno();
}

BOOL MoveFileA(LPCSTR from, LPCSTR to) {
  // Allows a copy across devices but never replaces an existing entry.
  return MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  if (!from || !to) return Fail(ERROR_INVALID_PARAMETER);
  const std::string src = StripTrailingSlashes(Native(from));
  const std::string dst = StripTrailingSlashes(Native(to));
  struct stat st, dest;
  if (lstat(src.c_str(), &st) != 0) return FailErrno();
  const bool destExists = lstat(dst.c_str(), &dest) == 0;
  if (destExists && !(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
  // Replacing needs MOVEFILE_REPLACE_EXISTING, and it is refused with a folder on either side.
  if (destExists && (S_ISDIR(dest.st_mode) || S_ISDIR(st.st_mode)))
    return Fail(ERROR_ACCESS_DENIED);
  if (::rename(src.c_str(), dst.c_str()) != 0) {
    // The cross-device fallback applies only to non-folders with MOVEFILE_COPY_ALLOWED. It copies
    // links as links and then unlinks the source.
    if (errno != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(st.st_mode))
      return FailErrno();
    if (!CopyOneFile(src, dst, COPY_FILE_COPY_SYMLINK)) return FALSE;
    ::unlink(src.c_str());
  }
  if (flags & MOVEFILE_WRITE_THROUGH) {
    // Syncing the destination's folder writes the new name to disk.
    const int fd = ::open(DirName(dst).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      ::close(fd);
    }
  }
  return TRUE;
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  return CopyFileExA(from, to, nullptr, nullptr, nullptr,
                     failIfExists ? DWORD(COPY_FILE_FAIL_IF_EXISTS) : DWORD(0));
}

BOOL CopyFileExA(LPCSTR from, LPCSTR to, void*, void*, BOOL* cancel, DWORD flags) {
  if (!from || !to || !*from || !*to) return Fail(ERROR_INVALID_PARAMETER);
  // A cancel flag that is already set stops the copy before any work.
  if (cancel && *cancel) return Fail(ERROR_CANCELLED);
  return CopyOneFile(Native(from), Native(to), flags);
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  std::string cwd(4096, '\0');
  if (!getcwd(cwd.data(), cwd.size())) return FailErrno(), 0;
  cwd.resize(std::strlen(cwd.c_str()));
  return CopyOut(WinAnsiPath::FromNative(cwd), size, buffer);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  return chdir(Native(path).c_str()) == 0 ? TRUE : FailErrno();
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  const std::string base = StripTrailingSlashes(EnvOr("TMPDIR", "/tmp"));
  const std::string folder = base + "/orvane-" + std::to_string(getuid());
  // An existing entry is accepted here and then checked below.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return FailErrno(), 0;
  // Use the folder only when it is ours, private and no link planted in its place.
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) return FailErrno(), 0;
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) return Fail(ERROR_ACCESS_DENIED), 0;
  // Any group or other permission bits are removed.
  if ((st.st_mode & 077) && chmod(folder.c_str(), 0700) != 0) return FailErrno(), 0;
  return CopyOut(WinAnsiPath::FromNative(folder + "/"), size, buffer);
}

UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR tempFileName) {
  if (!path || !tempFileName) return Fail(ERROR_INVALID_PARAMETER), 0;
  std::string folder = path;
  if (folder.empty()) folder = ".";
  if (folder.back() != '/') folder += '/';
  const std::string stem = folder + (prefix ? prefix : "");
  std::string name;
  bool created = false;
  // With a nonzero unique, the name is the stem plus its low 16 bits in hex, and no file is made:
  // prefix "tmp" with 0x1234AB gives "tmp34AB".
  if (unique != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", unique & 0xFFFF);
    name = stem + hex;
  } else {
    std::string native = Native((stem + "XXXXXX").c_str());
    // With zero, mkstemp creates the file, its name ends in six generated characters, and 1 is
    // returned.
    const int fd = mkstemp(native.data());
    if (fd < 0) return FailErrno(), 0;
    ::close(fd);
    name = WinAnsiPath::FromNative(native);
    unique = 1;
    created = true;
  }
  if (name.size() >= MAX_PATH) {
    // A file this call created is removed again when its name does not fit.
    if (created) ::unlink(Native(name.c_str()).c_str());
    return Fail(ERROR_FILENAME_EXCED_RANGE), 0;
  }
  std::memcpy(tempFileName, name.c_str(), name.size() + 1);
  return unique;
}

DWORD GetLongPathNameA(LPCSTR shortPath, LPSTR longPath, DWORD size) {
  if (!shortPath) return Fail(ERROR_INVALID_PARAMETER), 0;
  struct stat st;
  if (lstat(Native(shortPath).c_str(), &st) != 0) return FailErrno(), 0;
  // Names are never shortened here, so the input is copied back once it is known to exist.
  return CopyOut(shortPath, size, longPath);
}

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND), INVALID_HANDLE_VALUE;
  int flags = O_CLOEXEC;
  const bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  // Neither read nor write access gives a read-only open.
  flags |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW:
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      flags |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      flags |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      flags |= O_TRUNC;
      break;
    default:
      return Fail(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;
  }
  const std::string native = Native(path);
  // Folders cannot be opened as files.
  if (IsFolder(native)) return Fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
  const int fd = ::open(native.c_str(), flags, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return Fail(ERROR_FILE_EXISTS), INVALID_HANDLE_VALUE;
    // ENOENT while creating means the folder is missing.
    if (errno == ENOENT && (flags & O_CREAT))
      return Fail(ERROR_PATH_NOT_FOUND), INVALID_HANDLE_VALUE;
    return FailErrno(), INVALID_HANDLE_VALUE;
  }
  return RegisterKernelObject(new FileObject(fd));
}

BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  auto* object = KernelObjectAs<FileObject>(file);
  if (!object) return Fail(ERROR_INVALID_HANDLE);
  struct stat st;
  if (fstat(object->fd, &st) != 0) return FailErrno();
  if (creation) *creation = ToFileTime(st.st_ctim);
  if (lastAccess) *lastAccess = ToFileTime(st.st_atim);
  if (lastWrite) *lastWrite = ToFileTime(st.st_mtim);
  return TRUE;
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
  auto* object = KernelObjectAs<FileObject>(file);
  if (!object) return Fail(ERROR_INVALID_HANDLE), INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(object->fd, &st) != 0) return FailErrno(), INVALID_FILE_SIZE;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  // The last error is cleared, so a size whose low word equals INVALID_FILE_SIZE can be told apart
  // from a failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (!utc || !local) return Fail(ERROR_INVALID_PARAMETER);
  const int64_t ticks = TicksOf(*utc);
  const time_t seconds = static_cast<time_t>(ticks / 10000000 - kEpochDelta);
  struct tm parts;
  if (!localtime_r(&seconds, &parts)) return Fail(ERROR_INVALID_PARAMETER);
  *local = FromTicks(ticks + static_cast<int64_t>(parts.tm_gmtoff) * 10000000);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* system) {
  if (!time || !system) return Fail(ERROR_INVALID_PARAMETER);
  const int64_t ticks = TicksOf(*time);
  if (ticks < 0) return Fail(ERROR_INVALID_PARAMETER);
  const time_t seconds = static_cast<time_t>(ticks / 10000000 - kEpochDelta);
  struct tm parts;
  if (!gmtime_r(&seconds, &parts)) return Fail(ERROR_INVALID_PARAMETER);
  system->wYear = static_cast<WORD>(parts.tm_year + 1900);
  system->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  system->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  system->wDay = static_cast<WORD>(parts.tm_mday);
  system->wHour = static_cast<WORD>(parts.tm_hour);
  system->wMinute = static_cast<WORD>(parts.tm_min);
  system->wSecond = static_cast<WORD>(parts.tm_sec);
  // Milliseconds come from the ticks: 12345678 ticks are 1234 ms, and % 1000 keeps 234.
  system->wMilliseconds = static_cast<WORD>((ticks / 10000) % 1000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* system, FILETIME* time) {
  // Only the range of each field is checked, not whether the day exists in that month.
  if (!system || !time || system->wMonth < 1 || system->wMonth > 12 || system->wDay < 1 ||
      system->wDay > 31 || system->wHour > 23 || system->wMinute > 59 || system->wSecond > 59 ||
      system->wMilliseconds > 999 || system->wYear < 1601)
    return Fail(ERROR_INVALID_PARAMETER);
  struct tm parts {};
  parts.tm_year = system->wYear - 1900;
  parts.tm_mon = system->wMonth - 1;
  parts.tm_mday = system->wDay;
  parts.tm_hour = system->wHour;
  parts.tm_min = system->wMinute;
  parts.tm_sec = system->wSecond;
  // timegm reads the fields as UTC, so no local offset enters the result.
  const time_t seconds = timegm(&parts);
  *time = FromTicks((static_cast<int64_t>(seconds) + kEpochDelta) * 10000000 +
                    static_cast<int64_t>(system->wMilliseconds) * 10000);
  return TRUE;
}

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path) {
  if (!path) return E_INVALIDARG;
  std::string native;
  // Roaming and local application data both map to XDG_CONFIG_HOME or ~/.config. Documents map to
  // ~/Documents when it exists, or else to the home folder.
  switch (folder & ~CSIDL_FLAG_CREATE) {
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
      native = StripTrailingSlashes(EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config"));
      break;
    case CSIDL_PERSONAL:
      native = StripTrailingSlashes(HomeFolder());
      if (IsFolder(native + "/Documents")) native += "/Documents";
      break;
    default:
      return E_INVALIDARG;
  }
  if (folder & CSIDL_FLAG_CREATE) {
    int error = 0;
    if (!MakeFolders(native, error)) return E_FAIL;
  }
  const std::string ansi = WinAnsiPath::FromNative(native);
  // The caller's buffer must hold MAX_PATH bytes.
  if (ansi.size() >= MAX_PATH) return E_FAIL;
  std::memcpy(path, ansi.c_str(), ansi.size() + 1);
  return S_OK;
}

int SHCreateDirectoryExA(HWND, LPCSTR path, const SECURITY_ATTRIBUTES*) {
  // Only absolute paths are accepted.
  if (!path || path[0] != '/') return ERROR_BAD_PATHNAME;
  const std::string native = StripTrailingSlashes(Native(path));
  struct stat st;
  // An existing entry is reported without any change.
  if (stat(native.c_str(), &st) == 0)
    return S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
  int error = 0;
  if (!MakeFolders(native, error))
    return error == ENOTDIR || error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrnoToWin(error);
  return ERROR_SUCCESS;
}

int SHFileOperationA(SHFILEOPSTRUCTA* op) {
  // Error codes of the shell operation (they are not Win32 error numbers).
  constexpr int kInvalidFiles = 0x7C;
  if (!op || !op->pFrom) return kInvalidFiles;
  op->fAnyOperationsAborted = FALSE;
  std::vector<std::string> sources;
  // Every source is expanded first. An empty source, the root, or a pattern matching nothing fails
  // before any work is done.
  for (const std::string& item : SplitList(op->pFrom)) {
    if (item.find_first_not_of('/') == std::string::npos) return kInvalidFiles;  // "" or root
    for (const std::string& path : ExpandSource(item)) sources.push_back(path);
  }
  if (sources.empty()) return kInvalidFiles;
  std::vector<std::string> targets;
  if (op->wFunc != FO_DELETE) {
    if (!op->pTo) return ERROR_INVALID_PARAMETER;
    targets = SplitList(op->pTo);
    if (targets.empty()) return ERROR_INVALID_PARAMETER;
  }
  // Sources run in order and stop at the first failure, so earlier ones stay done.
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string& source = sources[i];
    struct stat st;
    if (lstat(source.c_str(), &st) != 0) return kInvalidFiles;
    if (op->wFunc == FO_DELETE) {
      if (op->fFlags & FOF_ALLOWUNDO) {
        // Into the user's trash (the freedesktop rules); a link goes as the link itself.
        if (!QFile::moveToTrash(QString::fromStdString(source))) return ERROR_ACCESS_DENIED;
        continue;
      }
      if (!RemoveTree(source)) return ErrnoToWin(errno);
      continue;
    }
    // With FOF_MULTIDESTFILES each source takes its own target, or the first target when the list
    // runs short. Otherwise all sources share the first target.
    std::string target = StripTrailingSlashes(
        (op->fFlags & FOF_MULTIDESTFILES) && i < targets.size() ? targets[i] : targets[0]);
    if (op->wFunc == FO_RENAME) {
      if (::rename(source.c_str(), target.c_str()) != 0) return ErrnoToWin(errno);
      continue;
    }
    const bool intoFolder =
        !(op->fFlags & FOF_MULTIDESTFILES) && (IsFolder(target) || sources.size() > 1);
    if (intoFolder) {
      int error = 0;
      if (!MakeFolders(target, error)) return ErrnoToWin(error);
      target += "/" + BaseName(source);
    }
    const bool ok = op->wFunc == FO_COPY ? CopyTree(source, target) : MoveEntry(source, target);
    // The error comes from the failed copy or move, or access denied if it set none.
    if (!ok) return static_cast<int>(GetLastError() ? GetLastError() : ERROR_ACCESS_DENIED);
  }
  return 0;
}

// The link is a symbolic link. A relative target is joined to the link's folder and must exist,
// and a size too small for the answer with its NUL gives E_INVALIDARG.
HRESULT ShellLinkResolveA(LPCSTR linkPath, LPSTR target, DWORD size) {
  if (!linkPath || !target) return E_INVALIDARG;
  const std::string link = StripTrailingSlashes(Native(linkPath));
  std::string text(4096, '\0');
  const ssize_t n = readlink(link.c_str(), text.data(), text.size() - 1);
  if (n <= 0) return E_FAIL;
  text.resize(n);
  if (text[0] != '/') text = DirName(link) + "/" + text;
  struct stat st;
  if (stat(text.c_str(), &st) != 0) return E_FAIL;
  const std::string ansi = WinAnsiPath::FromNative(text);
  if (ansi.size() >= size) return E_INVALIDARG;
  std::memcpy(target, ansi.c_str(), ansi.size() + 1);
  return S_OK;
}

// File mapping

namespace {

// Holds its own descriptor and the file's size, both fixed when the mapping is made.
class MappingObject : public WinKernelObject {
 public:
  MappingObject(int fd, size_t size) : fd(fd), size(size) {}
  ~MappingObject() override { ::close(fd); }
  int fd;
  size_t size;
};

std::mutex sViewsLock;
// Maps the start of each view to its length, which munmap needs. It is always used under
// sViewsLock.
std::map<const void*, size_t> sViews;

}  // namespace

HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh,
                          DWORD sizeLow, LPCSTR name) {
  auto* object = KernelObjectAs<FileObject>(file);
  if (!object) return Fail(ERROR_INVALID_HANDLE), nullptr;
  // Only a read-only mapping of the whole file, with no name, is supported.
  if (protect != PAGE_READONLY || sizeHigh || sizeLow || name)
    return Fail(ERROR_INVALID_PARAMETER), nullptr;
  struct stat st;
  if (fstat(object->fd, &st) != 0) return FailErrno(), nullptr;
  // An empty file is refused, since mmap cannot map zero bytes.
  if (!S_ISREG(st.st_mode) || st.st_size <= 0) return Fail(ERROR_FILE_INVALID), nullptr;
  // The mapping keeps its own descriptor, so it outlives the file handle.
  const int fd = ::fcntl(object->fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return FailErrno(), nullptr;
  return RegisterKernelObject(new MappingObject(fd, static_cast<size_t>(st.st_size)));
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow,
                     SIZE_T bytes) {
  auto* object = KernelObjectAs<MappingObject>(mapping);
  if (!object) return Fail(ERROR_INVALID_HANDLE), nullptr;
  if (access != FILE_MAP_READ || offsetHigh || offsetLow || (bytes && bytes != object->size))
    return Fail(ERROR_INVALID_PARAMETER), nullptr;
  // A private read-only map stays valid after the mapping's descriptor closes, because mmap keeps
  // its own reference to the file.
  void* view = ::mmap(nullptr, object->size, PROT_READ, MAP_PRIVATE, object->fd, 0);
  if (view == MAP_FAILED) return FailErrno(), nullptr;
  std::lock_guard<std::mutex> hold(sViewsLock);
  sViews[view] = object->size;
  return view;
}

BOOL UnmapViewOfFile(LPCVOID address) {
  size_t size = 0;
  {
    std::lock_guard<std::mutex> hold(sViewsLock);
    auto it = sViews.find(address);
    // An address that is not the start of a view is refused.
    if (it == sViews.end()) return Fail(ERROR_INVALID_PARAMETER);
    size = it->second;
    sViews.erase(it);
  }
  ::munmap(const_cast<void*>(address), size);
  return TRUE;
}
