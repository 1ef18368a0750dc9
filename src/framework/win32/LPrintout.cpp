/*
 * Implements a view that draws onto a printer's device context rather than a window, cut into a
 * grid of pages across and down. Print asks GetPageRange for the range and copies from the print
 * dialog record. PrintJob opens the document, and PrintPages loops over copies and pages, framing
 * each page with StartPage and EndPage and drawing it through PrintPanel. PreparePrintingPort
 * makes the printing port once and saves its first clip bounds, which the destructor puts back.
 * Two file-level statics feed GetCurrentPrintout and GetCurrentPrinterDC.
 */
#include "framework/win32/LPrintout.h"

#include <algorithm>
#include <cstring>

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/UProgramEntry.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UPaintingSuppressed.h"
#include "platform/quicktime/QTRegions.h"
#include "platform/win32/WinGDI.h"

namespace {

// Set by every constructor; the destructor clears it only if it still points at the printout being
// destroyed.
LPrintout* sCurrentPrintout = nullptr;
// Set by CreatePrintout and cleared by the destruction of any printout.
HDC sCurrentPrinterDC = nullptr;

// Nothing a printout draws is clipped by its port.
const Rect kOpenPortBounds{-10000, -10000, 10000, 10000};

// Reads 2 or 4 bytes with p[0] as the lowest byte; 2-byte values are sign-extended through SInt16.
SInt32 LittleEndian(const UInt8* p, int bytes) {
  UInt32 v = 0;
  // Works from the highest byte down, so for bytes FE FF the result is 0xFFFE, which returns as
  // -2.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return bytes == 2 ? SInt32(SInt16(v)) : SInt32(v);
}

}  // namespace

LPrintout::LPrintout() {
  fVisible = kTriStateOn;
  fActive = kTriStateOn;
  fEnabled = kTriStateOn;
  sCurrentPrintout = this;
}

// Delegates first, so the defaults and the current-printout registration are in place before the
// record overrides them.
LPrintout::LPrintout(LStream* stream) : LPrintout() {
  UInt8 record[14] = {};
  stream->ReadOrThrow(record, sizeof record);
  fWidth = static_cast<SInt16>(LittleEndian(record, 2));
  fHeight = static_cast<SInt16>(LittleEndian(record + 2, 2));
  // Any nonzero byte counts as on.
  fActive = record[4] ? kTriStateOn : kTriStateOff;
  fEnabled = record[5] ? kTriStateOn : kTriStateOff;
  fUserCon = LittleEndian(record + 6, 4);
  fAttributes = static_cast<UInt32>(LittleEndian(record + 10, 4));
  // The printout becomes the default view, where LRadioGroup's stream constructor looks up panes
  // by id.
  SetDefaultView(this);
}

LPrintout::~LPrintout() {
  if (fPrintingPort) {
    GrafPtr saved = nullptr;
    ::GetPort(&saved);
    ::SetPort(fPrintingPort);
    // Puts back the clip bounds that the first PreparePrintingPort saved; fPortSaved is set only
    // there.
    if (fPortSaved) ClipRect(&fSavedPortBounds);
    ::SetPort(saved == fPrintingPort ? nullptr : saved);
    // Neither the current port nor the facade may be left pointing at the printing port, which is
    // disposed below; if it was current it becomes null.
    if (gGDI.GetPort() == fPrintingPort) gGDI.SetPort(nullptr);
  }
  if (fPrintRecord) gGDI.ForgetDC(fPrintRecord->hDC);
  ResetDrawingFocus(this);
  // Subpanes go before the ports they could draw into are disposed.
  DeleteAllSubpanes();
  if (fPrintingPort) PlatformDisposePort(fPrintingPort);
  if (fOtherPort) DisposeGWorld(fOtherPort);
  // A later printout that registered itself stays current.
  if (sCurrentPrintout == this) sCurrentPrintout = nullptr;
  sCurrentPrinterDC = nullptr;
}

// With no record or no DC, the frame and image become 0 by 0.
void LPrintout::AttachPrintRecord(PRINTDLGA* record) {
  fPrintRecord = record;
  HDC dc = record ? record->hDC : nullptr;
  const SInt16 width = static_cast<SInt16>(dc ? GetDeviceCaps(dc, HORZRES) : 0);
  const SInt16 height = static_cast<SInt16>(dc ? GetDeviceCaps(dc, VERTRES) : 0);
  ResizeTo(width, height, false);
  ResizeImageTo(width, height, false);
  PlaceAt(0, 0, false);
  UpdateRevealed();
}

