// The framework's exception: a numeric or four-character error code and an optional message.
#pragma once

#include <exception>

#include "platform/quicktime/MacTypes.h"

class LException : public std::exception {
 public:
  // A null message gives an empty one; the message is a counted string (length byte first).
  explicit LException(SInt32 errorCode, const unsigned char* message = nullptr);
  LException(const LException& other);
  LException& operator=(const LException& other);
  ~LException() override;

  SInt32 GetErrorCode() const { return fErrorCode; }
  // The message as a counted string.
  const unsigned char* GetErrorMessage() const { return fMessage; }
  // The message NUL-terminated in the object's own buffer; a 255-character message loses its
  // last character to the terminator.
  const char* what() const noexcept override;

 private:
  SInt32 fErrorCode;
  Str255 fMessage;
  mutable char fWhat[256];
};

// Throws an LException with the code and an empty message.
[[noreturn]] void RaiseError(SInt32 errorCode);

// Throws 'nilP' when the pointer is null; answers it otherwise.
template <typename T>
T* ThrowIfNil(T* p) {
  if (!p) RaiseError('nilP');
  return p;
}
