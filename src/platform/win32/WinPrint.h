// Printing: the print dialog and the print job calls of GDI, on the toolkit's printer. A
// printer's device context draws each page into a page image at kPrinterDotsPerInch, which
// EndPage hands to the printer; the page size in device units is the printable area at that
// resolution. Output goes to a printer of the system, or to a PDF file: the one the document
// information names, or the one chosen in the dialog.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr int kPrinterDotsPerInch = 150;

// Print dialog flags.
enum : DWORD {
  PD_ALLPAGES = 0x00000000,
  PD_SELECTION = 0x00000001,
  PD_PAGENUMS = 0x00000002,
  PD_NOSELECTION = 0x00000004,
  PD_NOPAGENUMS = 0x00000008,
  PD_COLLATE = 0x00000010,
  PD_PRINTTOFILE = 0x00000020,
  PD_PRINTSETUP = 0x00000040,
  PD_NOWARNING = 0x00000080,
  PD_RETURNDC = 0x00000100,
  PD_RETURNIC = 0x00000200,
  PD_RETURNDEFAULT = 0x00000400,
  PD_USEDEVMODECOPIES = 0x00040000,
  PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000,
  PD_DISABLEPRINTTOFILE = 0x00080000,
  PD_HIDEPRINTTOFILE = 0x00100000,
};

// Errors of the print dialog (CommDlgExtendedError).
enum : DWORD { PDERR_PRINTERNOTFOUND = 0x100B, PDERR_CREATEICFAILURE = 0x100A };

struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  void* lpfnPrintHook;
  void* lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};

struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;  // a file to print into (a PDF), or null
  LPCSTR lpszDatatype;
  DWORD fwType;
};

// Shows the print dialog, or with PD_RETURNDEFAULT takes the default printer (the PDF printer
// when the system has none). On success fills the page range, the flags (PD_PAGENUMS for a
// range), the copies (which the program prints itself) and, with PD_RETURNDC, a printer's
// context the caller deletes with DeleteDC. FALSE when cancelled (CommDlgExtendedError 0) or
// on an error.
BOOL PrintDlgA(PRINTDLGA* record);

// GetDeviceCaps of a printer's context also answers these.
enum : int {
  PHYSICALWIDTH = 110,
  PHYSICALHEIGHT = 111,
  PHYSICALOFFSETX = 112,
  PHYSICALOFFSETY = 113,
};

// The job: a positive job number from StartDocA, positive answers from the others; SP_ERROR
// (-1) on failure (a PDF printer without an output file, a refused page, no job).
enum : int { SP_ERROR = -1 };
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

// Tests stand in for the printer's driver: the hook runs inside StartDocA, StartPage and
// EndPage (named by call) as a driver does, and makes the call fail when it answers false.
typedef bool (*PlatformPrinterDriverHook)(const char* call);
void PlatformSetPrinterDriverHook(PlatformPrinterDriverHook hook);
