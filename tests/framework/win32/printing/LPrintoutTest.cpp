// Printouts: the record, page positions and ranges, and whole jobs printed to PDF.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cfenv>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LString.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LPrintout.h"
#include "framework/win32/UProgramEntry.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UPaintingSuppressed.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinWindows.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

// One record per page drawn: the panel's across and down indices, appended by
// TestPageView::DrawContent into gPrinted in drawing order. SetUp clears gPrinted, and Printed()
// reads it.
struct SPrinted {
  SInt32 across, down;
};
std::vector<SPrinted> gPrinted;

// A view that fills its frame with a colour of the page it is printed on and names the page.
class TestPageView : public LView {
 public:
  explicit TestPageView(LStream* stream) : LView(stream) {}
  // The position is recorded before any drawing, so the order of pages can be checked without
  // reading the PDF. The tint is full red only in the first column and full blue only in the first
  // row, so each page of a 2 x 2 layout gets its own colour.
  void DrawContent(const SPanelSpec& panel) override {
    gPrinted.push_back({panel.horizIndex, panel.vertIndex});
    QDRect frame;
    GetLocalFrameRect(frame);
    QDColour tint;
    tint.Set(UInt16(panel.horizIndex == 1 ? 0xFFFF : 0xB000), 0xE000,
             UInt16(panel.vertIndex == 1 ? 0xFFFF : 0xA000));
    gGDI.SetForeColour(tint);
    gGDI.FillRect(FRect(frame));
    QDColour black;
    gGDI.SetForeColour(black);
    gGDI.SetFontName(LStr255("Arial"));
    gGDI.SetTextSize(60);
    LStr255 label("Across ");
    label += LStr255(panel.horizIndex);
    label += LStr255(", down ");
    label += LStr255(panel.vertIndex);
    gGDI.MoveTo(frame.left + 60, frame.top + 200);
    gGDI.DrawString(label);
  }
};

std::vector<std::string> gDriverCalls;
const char* gFailingCall = nullptr;
bool gChangeRounding = false;
bool gSuppressedWhilePrinting = true;
// Printer driver hook: it logs every call name in order. gSuppressedWhilePrinting goes false if
// any call arrives while painting is not suppressed. It answers failure only for the call whose
// name matches gFailingCall; the names are compared as text, not as pointers.
bool Driver(const char* call) {
  gDriverCalls.push_back(call);
  if (!gPaintingSuppressed) gSuppressedWhilePrinting = false;
  // FE_UPWARD stays set after the call returns. The floating-point test expects the printout to
  // bring it back to nearest rounding.
  if (gChangeRounding) std::fesetround(FE_UPWARD);  // as a careless driver would
  return !(gFailingCall && std::string(call) == gFailingCall);
}

class Printing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The offscreen Qt platform is chosen only when no Qt application exists yet, and it must be
    // set before PlatformInitialize starts one.
    if (!QCoreApplication::instance()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformInitialize(0, nullptr);
    SaveStartupFpuControl();
    RegisterClass<LPrintout>(kPrintoutClassID);
    RegisterClass<TestPageView>('tpgv');
    // The resource file is opened once for the whole suite. A result of -1 marks failure, which
    // SetUp reports through ASSERT_NE on every test.
    sResources = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" +
                                   kProgramResourceFileName);
  }
  static void TearDownTestSuite() { CloseResFile(sResources); }
  void SetUp() override {
    ASSERT_NE(sResources, -1) << ResFileErrorText();
    gPrinted.clear();
    gDriverCalls.clear();
    gFailingCall = nullptr;
    gChangeRounding = false;
    // The hook is installed for each test and removed in TearDown, so no driver call outside a
    // test is logged.
    PlatformSetPrinterDriverHook(Driver);
    fRecord = {};
    fRecord.lStructSize = sizeof fRecord;
    // PD_RETURNDEFAULT with PD_RETURNDC makes PrintDlgA return the default printer and a device
    // context without showing a dialog. TearDown deletes that context.
    fRecord.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlgA(&fRecord));
    ASSERT_NE(fRecord.hDC, nullptr);
    fPDF = OrvaneTest::MakeTempDir() + "/printout.pdf";
    fInfo = {};
    fInfo.cbSize = sizeof fInfo;
    fInfo.lpszDocName = "Printout test";
    // lpszOutput points into fPDF's buffer. fPDF must not change until printing ends, or the
    // driver would write to freed memory.
    fInfo.lpszOutput = fPDF.c_str();
  }
  void TearDown() override {
    PlatformSetPrinterDriverHook(nullptr);
    DeleteDC(fRecord.hDC);
  }
  // Prints the layout with the record as the dialog left it; answers the pages printed.
  int PrintWith(DWORD flags, WORD from, WORD to, WORD copies) {
    fRecord.Flags = flags;
    fRecord.nFromPage = from;
    fRecord.nToPage = to;
    fRecord.nCopies = copies;
    // Creating from layout 9100 makes this printout and the record's DC current until it is
    // deleted. Print reads the flags, range and copies from fRecord as set just above.
    LPrintout* printout = CreatePrintout(9100, &fRecord, &fInfo, 0);
    EXPECT_EQ(GetCurrentPrintout(), printout);
    EXPECT_EQ(GetCurrentPrinterDC(), fRecord.hDC);
    printout->Print();
    delete printout;
    EXPECT_EQ(GetCurrentPrintout(), nullptr);
    return PagesInPDF();
  }
  int PagesInPDF() const {
    const std::string pdf = OrvaneTest::ReadFile(fPDF);
    int pages = 0;
    // "/Type /Page" is a prefix of "/Type /Pages", so matches whose 12 characters spell "/Type
    // /Pages" are skipped. For example, one "/Type /Pages" and three "/Type /Page" entries count
    // as 3.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
      if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
  }

  static SInt16 sResources;
  PRINTDLGA fRecord;
  DOCINFOA fInfo;
  std::string fPDF;
};
SInt16 Printing::sResources = -1;

