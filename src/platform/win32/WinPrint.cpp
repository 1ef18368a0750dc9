/*
 * Prints through Qt. PrintDlgA shows a QPrintDialog, or takes the default printer, and can wrap
 * the printer in a printer DC whose PrintJob the StartDocA, StartPage, EndPage, EndDoc and
 * AbortDoc calls drive. GDI draws each page into an RGB image the size of the printable area, and
 * EndPage paints that image onto the printer's page. An optional driver hook can refuse StartDoc,
 * StartPage and EndPage. Job numbers come from one counter shared by all printer DCs.
 */
#include "platform/win32/WinPrint.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "platform/win32/WinAnsiPath.h"
#include "platform/win32/WinCommonDialogs.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinGDIPrivate.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

using namespace gdi;

namespace {

PlatformPrinterDriverHook gDriverHook = nullptr;
int gNextJob = 1;

// With no hook installed every step passes.
bool Driver(const char* call) {
  return !gDriverHook || gDriverHook(call);
}

// A printer, its page image and the job running on it.
class PrintJob : public PrinterDevice {
 public:
  explicit PrintJob(std::unique_ptr<QPrinter> printer) : fPrinter(std::move(printer)) {
    fPrinter->setResolution(kPrinterDotsPerInch);
    fPrinter->setCopyCount(1);  // the program prints its copies itself
    fPaint = fPrinter->pageLayout().paintRectPixels(kPrinterDotsPerInch);
    fFull = fPrinter->pageLayout().fullRectPixels(kPrinterDotsPerInch);
  }
  ~PrintJob() override { Abort(); }

  int Caps(int index) const override {
    switch (index) {
      case TECHNOLOGY:
        return DT_RASPRINTER;
      case HORZRES:
        return fPaint.width();
      case VERTRES:
        return fPaint.height();
      case HORZSIZE:
        // Millimetres in integers: dots × 254 / (dpi × 10). At 300 dots per inch a 2400-dot width
        // gives 609600 / 3000 = 203.
        return fPaint.width() * 254 / (kPrinterDotsPerInch * 10);
      case VERTSIZE:
        return fPaint.height() * 254 / (kPrinterDotsPerInch * 10);
      case LOGPIXELSX:
      case LOGPIXELSY:
        return kPrinterDotsPerInch;
      case PHYSICALWIDTH:
        return fFull.width();
      case PHYSICALHEIGHT:
        return fFull.height();
      case PHYSICALOFFSETX:
        // The printable area's offset from the paper's edge, in dots.
        return fPaint.left() - fFull.left();
      case PHYSICALOFFSETY:
        return fPaint.top() - fFull.top();
      default:
        return -1;
    }
  }

  // Null outside a page, so GDI drawing between pages has no image to land in.
  QImage* Page() { return fInPage ? &fPage : nullptr; }

  int StartDoc(const DOCINFOA* info) {
    // A second StartDoc while a document runs fails.
    if (fPainter) return SP_ERROR;
    if (info && info->lpszDocName)
      fPrinter->setDocName(PlatformFromWindows1252(info->lpszDocName));
    // A non-empty output name sends the document to a PDF file at that native path.
    if (info && info->lpszOutput && *info->lpszOutput) {
      fPrinter->setOutputFormat(QPrinter::PdfFormat);
      fPrinter->setOutputFileName(QString::fromStdString(WinAnsiPath::ToNative(info->lpszOutput)));
    }
    // PDF output with no file name, as when no printer exists and none was given, cannot start.
    if (fPrinter->outputFormat() == QPrinter::PdfFormat && fPrinter->outputFileName().isEmpty())
      return SP_ERROR;
    if (!Driver("StartDoc")) return SP_ERROR;
    fPainter = std::make_unique<QPainter>();
    if (!fPainter->begin(fPrinter.get())) {
      fPainter.reset();
      return SP_ERROR;
    }
    fPages = 0;
    // Ids start at 1 and rise with each document started on any DC.
    return gNextJob++;
  }

  int StartPage() {
    if (!fPainter || fInPage || !Driver("StartPage")) return SP_ERROR;
    // The first page is the one begin() opened; later pages need newPage().
    if (fPages > 0 && !fPrinter->newPage()) return SP_ERROR;
    // The image is reused across pages while its size matches.
    if (fPage.size() != fPaint.size()) fPage = QImage(fPaint.size(), QImage::Format_RGB32);
    if (fPage.isNull()) return SP_ERROR;
    fPage.fill(Qt::white);
    fInPage = true;
    return 1;
  }

  int EndPage() {
    if (!fPainter || !fInPage) return SP_ERROR;
    // fInPage is cleared before the hook, so a refused EndPage still ends the page and its drawing
    // is dropped.
    fInPage = false;
    if (!Driver("EndPage")) return SP_ERROR;
    fPainter->drawImage(QPoint(0, 0), fPage);
    ++fPages;
    return 1;
  }

  int EndDoc() {
    if (!fPainter) return SP_ERROR;
    fInPage = false;
    const bool ok = fPainter->end();
    fPainter.reset();
    return ok ? 1 : SP_ERROR;
  }

