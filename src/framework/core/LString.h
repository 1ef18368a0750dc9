// Counted strings: a length byte followed by at most 255 single-byte (Windows-1252)
// characters. LString works on counted storage that a derived class provides; LStr255 is the
// concrete string with 256 bytes of its own. Positions are 1-based; position 0 is the length
// byte. Results that would not fit are cut at the limit without report.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"

class LStr255;

class LString {
 public:
  // Negative when A sorts before B, 0 when equal, positive when after.
  typedef SInt16 (*CompareFunc)(const void* charsA, const void* charsB, SInt32 lengthA,
                                SInt32 lengthB);

  virtual ~LString() = 0;

  // Access
  UInt8 GetLength() const { return fStorage[0]; }
  UInt16 GetMaxLength() const { return static_cast<UInt16>(fCapacity - 1); }
  // Address of the byte at an index; CharAt(0) is the counted storage itself.
  unsigned char* CharAt(UInt16 index) { return fStorage + index; }
  const unsigned char* CharAt(UInt16 index) const { return fStorage + index; }
  unsigned char* GetCharsPtr() { return fStorage + 1; }
  const unsigned char* GetCharsPtr() const { return fStorage + 1; }
  // Copies the text and a NUL into buffer (length + 1 bytes); null gives null.
  char* ToCString(char* buffer) const;
  // Copies characters first to last inclusive and a NUL; null gives null.
  char* CopyRangeToCString(SInt32 first, SInt32 last, char* buffer) const;
  std::string ToStdString() const;
  LStr255 Mid(SInt32 position, SInt32 count) const;
  LString& Self() { return *this; }

  // Assignment
  LString& AssignBytes(const void* bytes, SInt32 length);
  LString& AssignPString(const unsigned char* counted);
  LString& AssignCString(const char* text);
  LString& AssignChar(char c);
  LString& AssignSubstring(const LString& other, SInt32 position, SInt32 count);
  LString& AssignNumber(SInt32 value);
  // kind 0 writes the exponent form ("%.<decimals>e"), any other kind the fixed form.
  LString& AssignReal(double value, char kind, SInt16 decimals);
  LString& AssignYesNo(bool flag);
  LString& AssignFourCharCode(FourCharCode code);
  // count UTF-16 units converted to the ANSI code page.
  LString& AssignWideChars(const UInt16* units, SInt32 count);

  LString& operator=(const LString& other);
  LString& operator=(const unsigned char* counted) { return AssignPString(counted); }
  LString& operator=(const char* text) { return AssignCString(text); }
  LString& operator=(char c) { return AssignChar(c); }
  LString& operator=(SInt32 value) { return AssignNumber(value); }
  LString& operator=(SInt16 value) { return AssignNumber(value); }
  LString& operator=(UInt16 value) { return AssignNumber(value); }

  // Appending
  LString& AppendChar(char c);
  LString& AppendBytes(const void* bytes, SInt32 length);
  LString& AppendCString(const char* text);
  LString& AppendString(const LString& other);
  LString& AppendNumber(SInt32 value);
  LString& AppendCRLF();

  LString& operator+=(char c) { return AppendChar(c); }
  LString& operator+=(const LString& other) { return AppendString(other); }
  LString& operator+=(const unsigned char* counted);
  LString& operator+=(SInt32 value) { return AppendNumber(value); }
  LString& operator+=(SInt16 value) { return AppendNumber(value); }

  // Editing
  void Erase(SInt32 position, SInt32 count);
  void InsertBytes(const void* bytes, SInt32 count, SInt32 position);
  void Replace(SInt32 position, SInt32 count, const void* bytes, SInt32 length);
  void ReplaceWithString(SInt32 position, SInt32 count, const LString& other);
  void ReplaceWithPString(SInt32 position, SInt32 count, const unsigned char* counted);
  void ReplaceWithChar(SInt32 position, SInt32 count, char c);
  // Both counted strings.
  void ReplaceAll(const unsigned char* pattern, const unsigned char* replacement);
  void ReplaceCharWithCString(char c, const char* text);
  void ReplaceCharWithPString(char c, const unsigned char* counted);
  // Replaces the first "@n" by the text; false when there is none.
  bool ReplacePlaceholder(SInt32 n, const LString& text);
  bool ReplacePlaceholder(SInt32 n, const char* text);
  bool ReplacePlaceholder(SInt32 n, const unsigned char* counted);
  void ReplacePathSeparatorsWithDash();
  void UrlEscape(bool escapePercent);
  void UrlEscapeReserved();
  void UrlUnescape();
  void StripChar(char c);
  void TrimTrailingSpaces();
  void TrimLeadingSpaces();
  void TrimTrailingWhitespace();
  void TrimTrailingNuls();
  void CollapseSpaces();
  void JoinCapitalizedWords();
  void UpperCase();  // Windows locale
  void UpperCaseAscii();
  void LowerCaseAscii();