// The records are turned into pairs so EXPECT_EQ can compare them with Pages literals.
std::vector<std::pair<SInt32, SInt32>> Printed() {
  std::vector<std::pair<SInt32, SInt32>> out;
  for (const SPrinted& p : gPrinted) out.emplace_back(p.across, p.down);
  return out;
}
using Pages = std::vector<std::pair<SInt32, SInt32>>;

TEST(PrintoutRecord, IsReadLittleEndian) {
  const UInt8 bytes[14] = {0x2C, 0x01, 0x90, 0x01, 1, 0, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0x80};
  LHandleStream stream;
  stream.WriteBuffer(bytes, sizeof bytes);
  // The stream is rewound before construction because the constructor reads the record from the
  // current position.
  stream.Seek(0, kStreamFromStart);
  LPrintout printout(&stream);
  EXPECT_EQ(printout.GetPaneSize().width, 300);
  EXPECT_EQ(printout.GetPaneSize().height, 400);
  EXPECT_EQ(printout.GetUserData(), 0x01020304);
  EXPECT_TRUE(printout.HasAttribute(kPrintoutColumnsFirst));
  EXPECT_TRUE(printout.IsShown());
  EXPECT_EQ(printout.GetEnabledState(), kTriStateOff);
}

TEST_F(Printing, PageRangesAndPositions) {
  LPrintout* printout = CreatePrintout(9100, &fRecord, &fInfo, 0);
  // The printout's pane takes the printer DC's resolution in pixels.
  EXPECT_EQ(printout->GetPaneSize().width, GetDeviceCaps(fRecord.hDC, HORZRES));
  EXPECT_EQ(printout->GetPaneSize().height, GetDeviceCaps(fRecord.hDC, VERTRES));
  struct Case {
    DWORD flags;
    WORD from, to;
    SInt32 first, last;
  } const cases[] = {
      {PD_PAGENUMS, 3, 99, 3, 4},  // lowered to the 2 x 2 pages
      {0, 3, 3, 1, 4},             // without a range every page
      {PD_PAGENUMS, 0, 0, 1, 1},   // raised to at least 1
      {PD_PAGENUMS, 9, 7, 4, 4},   // the first lowered to the last
  };
  // GetPageRange reads fRecord through the pointer given at creation, so each case only needs to
  // edit the record. For example, 3 to 99 becomes 3 to 4, since the layout has 4 pages.
  for (const Case& c : cases) {
    fRecord.Flags = c.flags;
    fRecord.nFromPage = c.from;
    fRecord.nToPage = c.to;
    fRecord.nCopies = 2;
    SPagePosition first, last;
    SInt32 copies = 0;
    printout->GetPageRange(first, last, copies);
    EXPECT_EQ(first.pageNumber, c.first) << c.from << "-" << c.to;
    EXPECT_EQ(last.pageNumber, c.last) << c.from << "-" << c.to;
    EXPECT_EQ(copies, 2);
  }
  EXPECT_EQ(printout->GetPagesAcross(), 2);
  EXPECT_EQ(printout->GetPagesDown(), 2);
  SPagePosition third;
  printout->PagePosition(3, third);
  EXPECT_EQ(third.horizIndex, 1);  // across each row first: page 3 starts the second row
  EXPECT_EQ(third.vertIndex, 2);
  delete printout;

  // Numbered down each column first: page 3 is the first page of the second column.
  const UInt8 bytes[14] = {100, 0, 100, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0x80};
  LHandleStream stream;
  stream.WriteBuffer(bytes, sizeof bytes);
  stream.Seek(0, kStreamFromStart);
  LPrintout columns(&stream);
  SPaneRecord pane;
  pane.width = 50;
  pane.height = 50;
  pane.visible = true;
  SViewRecord view;
  view.imageWidth = 100;
  view.imageHeight = 100;
  new LView(pane, view, &columns);  // two pages each way; the printout owns it
  // The pages are counted after the view is added and before any position is asked for.
  columns.CountPages();
  columns.PagePosition(3, third);
  EXPECT_EQ(third.horizIndex, 2);
  EXPECT_EQ(third.vertIndex, 1);
  columns.PagePosition(2, third);
  EXPECT_EQ(third.horizIndex, 1);
  EXPECT_EQ(third.vertIndex, 2);
}

