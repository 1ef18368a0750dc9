// A view drawn onto printer pages instead of a window. Its subpanes are drawn once per page; a
// printout larger than a page is cut into a grid of pages across and down, and the print
// dialog's page range and copies decide what is printed.
#pragma once

#include "framework/win32/LView.h"
#include "graphics/QDColour.h"
#include "platform/win32/WinPrint.h"

class LStream;

inline constexpr FourCharCode kPrintoutClassID = 'prnt';

// Attribute bit: pages are numbered down each column first (otherwise across each row).
inline constexpr UInt32 kPrintoutColumnsFirst = 0x80000000;

// A page's horizontal and vertical index (from 1) and its number.
struct SPagePosition {
  SInt32 horizIndex = 1;
  SInt32 vertIndex = 1;
  SInt32 pageNumber = 1;
};

class LPrintout : public LView {
 public:
  LPrintout();
  // The printout record, 14 bytes read little-endian: width, height (16-bit), active, enabled
  // (bytes), user constant and attributes (32-bit).
  explicit LPrintout(LStream* stream);
  ~LPrintout() override;

  // Frame and image take the printer's HORZRES by VERTRES pixels; the printout sits at 0, 0.
  void AttachPrintRecord(PRINTDLGA* record);
  PRINTDLGA* GetPrintRecord() const { return fPrintRecord; }
  void SetDocInfo(DOCINFOA* info) { fDocInfo = info; }
  void SetJobFlags(UInt32 flags) { fJobFlags = flags; }
  UInt32 GetJobFlags() const { return fJobFlags; }
  bool HasAttribute(UInt32 attribute) const { return (fAttributes & attribute) != 0; }
  SInt32 GetPagesAcross() const { return fPagesAcross; }
  SInt32 GetPagesDown() const { return fPagesDown; }

  // View operations the printout changes.
  HDC GetDrawingContext() override;
  HWND GetWindowHandle() override;
  GrafPtr GetPort() override;
  GrafPtr GetDrawingPort() override { return GetPort(); }
  void ApplyDefaultBackground() override;
  void SetWindowColours(const QDColour& foreground, const QDColour& background) override;
  void GetWindowColours(QDColour& foreground, QDColour& background) override;
  // The largest counts the subpanes report, at least 1 each; both are stored.
  void CountPanels(SInt32& across, SInt32& down) override;
  // Prepares drawing, draws its own content for the page, then lets every subpane paint it.
  void PrintPanel(const SPanelSpec& panel, RgnHandle region) override;
  // The printing port becomes the facade's port and the printout its own focus.
  bool EstablishPort() override;

  void CountPages() {
    SInt32 across, down;
    CountPanels(across, down);
  }

  // Own operations, in slot order.
  virtual void Print();
  virtual void PrintJob(const SPagePosition& first, const SPagePosition& last, SInt32 copies);
  virtual void PagePosition(SInt32 pageNumber, SPagePosition& position);
  virtual void GetPageRange(SPagePosition& first, SPagePosition& last, SInt32& copies);
  virtual void PrintPages(const SPagePosition& first, const SPagePosition& last, SInt32 copies);

 private:
  void PreparePrintingPort();

  PRINTDLGA* fPrintRecord = nullptr;
  DOCINFOA* fDocInfo = nullptr;
  UInt32 fJobFlags = 0;
  GrafPtr fPrintingPort = nullptr;
  UInt8 fPortSaved = 0;
  Rect fSavedPortBounds = {0, 0, 0, 0};
  UInt32 fAttributes = 0;
  GWorldPtr fOtherPort = nullptr;
  SInt32 fPagesAcross = 1;
  SInt32 fPagesDown = 1;
  QDColour fForeground;
  QDColour fBackground = kWhiteQDColour;
};

// The printout built from the layout: its second creation pass run, the print record attached,
// the document information and job flags stored, the record's context made the current
// printer's. A missing layout raises 'nilP'; one that is no printout, or fails its creation
// pass, is deleted and the error passed on.
LPrintout* CreatePrintout(SInt16 layoutID, PRINTDLGA* record, DOCINFOA* info, UInt32 jobFlags);

// The printout alive now, and the printer's context of the last CreatePrintout; null after the
// printout is destroyed.
LPrintout* GetCurrentPrintout();
HDC GetCurrentPrinterDC();
