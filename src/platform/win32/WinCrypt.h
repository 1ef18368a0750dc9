// Per-user data protection (CryptProtectData, CryptUnprotectData): a byte block is sealed with
// a secret of this user's, kept in the user's folder, so that what a settings file holds is of
// no use elsewhere and a changed value fails to open instead of giving garbage.
#pragma once

#include <string>

#include "platform/win32/WinTypes.h"

struct DATA_BLOB {
  DWORD cbData;
  BYTE* pbData;
};

// The output block is allocated with LocalAlloc; the caller frees it with LocalFree. The
// protected form is text: a version tag and base64. Description, entropy, prompt and flags are
// not used. FALSE when the secret cannot be made or read, or (unprotecting) when the block was
// not made with this user's secret or has been changed.
BOOL CryptProtectData(const DATA_BLOB* in, const WCHAR* description, const DATA_BLOB* entropy,
                      void* reserved, void* prompt, DWORD flags, DATA_BLOB* out);
BOOL CryptUnprotectData(const DATA_BLOB* in, WCHAR** description, const DATA_BLOB* entropy,
                        void* reserved, void* prompt, DWORD flags, DATA_BLOB* out);

// Frees a block these calls gave; answers null.
typedef void* HLOCAL;
HLOCAL LocalFree(HLOCAL block);

namespace WinCrypt {
// The tag that starts every protected form.
inline constexpr char kProtectedTag[] = "ovp1:";
// The file of the user's secret: 32 random bytes, mode 0600, in the user's folder.
std::string SecretFilePath();
// Text helpers over the two calls; ProtectText answers false when nothing could be protected,
// UnprotectText when the text is not a protected form made with this user's secret.
bool ProtectText(const std::string& plain, std::string& protectedText);
bool UnprotectText(const std::string& protectedText, std::string& plain);
bool IsProtectedText(const std::string& text);
}  // namespace WinCrypt