TEST_F(Printing, TwoByTwoPrintoutPrintsTheRangeInOrderToPDF) {
  // In across-first order pages 2, 3 and 4 are (2,1), (1,2) and (2,2). The hook sees one StartDoc
  // and one StartPage/EndPage pair per page.
  EXPECT_EQ(PrintWith(PD_PAGENUMS, 2, 4, 1), 3);
  EXPECT_EQ(Printed(), (Pages{{2, 1}, {1, 2}, {2, 2}}));
  EXPECT_EQ(gDriverCalls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage",
                                                    "StartPage", "EndPage", "StartPage",
                                                    "EndPage"}));
  // Setting this environment variable keeps a copy of the PDF for inspection.
  if (const char* keep = std::getenv("ORVANE_PRINTOUT_PDF"))
    OrvaneTest::WriteFile(keep, OrvaneTest::ReadFile(fPDF));
}

TEST_F(Printing, CopiesRepeatTheWholeRange) {
  // The range 3 to 99 is clamped to pages 3 and 4. With two copies the whole range repeats, so the
  // PDF has 4 pages. With flags 0 every page prints once.
  EXPECT_EQ(PrintWith(PD_PAGENUMS, 3, 99, 2), 4);
  EXPECT_EQ(Printed(), (Pages{{1, 2}, {2, 2}, {1, 2}, {2, 2}}));
  gPrinted.clear();
  EXPECT_EQ(PrintWith(0, 0, 0, 1), 4);
  EXPECT_EQ(Printed(), (Pages{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
}

TEST_F(Printing, DriverChangesToTheFloatingPointEnvironmentAreUndone) {
  gChangeRounding = true;
  gSuppressedWhilePrinting = true;
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  EXPECT_EQ(PrintWith(PD_PAGENUMS, 1, 1, 1), 1);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  EXPECT_TRUE(gSuppressedWhilePrinting);
  EXPECT_EQ(gPaintingSuppressed, 0);
}

TEST_F(Printing, FailuresEndTheJobQuietly) {
  // A page the driver refuses ends the pages and copies; the document is still closed.
  gFailingCall = "StartPage";
  // The first StartPage fails, so nothing is drawn and no driver call follows it.
  EXPECT_LE(PrintWith(0, 0, 0, 2), 1);  // the PDF of a job without pages holds one blank page
  EXPECT_TRUE(gPrinted.empty());
  EXPECT_EQ(gDriverCalls, (std::vector<std::string>{"StartDoc", "StartPage"}));
  EXPECT_EQ(gPaintingSuppressed, 0);

  gDriverCalls.clear();
  // Here EndPage fails after the first page is drawn, which ends the job there: one page, one
  // copy.
  gFailingCall = "EndPage";
  PrintWith(0, 0, 0, 2);
  EXPECT_EQ(Printed(), (Pages{{1, 1}}));

  // A document that cannot start prints nothing.
  gPrinted.clear();
  gFailingCall = "StartDoc";
  LPrintout* printout = CreatePrintout(9100, &fRecord, &fInfo, 0);
  // A refused StartDoc is handled without an exception and draws nothing.
  EXPECT_NO_THROW(printout->Print());
  EXPECT_TRUE(gPrinted.empty());
  delete printout;
  // Building from layout 9199 throws LException.
  EXPECT_THROW(CreatePrintout(9199, &fRecord, &fInfo, 0), LException);
}

}  // namespace