HDC LPrintout::GetDrawingContext() {
  return fPrintRecord ? fPrintRecord->hDC : nullptr;
}

HWND LPrintout::GetWindowHandle() {
  return fPrintRecord ? fPrintRecord->hwndOwner : nullptr;
}

// Returns the printing port once one exists. Before that, it lazily makes a 1 by 1 32-bit GWorld
// that lives until destruction.
GrafPtr LPrintout::GetPort() {
  if (fPrintingPort) return fPrintingPort;
  if (!fOtherPort) {
    const Rect bounds{0, 0, 1, 1};
    QTNewGWorld(&fOtherPort, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0);
  }
  return fOtherPort;
}

void LPrintout::ApplyDefaultBackground() {
  gGDI.SetForeColour(fForeground);
  gGDI.SetBackColour(fBackground);
}

void LPrintout::SetWindowColours(const QDColour& foreground, const QDColour& background) {
  fForeground = foreground;
  fBackground = background;
}

void LPrintout::GetWindowColours(QDColour& foreground, QDColour& background) {
  foreground = fForeground;
  background = fBackground;
}

// Each subpane starts from 1 by 1, and the largest counts win: subpanes reporting 2 by 1 and 1 by
// 3 give 2 across and 3 down.
void LPrintout::CountPanels(SInt32& across, SInt32& down) {
  across = down = 1;
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) {
    SInt32 h = 1, v = 1;
    pane->CountPanels(h, v);
    across = std::max(across, h);
    down = std::max(down, v);
  }
  // Stored for PagePosition and GetPageRange.
  fPagesAcross = across;
  fPagesDown = down;
}

void LPrintout::PrintPanel(const SPanelSpec& panel, RgnHandle region) {
  // If drawing cannot be prepared, nothing prints on this page, subpanes included.
  if (!PrepareDrawing(this)) return;
  try {
    QDRect frame;
    GetLocalFrameRect(frame);
    // The printout's own content is drawn only when the draw attachments allow it.
    if (RunAttachments(kAttachDraw, &frame)) DrawContent(panel);
  } catch (...) {
    // A failure to draw the printout's own content leaves its subpanes printing.
  }
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane)) pane->PrintPanel(panel, region);
}

// GetPort may create the fallback GWorld, so this fails only when no port can be had.
bool LPrintout::EstablishPort() {
  GrafPtr port = GetPort();
  gGDI.SetDC(GetWindowHandle(), GetDrawingContext());
  gGDI.SetPort(port);
  return port != nullptr;
}

void LPrintout::Print() {
  SPagePosition first, last;
  SInt32 copies = 1;
  GetPageRange(first, last, copies);
  PrintJob(first, last, copies);
}

void LPrintout::PrintJob(const SPagePosition& first, const SPagePosition& last, SInt32 copies) {
  // Painting stays suppressed for the whole job and is cleared after it.
  gPaintingSuppressed = 1;
  HDC dc = GetDrawingContext();
  // A missing DC or a StartDocA result of 0 or less skips the pages, but the cleanup below still
  // runs.
  if (dc && StartDocA(dc, fDocInfo) > 0) {
    // The FPU control word is restored after each printer-driver call.
    RestoreFpuControlWord();
    PrintPages(first, last, copies);
    EndDoc(dc);
  }
  RestoreFpuControlWord();
  gPaintingSuppressed = 0;
}

// Example with 3 across and 2 down, page 4: row order gives horizontal 3%3+1=1 and vertical
// 3/3+1=2; column order gives horizontal 3/2+1=2 and vertical 3%2+1=2.
void LPrintout::PagePosition(SInt32 n, SPagePosition& position) {
  position.pageNumber = n;
  if (HasAttribute(kPrintoutColumnsFirst)) {
    position.horizIndex = (n - 1) / fPagesDown + 1;
    position.vertIndex = (n - 1) % fPagesDown + 1;
  } else {
    position.horizIndex = (n - 1) % fPagesAcross + 1;
    position.vertIndex = (n - 1) / fPagesAcross + 1;
  }
}