  // Comparing and searching, all through the compare function
  void SetCompareFunc(CompareFunc function) { fCompare = function; }
  SInt16 CompareTo(const LString& other) const;
  bool EqualsYes() const;
  bool StartsWithBytes(const void* bytes, SInt32 n) const;
  bool StartsWithString(const LString& other) const;
  bool EndsWithBytes(const void* bytes, SInt32 n) const;
  bool EndsWithString(const LString& other) const;
  SInt32 FindBytes(const void* bytes, SInt32 n, SInt32 from = 1) const;
  SInt32 FindCString(const char* text, SInt32 from = 1) const;
  SInt32 FindString(const LString& other, SInt32 from = 1) const;
  SInt32 FindPString(const unsigned char* counted, SInt32 from = 1) const;
  SInt32 FindChar(char c, UInt8 from = 1) const;
  SInt32 FindBytesBackward(const void* bytes, SInt32 n, SInt32 from = 255) const;
  SInt32 FindCharBackward(char c, SInt32 from = 255) const;
  SInt32 FindStringBackward(const LString& other, UInt8 from = 255) const;
  // Where this string's whole text occurs in an outside buffer, searching from from.
  SInt32 FindInBuffer(const void* buffer, SInt32 bufferLength, SInt32 from = 1) const;
  SInt32 FindInString(const LString& other, UInt8 from = 1) const;

  // Numbers and keys
  SInt32 ToInteger() const;
  double ToDouble() const;
  bool IsAllDigits() const;
  UInt32 Hash() const;

  // Translation through the 'TrAn' tables
  void TranslateWithTable128();
  void TranslateWithTable129();

  // Resources
  void LoadFromResource(SInt16 listID, SInt16 index);
  void LoadFromStringList(SInt16 listID, SInt16 index);
  void LoadFromStringResource(SInt16 id);

 protected:
  LString(UInt16 capacity, unsigned char* storage);
  LString(const LString&) = delete;

  // Own characters [position, position + n) compared with bytes of the same length.
  bool RangeEquals(SInt32 position, const void* bytes, SInt32 n) const;

  unsigned char* fStorage;
  CompareFunc fCompare;
  UInt16 fCapacity;
};

class LStr255 : public LString {
 public:
  LStr255();
  LStr255(const LStr255& other);
  LStr255(const LString& other);
  LStr255(char c);
  LStr255(unsigned char c);
  LStr255(const void* bytes, uchar length);
  LStr255(const char* text);
  LStr255(const unsigned char* counted);
  LStr255(SInt16 value);
  LStr255(SInt32 value);
  LStr255(UInt16 value);
  LStr255(double value, char kind, SInt16 decimals);
  // A bare literal such as 'xDOC' is an int and picks the decimal constructor: pass a
  // FourCharCode.
  LStr255(FourCharCode code);
  // Entry index of string list listID (index 0: the single-string resource listID).
  LStr255(SInt16 listID, SInt16 index);
  ~LStr255() override;

  using LString::operator=;
  // Assigns the text, then copies all 256 bytes of storage; the compare function stays.
  LStr255& operator=(const LStr255& other);
  LStr255& operator=(const char* text);
  LStr255& operator=(const unsigned char* counted);
  LStr255& operator=(SInt32 value);

  using LString::operator+=;
  LStr255& operator+=(char c);

 private:
  unsigned char fText[256];
};

bool operator==(const LString& a, const LString& b);
bool operator!=(const LString& a, const LString& b);
LStr255 ConcatenateStrings(const LString& a, const LString& b);
LStr255 operator+(const LString& a, const LString& b);

// Process-wide texts compared with received commands and file names.
extern const LStr255 kStrAll;             // "All"
extern const LStr255 kStrKillAllButThis;  // "KillAllButThis"
extern const LStr255 kStrPngSuffix;       // ".png"

#include "framework/core/UPStrings.h"
