/*
 * Limits a name to one running copy per user by using a Unix domain socket in a folder private to
 * that user. CreateMutexA holds a flock on "<path>.lock" while it tries to connect. A same-user
 * answer means another copy holds the name, so it returns a handle holding nothing, with
 * ERROR_ALREADY_EXISTS. Otherwise it removes any leftover socket file, binds and listens, and
 * returns a handle that owns the listener. PlatformServeLaterCopies starts that handle's accept
 * thread, and PlatformHandOverToFirstCopy sends a 4-byte big-endian length plus the text, then
 * waits for a one-byte acknowledgement. The handle's destructor stops the thread through a pipe
 * and removes the socket file.
 */
#include "platform/win32/WinInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/win32/WinAtoms.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinSystem.h"

namespace {

// kMaxText caps the text on both the sending and the receiving side. kTimeoutMs bounds each single
// wait in ReadAll.
constexpr size_t kMaxText = 4096;
constexpr int kTimeoutMs = 3000;

// A folder only this user can reach: the runtime folder when it is private, else
// /tmp/orvane-<uid>, made with mode 0700 and checked to be ours and not a link.
bool PrivateFolder(std::string& folder) {
  const uid_t me = getuid();
  if (const char* runtime = getenv("XDG_RUNTIME_DIR")) {
    struct stat st;
    // lstat is used so a symbolic link is not followed. The runtime folder is accepted only as a
    // directory owned by this user with no group or other permission bits.
    if (*runtime && lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == me &&
        (st.st_mode & 077) == 0) {
      folder = runtime;
      return true;
    }
  }
  folder = "/tmp/orvane-" + std::to_string(me);
  // The mkdir result is not checked; the lstat test below decides, so a pre-existing folder with
  // the wrong owner or mode makes the call fail.
  mkdir(folder.c_str(), 0700);
  struct stat st;
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == me &&
         (st.st_mode & 077) == 0;
}

// The socket's file name: the mutex name with every character outside [A-Za-z0-9._-] as '_'.
std::string FileNameFor(const char* name) {
  std::string out = "orvane-instance-";
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // Example: the name "My App/1" becomes "orvane-instance-My_App_1".
    out += (std::isalnum(c) || c == '.' || c == '-') ? char(c) : '_';
  }
  return out;
}

bool AddressFor(const char* name, sockaddr_un& address, std::string& path) {
  std::string folder;
  // A null or empty name, or no usable private folder, fails the call.
  if (!name || !*name || !PrivateFolder(folder)) return false;
  path = folder + "/" + FileNameFor(name);
  // The path and its terminator must fit in sun_path. An overlong name falls back to a decimal
  // hash of the raw name; if even that is too long, the call fails.
  if (path.size() + 1 > sizeof address.sun_path) {
    path = folder + "/orvane-instance-" + std::to_string(std::hash<std::string>()(name));
    if (path.size() + 1 > sizeof address.sun_path) return false;
  }
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Answers -1 on any failure, including a socket file that no process is listening on.
int Connect(const sockaddr_un& address) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// SO_PEERCRED gives the peer's uid as it was at connect time. If getsockopt fails, the result is
// false.
bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

bool WaitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  // True only when poll reports the requested event within kTimeoutMs; a timeout, an error, or a
  // hang-up alone all give false.
  return poll(&p, 1, kTimeoutMs) == 1 && (p.revents & events);
}

// Each chunk gets its own timeout, so a slow sender can take longer in total. A read of 0, meaning
// end of stream, counts as failure.
bool ReadAll(int fd, void* buffer, size_t count) {
  auto* at = static_cast<char*>(buffer);
  while (count > 0) {
    if (!WaitFor(fd, POLLIN)) return false;
    const ssize_t n = read(fd, at, count);
    if (n <= 0) return false;
    at += n;
    count -= size_t(n);
  }
  return true;
}

