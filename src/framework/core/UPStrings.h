// Functions on bare counted storage (a length byte, then the characters, as resources and
// streams hold them) and on NUL-terminated strings; the compare functions a counted string
// can carry; the 'TrAn' translation tables.
#pragma once

#include <cstddef>

#include "platform/quicktime/MacTypes.h"

// new[] copy including the length byte; null gives an empty counted string.
unsigned char* CopyPStringToNew(const unsigned char* counted);
// new[] NUL-terminated copy of the characters; null gives "".
char* PStringToNewCString(const unsigned char* counted);
// A block from TTavroOS::Allocate (free with std::free) holding exactly the characters,
// without length byte; null input (or no memory) gives a null block and size 0.
void CopyPStringToNewBlock(const unsigned char* counted, void*& block, SInt32& size);
// Copies into storage of destinationSize bytes in all, cutting and fixing the length byte.
void CopyPStringLimited(const unsigned char* source, unsigned char* destination,
                        SInt32 destinationSize);
// Appends the characters to counted storage of bufferSize bytes in all, cut to fit.
void AppendPStringToBuffer(unsigned char* buffer, const unsigned char* counted, SInt32 bufferSize);
// The four characters after the length byte, the first most significant; characters beyond
// a shorter text count as 0.
FourCharCode PStringToFourCharCode(const unsigned char* counted);
void FourCharCodeToPString(FourCharCode code, unsigned char* storage);
void IntToPString(SInt32 value, unsigned char* storage);
// Length of a NUL-terminated string, at most 255; 0 for null.
UInt8 CStringLength255(const char* text);
// Every CR (13) becomes LF (10).
void ConvertCRToLF(void* bytes, SInt32 count);

// Compare functions: negative, 0 or positive.
// Unsigned bytes over the common length, then the shorter first.
SInt16 CompareStringBytes(const void* a, const void* b, SInt32 lengthA, SInt32 lengthB);
// Both texts upper-cased in the Windows locale, then compared as bytes.
SInt16 CompareStringsIgnoreCase(const void* a, const void* b, SInt32 lengthA, SInt32 lengthB);
// The system locale's collation.
SInt16 CompareStringsLocale(const void* a, const void* b, SInt32 lengthA, SInt32 lengthB);
// Runs of digits compare by value ("FILE9" before "FILE10"); other characters by code.
SInt16 CompareNaturalOrder(const void* a, const void* b, SInt32 lengthA, SInt32 lengthB);

// Decodes %XX escapes in place (all eight bits of each byte) and answers the new length.
size_t PercentDecodeCString(char* text);
// The same on a counted run of bytes, which may hold NULs.
size_t PercentDecodeBytes(unsigned char* bytes, size_t length);
// '0'-'9' give 0-9, letters of either case 10 upwards ('Z' 35), anything else 0.
SInt16 HexDigitValue(char c);

// The two byte translation tables: 129 turns the resource file's and older data files'
// character set into the run-time one, 128 the reverse. Each is the identity until loaded.
void LoadTranslationTables();
void TranslateBufferWithTable129(void* bytes, SInt32 count);
