// Basic Windows types the program's code is written against. Handles are opaque pointers to
// records of the platform layer.
#pragma once

#include <cstdint>

// Fixed-width integers from cstdint give these types the same sizes on every host, while the
// pointer-sized types below follow the host's pointer width.
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef uint32_t UINT;
// BOOL is a 32-bit int, so any nonzero value is true and a comparison with TRUE matches only 1.
typedef int32_t BOOL;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
// WCHAR is a 16-bit unsigned integer and not wchar_t, so wide strings here are arrays of uint16_t.
typedef uint16_t WCHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD LCID;
typedef DWORD COLORREF;
typedef intptr_t LONG_PTR;
typedef uintptr_t UINT_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uint16_t ATOM;
typedef LONG HRESULT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque handle types: each is a distinct pointer type so they do not mix.
#define ORVANE_DECLARE_HANDLE(name) \
  struct name##__;                  \
  typedef struct name##__* name
// Each use declares an incomplete struct and a pointer to it, so passing an HDC where an HWND is
// expected fails to compile; HANDLE, HGDIOBJ and HGLOBAL stay void* and accept anything.
ORVANE_DECLARE_HANDLE(HWND);
ORVANE_DECLARE_HANDLE(HDC);
ORVANE_DECLARE_HANDLE(HINSTANCE);
ORVANE_DECLARE_HANDLE(HMENU);
ORVANE_DECLARE_HANDLE(HICON);
ORVANE_DECLARE_HANDLE(HCURSOR);
ORVANE_DECLARE_HANDLE(HBRUSH);
ORVANE_DECLARE_HANDLE(HPEN);
ORVANE_DECLARE_HANDLE(HFONT);
ORVANE_DECLARE_HANDLE(HBITMAP);
ORVANE_DECLARE_HANDLE(HRGN);
ORVANE_DECLARE_HANDLE(HPALETTE);
ORVANE_DECLARE_HANDLE(HACCEL);
ORVANE_DECLARE_HANDLE(HMONITOR);
ORVANE_DECLARE_HANDLE(HGLRC);
typedef void* HANDLE;
typedef void* HGDIOBJ;
typedef HINSTANCE HMODULE;
typedef void* HGLOBAL;

struct RECT {
  LONG left, top, right, bottom;
};
struct POINT {
  LONG x, y;
};
struct SIZE {
  LONG cx, cy;
};

// LOWORD keeps bits 0-15 and HIWORD bits 16-31, both unsigned: 0x00200010 gives 0x0010 and 0x0020,
// so signed coordinates need a cast to SHORT.
inline WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// Red sits in the low byte and blue in bits 16-23, so RGB(1, 2, 3) is 0x030201.
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}

// A file time: 100-nanosecond intervals since 1 January 1601 (UTC unless converted).
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// A calendar date and time of day; wDayOfWeek counts from 0 for Sunday.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

enum : DWORD { MAX_PATH = 260 };

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005)
#define E_INVALIDARG ((HRESULT)0x80070057)
// Only the sign is tested, so S_FALSE (1) counts as success and E_FAIL, negative as a 32-bit LONG,
// as failure.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
