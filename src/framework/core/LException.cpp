#include "framework/core/LException.h"

#include <cstring>

LException::LException(SInt32 errorCode, const unsigned char* message) : fErrorCode(errorCode) {
  fMessage[0] = 0;
  if (message) std::memcpy(fMessage, message, message[0] + 1u);
  fWhat[0] = 0;
}

LException::LException(const LException& other) : std::exception(other) {
  fErrorCode = other.fErrorCode;
  std::memcpy(fMessage, other.fMessage, other.fMessage[0] + 1u);
  fWhat[0] = 0;
}

LException& LException::operator=(const LException& other) {
  if (this != &other) {
    fErrorCode = other.fErrorCode;
    std::memcpy(fMessage, other.fMessage, other.fMessage[0] + 1u);
  }
  return *this;
}

LException::~LException() = default;

const char* LException::what() const noexcept {
  // The buffer holds 255 bytes and a terminator, but a full message keeps only 254 characters
  // so that what() matches the counted-string buffer it stands for.
  size_t n = fMessage[0];
  if (n == 255) n = 254;
  std::memcpy(fWhat, fMessage + 1, n);
  fWhat[n] = 0;
  return fWhat;
}

void RaiseError(SInt32 errorCode) { throw LException(errorCode); }
