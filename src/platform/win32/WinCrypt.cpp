#include "platform/win32/WinCrypt.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kSecretBytes = crypto_secretbox_KEYBYTES;
static_assert(kSecretBytes == 32);

std::string ConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/Orvane";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config/Orvane";
}

bool MakeFolder(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool ReadAll(int fd, unsigned char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t got = read(fd, bytes, count);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      return false;
    }
    bytes += got;
    count -= static_cast<size_t>(got);
  }
  return true;
}

// Reads the secret; refuses a file that is a link, is not a plain file of this user's, may be
// read or written by others, or is not exactly the secret's size.
bool ReadSecret(const std::string& path, unsigned char* secret) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            (info.st_mode & 077) == 0 && info.st_size == static_cast<off_t>(kSecretBytes);
  unsigned char extra;
  ok = ok && ReadAll(fd, secret, kSecretBytes) && read(fd, &extra, 1) == 0;
  close(fd);
  return ok;
}

// Makes the secret exclusively; when another process made it first, reads that one.
bool MakeSecret(const std::string& path, unsigned char* secret) {
  if (!MakeFolder(path.substr(0, path.rfind('/')))) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST && ReadSecret(path, secret);
  size_t filled = 0;
  while (filled < kSecretBytes) {
    const ssize_t got = getrandom(secret + filled, kSecretBytes - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  bool ok = filled == kSecretBytes &&
            write(fd, secret, kSecretBytes) == static_cast<ssize_t>(kSecretBytes);
  ok = fsync(fd) == 0 && ok;
  close(fd);
  if (!ok) unlink(path.c_str());
  return ok;
}

// The user's secret; made on first use when asked to.
bool GetSecret(unsigned char* secret, bool create) {
  const std::string path = WinCrypt::SecretFilePath();
  struct stat info;
  if (lstat(path.c_str(), &info) == 0) return ReadSecret(path, secret);
  if (errno != ENOENT || !create) return false;
  return MakeSecret(path, secret);
}

BYTE* CopyOut(const void* bytes, size_t count) {
  BYTE* block = static_cast<BYTE*>(std::malloc(count > 0 ? count : 1));
  if (block != nullptr && count > 0) std::memcpy(block, bytes, count);
  return block;
}

}  // namespace

HLOCAL LocalFree(HLOCAL block) {
  std::free(block);
  return nullptr;
}

BOOL CryptProtectData(const DATA_BLOB* in, const WCHAR*, const DATA_BLOB*, void*, void*, DWORD,
                      DATA_BLOB* out) {
  if (in == nullptr || out == nullptr || (in->cbData > 0 && in->pbData == nullptr)) return FALSE;
  if (sodium_init() < 0) return FALSE;
  unsigned char secret[kSecretBytes];
  if (!GetSecret(secret, true)) return FALSE;
  std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                    in->cbData);
  randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, in->pbData, in->cbData,
                        sealed.data(), secret);
  sodium_memzero(secret, sizeof secret);
  std::string text = WinCrypt::kProtectedTag;
  std::vector<char> base64(
      sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL));
  sodium_bin2base64(base64.data(), base64.size(), sealed.data(), sealed.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text += base64.data();
  out->pbData = CopyOut(text.data(), text.size());
  out->cbData = static_cast<DWORD>(text.size());
  return out->pbData != nullptr;
}

BOOL CryptUnprotectData(const DATA_BLOB* in, WCHAR** description, const DATA_BLOB*, void*, void*,
                        DWORD, DATA_BLOB* out) {
  if (description != nullptr) *description = nullptr;
  if (in == nullptr || out == nullptr || in->pbData == nullptr) return FALSE;
  const std::string text(reinterpret_cast<const char*>(in->pbData), in->cbData);
  if (!WinCrypt::IsProtectedText(text) || sodium_init() < 0) return FALSE;
  const std::string base64 = text.substr(std::strlen(WinCrypt::kProtectedTag));
  std::vector<unsigned char> sealed(base64.size() + 1);  // never empty: its buffer is passed on
  size_t length = 0;
  if (sodium_base642bin(sealed.data(), sealed.size(), base64.data(), base64.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    return FALSE;
  }
  unsigned char secret[kSecretBytes];
  if (!GetSecret(secret, false)) return FALSE;
  const size_t plainLength = length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
  std::vector<unsigned char> plain(plainLength + 1);
  const int opened =
      crypto_secretbox_open_easy(plain.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                 length - crypto_secretbox_NONCEBYTES, sealed.data(), secret);
  sodium_memzero(secret, sizeof secret);
  if (opened != 0) return FALSE;
  out->pbData = CopyOut(plain.data(), plainLength);
  out->cbData = static_cast<DWORD>(plainLength);
  sodium_memzero(plain.data(), plain.size());
  return out->pbData != nullptr;
}

namespace WinCrypt {

std::string SecretFilePath() {
  return ConfigFolder() + "/protection.secret";
}

bool IsProtectedText(const std::string& text) {
  return text.compare(0, std::strlen(kProtectedTag), kProtectedTag) == 0;
}

bool ProtectText(const std::string& plain, std::string& protectedText) {
  DATA_BLOB in{static_cast<DWORD>(plain.size()),
               reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
  DATA_BLOB out{0, nullptr};
  if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) return false;
  protectedText.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  LocalFree(out.pbData);
  return true;
}

bool UnprotectText(const std::string& protectedText, std::string& plain) {
  DATA_BLOB in{static_cast<DWORD>(protectedText.size()),
               reinterpret_cast<BYTE*>(const_cast<char*>(protectedText.data()))};
  DATA_BLOB out{0, nullptr};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) return false;
  plain.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  sodium_memzero(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return true;
}

}  // namespace WinCrypt