bool WriteAll(int fd, const void* buffer, size_t count) {
  auto* at = static_cast<const char*>(buffer);
  while (count > 0) {
    // MSG_NOSIGNAL makes a closed peer return an error rather than raise SIGPIPE.
    const ssize_t n = send(fd, at, count, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += n;
    count -= size_t(n);
  }
  return true;
}

// A handle for a name. With fd -1 it holds nothing, which is what a later copy receives; with a
// listener it owns the socket file.
class InstanceMutex : public WinKernelObject {
 public:
  InstanceMutex(int fd, std::string path) : fListener(fd), fPath(std::move(path)) {
    if (pipe2(fWake, O_CLOEXEC) != 0) fWake[0] = fWake[1] = -1;
  }
  // Wakes and joins the thread before closing the listener, so Run never polls a closed
  // descriptor. Only a handle that owns the listener unlinks the socket file, so a later copy's
  // empty handle leaves the first copy's socket alone.
  ~InstanceMutex() override {
    if (fWake[1] >= 0) {
      const char stop = 0;
      (void)write(fWake[1], &stop, 1);
    }
    if (fThread.joinable()) fThread.join();
    if (fListener >= 0) {
      close(fListener);
      unlink(fPath.c_str());
    }
    for (int fd : fWake)
      if (fd >= 0) close(fd);
  }

  void Serve(HWND window, UINT message) {
    // Does nothing for an empty handle or one that is already serving, so each handle runs at most
    // one thread.
    if (fListener < 0 || fThread.joinable()) return;
    fThread = std::thread([this, window, message] { Run(window, message); });
  }

 private:
  void Run(HWND window, UINT message) {
    while (true) {
      pollfd p[2] = {{fListener, POLLIN, 0}, {fWake[0], POLLIN, 0}};
      // EINTR restarts the wait; any other poll error ends the thread.
      if (poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // Any event on the wake pipe, which the destructor writes to, ends the loop.
      if (p[1].revents) return;
      if (!(p[0].revents & POLLIN)) continue;
      const int fd = accept4(fListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      // Connections are handled one at a time, so a slow client holds up the rest until its reads
      // time out.
      Receive(fd, window, message);
      close(fd);
    }
  }

  static void Receive(int fd, HWND window, UINT message) {
    // Another user's connection is closed before anything is read from it.
    if (!SameUser(fd)) return;
    unsigned char header[4];
    if (!ReadAll(fd, header, 4)) return;
    // Big-endian length. Example: the bytes 00 00 01 02 give 258.
    const size_t length = (size_t(header[0]) << 24) | (size_t(header[1]) << 16) |
                          (size_t(header[2]) << 8) | header[3];
    // An oversized length, embedded NULs, or a short read end the exchange without the
    // acknowledgement byte, so the sender's hand-over returns false.
    if (length > kMaxText) return;
    std::string text(length, '\0');
    if (length && !ReadAll(fd, text.data(), length)) return;
    if (text.find('\0') != std::string::npos) return;
    // An empty text posts wParam 0. GlobalAddAtomA can also answer 0, as the header notes for long
    // texts.
    const ATOM atom = text.empty() ? 0 : GlobalAddAtomA(text.c_str());
    PostMessageA(window, message, WPARAM(atom), 0);
    const char taken = 1;
    // The acknowledgement is sent only after the message is posted, so a true hand-over means the
    // message was queued.
    WriteAll(fd, &taken, 1);
  }

  int fListener;
  std::string fPath;
  int fWake[2] = {-1, -1};
  std::thread fThread;
};

// Serialises the test and the claim of a name between copies that start together.
class NameLock {
 public:
  explicit NameLock(const std::string& path) {
    // O_NOFOLLOW refuses a link in place of the lock file. The lock file stays on disk, and the
    // lock is released when the descriptor closes at the end of CreateMutexA. If open fails, the
    // test and claim go ahead without the lock.
    fFd = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fFd >= 0) flock(fFd, LOCK_EX);
  }
  ~NameLock() {
    if (fFd >= 0) close(fFd);
  }

 private:
  int fFd = -1;
};

}  // namespace

// The security attributes and initial-owner arguments are ignored.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL, LPCSTR name) {
  sockaddr_un address;
  std::string path;
  if (!AddressFor(name, address, path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  NameLock lock(path);
  // A listener that belongs to a different user is not counted as a running copy; the code falls
  // through and replaces its socket file.
  if (const int other = Connect(address); other >= 0) {
    const bool ours = SameUser(other);
    close(other);
    if (ours) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return RegisterKernelObject(new InstanceMutex(-1, path));
    }
  }
  // The unlink is needed because bind fails on a path where a file already exists.
  unlink(path.c_str());  // a copy that ended without cleaning up
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 8) != 0) {
    if (fd >= 0) close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // Restricts the socket to the owner, on top of the private folder.
  chmod(path.c_str(), 0600);
  SetLastError(ERROR_SUCCESS);
  return RegisterKernelObject(new InstanceMutex(fd, path));
}

bool PlatformHandOverToFirstCopy(LPCSTR name, const std::string& text) {
  sockaddr_un address;
  std::string path;
  if (!AddressFor(name, address, path)) return false;
  const int fd = Connect(address);
  if (fd < 0) return false;
  // The text is cut to kMaxText so the receiver's length check accepts it.
  const std::string sent = text.substr(0, kMaxText);
  const size_t n = sent.size();
  const unsigned char header[4] = {(unsigned char)(n >> 24), (unsigned char)(n >> 16),
                                   (unsigned char)(n >> 8), (unsigned char)n};
  char taken = 0;
  // The listener's user is checked before anything is written. The call succeeds only when the
  // acknowledgement byte 1 arrives within the timeout.
  const bool ok = SameUser(fd) && WriteAll(fd, header, 4) && WriteAll(fd, sent.data(), n) &&
                  ReadAll(fd, &taken, 1) && taken == 1;
  close(fd);
  return ok;
}

void PlatformServeLaterCopies(HANDLE mutex, HWND window, UINT message) {
  // A null handle, or one that is not an InstanceMutex, is ignored.
  if (auto* m = KernelObjectAs<InstanceMutex>(mutex)) m->Serve(window, message);
}
