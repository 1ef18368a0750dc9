/*
 * Gives file manager data forks on top of POSIX descriptors. FSpOpenDF opens the path stored in a
 * specification's name and files the descriptor under a fresh 16-bit reference number in a
 * mutex-guarded table. The other fork calls copy the entry out under the lock and use its
 * descriptor after releasing it. OpenError and WriteError turn errno values into file manager
 * errors.
 */
#include "platform/quicktime/QTFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win32/WinAnsiPath.h"

namespace {

// canWrite follows the access mode actually opened, which for fsCurPerm may be read-only after the
// fallback.
struct Fork {
  int fd;
  bool canWrite;
};

std::mutex gForkLock;
std::map<SInt16, Fork> gForks;
// The next reference number to try, running from 1 to 0x7FFF and wrapping back to 1, so 0 (which
// FSpOpenDF writes on failure) is never handed out.
SInt16 gNextRef = 1;

OSErr OpenError(int err) {
  switch (err) {
    case ENOENT:
      return fnfErr;
    case ENOTDIR:
      return dirNFErr;
    case EACCES:
    case EPERM:
    case EROFS:
      return permErr;
    case EMFILE:
    case ENFILE:
      return tmfoErr;
    case ENAMETOOLONG:
      return bdNamErr;
    case EISDIR:
      return fnfErr;
    default:
      return ioErr;
  }
}

OSErr WriteError(int err) {
  switch (err) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return dskFulErr;
    default:
      return ioErr;
  }
}

bool FindFork(SInt16 refNum, Fork& fork) {
  std::lock_guard<std::mutex> guard(gForkLock);
  auto it = gForks.find(refNum);
  if (it == gForks.end()) return false;
  fork = it->second;
  return true;
}

// The native (UTF-8) path a specification names.
std::string NativePathOf(const FSSpec* spec) {
  // The name is a counted string: its first byte holds the length and the characters follow.
  const std::string ansi(reinterpret_cast<const char*>(spec->name + 1), spec->name[0]);
  return WinAnsiPath::ToNative(ansi);
}

OSErr EndOf(int fd, SInt32* length) {
  struct stat st;
  if (fstat(fd, &st) != 0) return ioErr;
  // Lengths are 32-bit, so a larger file is reported as an I/O error instead of being cut.
  if (st.st_size > INT32_MAX) return ioErr;
  *length = static_cast<SInt32>(st.st_size);
  return noErr;
}

}  // namespace

OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, SInt16* refNum) {
  if (!spec || !refNum || spec->name[0] == 0) return paramErr;
  *refNum = 0;
  const std::string path = NativePathOf(spec);
  struct stat st;
  // A folder is refused up front, because a read-only open of it would otherwise succeed.
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fnfErr;
  int flags = O_CLOEXEC;
  switch (permission) {
    case fsRdPerm:
      flags |= O_RDONLY;
      break;
    case fsWrPerm:
      flags |= O_WRONLY;
      break;
    case fsRdWrPerm:
    case fsRdWrShPerm:
      flags |= O_RDWR;
      break;
    // The current permission first tries read-write; below, it falls back to read-only when the
    // open is refused for access or by a read-only file system.
    case fsCurPerm:
      flags |= O_RDWR;
      break;
    default:
      return paramErr;
  }
  int fd = ::open(path.c_str(), flags);
  if (fd < 0 && permission == fsCurPerm && (errno == EACCES || errno == EROFS)) {
    flags = O_CLOEXEC | O_RDONLY;
    fd = ::open(path.c_str(), flags);
  }
  if (fd < 0) return OpenError(errno);
  std::lock_guard<std::mutex> guard(gForkLock);
  // Tries each of the 0x7FFF numbers at most once, starting after the last one given and skipping
  // those in use. When all are taken, the descriptor is closed and tmfoErr is returned.
  for (int tries = 0; tries < 0x7FFF; ++tries) {
    const SInt16 ref = gNextRef;
    gNextRef = gNextRef == 0x7FFF ? 1 : gNextRef + 1;
    if (gForks.count(ref)) continue;
    gForks[ref] = Fork{fd, (flags & O_ACCMODE) != O_RDONLY};
    *refNum = ref;
    return noErr;
  }
  ::close(fd);
  return tmfoErr;
}