  // Also run by the destructor, so a job still open when its DC goes away is discarded.
  int Abort() {
    if (!fPainter) return SP_ERROR;
    fInPage = false;
    fPrinter->abort();
    fPainter->end();
    fPainter.reset();
    return 1;
  }

  QPrinter& Printer() { return *fPrinter; }

 private:
  std::unique_ptr<QPrinter> fPrinter;
  std::unique_ptr<QPainter> fPainter;
  QImage fPage;
  QRect fPaint, fFull;
  bool fInPage = false;
  int fPages = 0;
};

// The cookie is the PrintJob set in MakePrinterDC.
QImage* PageOf(void* cookie) {
  return static_cast<PrintJob*>(cookie)->Page();
}

// The DC's shared pointer keeps the job alive as long as the DC, which keeps the raw cookie valid.
HDC MakePrinterDC(std::unique_ptr<QPrinter> printer) {
  auto job = std::make_shared<PrintJob>(std::move(printer));
  PlatformDCTarget target;
  target.image = PageOf;
  target.cookie = job.get();
  HDC dc = PlatformCreateImageDC(target, nullptr);
  AsDC(dc)->printer = job;
  return dc;
}

// DCs without a printer device, or with another kind, give null and so SP_ERROR.
PrintJob* JobOf(HDC dc) {
  DC* d = AsDC(dc);
  return d ? dynamic_cast<PrintJob*>(d->printer.get()) : nullptr;
}

std::unique_ptr<QPrinter> DefaultPrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // With no printers installed the output goes to PDF, whose file name must then come from
  // StartDocA.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) printer->setPrinterName(info.printerName());
  }
  return printer;
}

}  // namespace

BOOL PrintDlgA(PRINTDLGA* record) {
  // The error is reset so a plain FALSE from cancelling reads as no error.
  PlatformSetCommDlgError(0);
  if (!record) return FALSE;
  PlatformInitialize(0, nullptr);
  std::unique_ptr<QPrinter> printer = DefaultPrinter();
  if (!(record->Flags & PD_RETURNDEFAULT)) {
    QPrintDialog dialog(printer.get(), PlatformWidget(record->hwndOwner));
    QPrintDialog::PrintDialogOptions options = QPrintDialog::PrintToFile |
                                               QPrintDialog::PrintShowPageSize |
                                               QPrintDialog::PrintCollateCopies;
    if (!(record->Flags & PD_NOPAGENUMS)) options |= QPrintDialog::PrintPageRange;
    if (!(record->Flags & PD_NOSELECTION)) options |= QPrintDialog::PrintSelection;
    dialog.setOptions(options);
    // Limits are set only for a usable range, where the maximum is positive and not below the
    // minimum.
    if (record->nMaxPage >= record->nMinPage && record->nMaxPage > 0)
      dialog.setMinMax(record->nMinPage, record->nMaxPage);
    if (record->Flags & PD_PAGENUMS) {
      printer->setPrintRange(QPrinter::PageRange);
      printer->setFromTo(record->nFromPage, record->nToPage);
    }
    printer->setCopyCount(record->nCopies > 0 ? record->nCopies : 1);
    if (dialog.exec() != QDialog::Accepted) return FALSE;
    // Range flags are cleared first, then set only from what the dialog chose.
    record->Flags &= ~DWORD(PD_PAGENUMS | PD_SELECTION);
    if (printer->printRange() == QPrinter::PageRange) {
      record->Flags |= PD_PAGENUMS;
      record->nFromPage = static_cast<WORD>(printer->fromPage());
      record->nToPage = static_cast<WORD>(printer->toPage());
    } else if (printer->printRange() == QPrinter::Selection) {
      record->Flags |= PD_SELECTION;
    }
    record->nCopies = static_cast<WORD>(printer->copyCount());
  } else if (record->nCopies == 0) {
    record->nCopies = 1;
  }
  record->hDevMode = nullptr;
  record->hDevNames = nullptr;
  record->hDC = nullptr;
  // A DC is made only when asked for, and PD_RETURNIC gets a full printer DC too; otherwise the
  // printer is destroyed on return.
  if (record->Flags & (PD_RETURNDC | PD_RETURNIC)) record->hDC = MakePrinterDC(std::move(printer));
  return TRUE;
}

int StartDocA(HDC dc, const DOCINFOA* info) {
  PrintJob* job = JobOf(dc);
  return job ? job->StartDoc(info) : SP_ERROR;
}

int StartPage(HDC dc) {
  PrintJob* job = JobOf(dc);
  return job ? job->StartPage() : SP_ERROR;
}

int EndPage(HDC dc) {
  PrintJob* job = JobOf(dc);
  return job ? job->EndPage() : SP_ERROR;
}

int EndDoc(HDC dc) {
  PrintJob* job = JobOf(dc);
  return job ? job->EndDoc() : SP_ERROR;
}

int AbortDoc(HDC dc) {
  PrintJob* job = JobOf(dc);
  return job ? job->Abort() : SP_ERROR;
}

void PlatformSetPrinterDriverHook(PlatformPrinterDriverHook hook) {
  gDriverHook = hook;
}