void LPrintout::GetPageRange(SPagePosition& first, SPagePosition& last, SInt32& copies) {
  // Refreshes the grid counts that the clamp and PagePosition below rely on.
  CountPages();
  SInt32 from = 1, to = 32767;
  copies = 1;
  // Without PD_PAGENUMS, every page prints; the copy count is taken whenever a record is attached.
  if (fPrintRecord) {
    if (fPrintRecord->Flags & PD_PAGENUMS) {
      from = std::max<SInt32>(fPrintRecord->nFromPage, 1);
      to = std::max<SInt32>(fPrintRecord->nToPage, 1);
    }
    copies = fPrintRecord->nCopies;
  }
  // Example: in a 2 by 2 grid, a request for pages 3 to 9 becomes 3 to 4; a request for 7 to 9
  // becomes 4 to 4.
  to = std::min(to, fPagesAcross * fPagesDown);
  from = std::min(from, to);
  PagePosition(from, first);
  PagePosition(to, last);
}

void LPrintout::PreparePrintingPort() {
  HDC dc = GetDrawingContext();
  if (!fPrintingPort) {
    // The Rect order is top, left, bottom, right, so VERTRES is the bottom and HORZRES the right
    // edge. The port is made once and reused for every copy.
    const Rect portRect{0, 0, SInt16(GetDeviceCaps(dc, VERTRES)), SInt16(GetDeviceCaps(dc, HORZRES))};
    fPrintingPort = PlatformCreatePortForDC(dc, portRect);
  }
  GrafPtr saved = nullptr;
  ::GetPort(&saved);
  ::SetPort(fPrintingPort);
  // Only the first call saves the clip, so later calls do not overwrite the original with the
  // opened clip.
  if (!fPortSaved) {
    RgnHandle clip = NewRgn();
    GetClip(clip);
    GetRegionBounds(clip, &fSavedPortBounds);
    DisposeRgn(clip);
    fPortSaved = 1;
  }
  ClipRect(&kOpenPortBounds);
  ::SetPort(saved);
  // The facade is pointed at the printer's DC and the printing port.
  gGDI.SetDC(GetWindowHandle(), dc);
  gGDI.SetPort(fPrintingPort);
}

void LPrintout::PrintPages(const SPagePosition& first, const SPagePosition& last, SInt32 copies) {
  HDC dc = GetDrawingContext();
  for (SInt32 copy = 0; copy < copies; ++copy) {
    // Each copy starts from a prepared port and no drawing focus.
    PreparePrintingPort();
    ResetDrawingFocus(nullptr);
    bool stopped = false;
    try {
      SPagePosition page = first;
      // The page position advances through PagePosition, so its indexes follow the same numbering
      // order as the range.
      for (SInt32 n = first.pageNumber; n <= last.pageNumber; ++n) {
        // A negative StartPage or EndPage result raises 'asrt'.
        const int started = StartPage(dc);
        RestoreFpuControlWord();
        if (started < 0) RaiseError('asrt');
        ::SetPort(fPrintingPort);
        // Each page starts with the printing port current and its clip opened again, whatever the
        // previous page left behind.
        ClipRect(&kOpenPortBounds);
        PrintPanel(SPanelSpec{page.horizIndex, page.vertIndex}, nullptr);
        const int ended = EndPage(dc);
        RestoreFpuControlWord();
        if (ended < 0) RaiseError('asrt');
        PagePosition(n + 1, page);
      }
    } catch (const LException&) {
      // An LException ends this copy and all later copies.
      stopped = true;
    }
    // The focus is reset even after a failure, before the decision to stop.
    ResetDrawingFocus(nullptr);
    if (stopped) break;
  }
}

LPrintout* CreatePrintout(SInt16 layoutID, PRINTDLGA* record, DOCINFOA* info, UInt32 jobFlags) {
  // Cleared so that the printout's stream constructor sets it afresh.
  SetDefaultView(nullptr);
  SStreamObject built = LoadObjectResourceChecked(kLayoutType, layoutID);
  if (!built) RaiseError('nilP');
  auto* printout = dynamic_cast<LPrintout*>(built.AsPane());
  // An object that is not a printout is destroyed before the error is raised.
  if (!printout) {
    built.Destroy();
    RaiseError('asrt');
  }
  try {
    printout->CompleteCreation();
  } catch (...) {
    delete printout;
    throw;
  }
  // The record is attached only after the creation pass succeeds.
  printout->AttachPrintRecord(record);
  printout->SetDocInfo(info);
  printout->SetJobFlags(jobFlags);
  sCurrentPrinterDC = record ? record->hDC : nullptr;
  return printout;
}

LPrintout* GetCurrentPrintout() {
  return sCurrentPrintout;
}

HDC GetCurrentPrinterDC() {
  return sCurrentPrinterDC;
}