OSErr FSClose(SInt16 refNum) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> guard(gForkLock);
    auto it = gForks.find(refNum);
    if (it == gForks.end()) return rfNumErr;
    fd = it->second.fd;
    gForks.erase(it);
  }
  // The entry is already gone even if close fails, so the reference is invalid after either
  // answer.
  return ::close(fd) == 0 ? noErr : ioErr;
}

OSErr FSRead(SInt16 refNum, SInt32* count, void* buffer) {
  Fork fork;
  if (!count) return paramErr;
  if (!FindFork(refNum, fork)) return *count = 0, rfNumErr;
  if (*count < 0 || (*count > 0 && !buffer)) return *count = 0, paramErr;
  SInt32 done = 0;
  // Loops because read may return fewer bytes than asked or be interrupted. A zero return means
  // end of file, and the short count is then answered with eofErr.
  while (done < *count) {
    const ssize_t got = ::read(fork.fd, static_cast<char*>(buffer) + done, *count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return *count = done, ioErr;
    if (got == 0) break;
    done += static_cast<SInt32>(got);
  }
  const bool short_ = done < *count;
  *count = done;
  return short_ ? eofErr : noErr;
}

OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffer) {
  Fork fork;
  if (!count) return paramErr;
  if (!FindFork(refNum, fork)) return *count = 0, rfNumErr;
  if (!fork.canWrite) return *count = 0, wrPermErr;
  if (*count < 0 || (*count > 0 && !buffer)) return *count = 0, paramErr;
  SInt32 done = 0;
  while (done < *count) {
    const ssize_t put = ::write(fork.fd, static_cast<const char*>(buffer) + done, *count - done);
    if (put < 0 && errno == EINTR) continue;
    // A write that returns zero is treated as a full disk, so the loop cannot spin.
    if (put <= 0) {
      const int err = put < 0 ? errno : ENOSPC;
      *count = done;
      return WriteError(err);
    }
    done += static_cast<SInt32>(put);
  }
  return noErr;
}

OSErr SetFPos(SInt16 refNum, SInt16 mode, SInt32 offset) {
  Fork fork;
  if (!FindFork(refNum, fork)) return rfNumErr;
  SInt32 eof = 0;
  if (OSErr err = EndOf(fork.fd, &eof)) return err;
  const off_t mark = lseek(fork.fd, 0, SEEK_CUR);
  int64_t target = 0;
  switch (mode) {
    case fsAtMark:
      return noErr;
    case fsFromStart:
      target = offset;
      break;
    case fsFromLEOF:
      target = static_cast<int64_t>(eof) + offset;
      break;
    case fsFromMark:
      target = static_cast<int64_t>(mark) + offset;
      break;
    default:
      return paramErr;
  }
  if (target < 0) return posErr;
  // A target past the end moves the mark to the end and answers eofErr: with an end of 100,
  // fsFromStart with 120 leaves the mark at 100.
  if (target > eof) {
    lseek(fork.fd, eof, SEEK_SET);
    return eofErr;
  }
  return lseek(fork.fd, static_cast<off_t>(target), SEEK_SET) < 0 ? ioErr : noErr;
}

OSErr GetFPos(SInt16 refNum, SInt32* position) {
  Fork fork;
  if (!position) return paramErr;
  if (!FindFork(refNum, fork)) return rfNumErr;
  const off_t mark = lseek(fork.fd, 0, SEEK_CUR);
  if (mark < 0 || mark > INT32_MAX) return ioErr;
  *position = static_cast<SInt32>(mark);
  return noErr;
}

OSErr SetEOF(SInt16 refNum, SInt32 length) {
  Fork fork;
  if (!FindFork(refNum, fork)) return rfNumErr;
  if (!fork.canWrite) return wrPermErr;
  if (length < 0) return paramErr;
  if (ftruncate(fork.fd, length) != 0) return WriteError(errno);
  // ftruncate does not move the offset, so a mark past the new end is pulled back to that end.
  if (lseek(fork.fd, 0, SEEK_CUR) > length) lseek(fork.fd, length, SEEK_SET);
  return noErr;
}

OSErr GetEOF(SInt16 refNum, SInt32* length) {
  Fork fork;
  if (!length) return paramErr;
  if (!FindFork(refNum, fork)) return rfNumErr;
  return EndOf(fork.fd, length);
}

OSErr FSFlushFork(SInt16 refNum) {
  Fork fork;
  if (!FindFork(refNum, fork)) return rfNumErr;
  if (fsync(fork.fd) != 0) return WriteError(errno);
  return noErr;
}

OSErr FSpCreate(const FSSpec* spec, OSType, OSType, ScriptCode) {
  if (!spec || spec->name[0] == 0) return paramErr;
  // O_EXCL makes the open fail with EEXIST when the file already exists, which is answered as
  // dupFNErr. ENOENT here means the parent folder is missing.
  const int fd = ::open(NativePathOf(spec).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return dupFNErr;
    if (errno == ENOENT) return dirNFErr;
    return OpenError(errno);
  }
  ::close(fd);
  return noErr;
}

OSErr FSpDelete(const FSSpec* spec) {
  if (!spec || spec->name[0] == 0) return paramErr;
  std::string path = NativePathOf(spec);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat st;
  // Trailing slashes were dropped above so that lstat and unlink name the entry itself; a lone '/'
  // is kept.
  if (lstat(path.c_str(), &st) != 0) return OpenError(errno);
  if (S_ISDIR(st.st_mode)) {
    if (rmdir(path.c_str()) == 0) return noErr;
    if (errno == ENOTEMPTY || errno == EEXIST) return fBsyErr;
    return OpenError(errno);
  }
  if (::unlink(path.c_str()) != 0) return OpenError(errno);
  return noErr;
}

OSErr NativePathNameToFSSpec(const char* path, FSSpec* spec, SInt32 flags) {
  if (!path || !spec || !*path) return paramErr;
  std::string full = path;
  // A relative path is joined to the current folder, converted to the same form the specification
  // stores.
  if (full[0] != '/') {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return ioErr;
    std::string base = WinAnsiPath::FromNative(cwd);
    if (base.empty() || base.back() != '/') base += '/';
    full = base + full;
  }
  if (full.size() > 255) return bdNamErr;
  spec->vRefNum = 0;
  spec->parID = 0;
  spec->name[0] = static_cast<unsigned char>(full.size());
  std::memcpy(spec->name + 1, full.data(), full.size());
  if (flags & kErrorIfFileNotFound) {
    struct stat st;
    // The specification is already filled at this point, so the caller receives it even with
    // fnfErr.
    if (lstat(NativePathOf(spec).c_str(), &st) != 0) return fnfErr;
  }
  return noErr;
}

OSErr FSSpecToNativePathName(const FSSpec* spec, char* buffer, SInt32 size, SInt32 flags) {
  if (!spec || !buffer || size <= 0 || spec->name[0] == 0) return paramErr;
  std::string path(reinterpret_cast<const char*>(spec->name + 1), spec->name[0]);
  // For example, with kFileNameOnly '/a/b/' gives 'b', because trailing separators are dropped
  // first. With kDirectoryPathOnly '/a/b' gives '/a/', and a path with no separator gives an empty
  // string.
  if (flags & kFileNameOnly) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) path = path.substr(slash + 1);
  } else if (flags & kDirectoryPathOnly) {
    const size_t slash = path.find_last_of('/');
    path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  }
  // The buffer also needs room for the terminating zero, so a path of exactly size characters is
  // refused.
  if (static_cast<SInt32>(path.size()) >= size) return paramErr;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return noErr;
}

OSErr PBGetCatInfoSync(CInfoPBRec* block) {
  if (!block || !block->ioNamePtr || block->ioNamePtr[0] == 0) return paramErr;
  const std::string ansi(reinterpret_cast<const char*>(block->ioNamePtr + 1), block->ioNamePtr[0]);
  struct stat st;
  if (stat(WinAnsiPath::ToNative(ansi).c_str(), &st) != 0) {
    block->ioResult = OpenError(errno);
    return block->ioResult;
  }
  block->ioFlAttrib = S_ISDIR(st.st_mode) ? ioDirMask : 0;
  // The inode number is masked to 31 bits, so the id is never negative.
  block->ioDrDirID = static_cast<SInt32>(st.st_ino & 0x7FFFFFFF);
  block->ioResult = noErr;
  return noErr;
}
