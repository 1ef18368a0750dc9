/*
 * Provides the shared helpers for the data-browser tests: a process-wide log that test rows append
 * to, a scripted mouse, logging rows, a name comparator, a browser subclass, and builders for
 * presses, keys, columns and rows. TestBrowser answers every mouse-location query from its
 * ScriptedMouse, and each read also sets the platform's scripted button state, so tracking loops
 * run without a real pointer. TestRow records each notice, edit and its own deletion in RowLog.
 * Tests clear that log and then compare it against an expected sequence.
 */
#include "BrowserFixture.h"

#include <QImage>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinMessages.h"
#include "utilities/UThemeDrawing.h"

// The root window of the pane tests.
#include "framework/win32/panes/PaneFixture.cpp"

// The log is a function-local static, so every row in the test binary writes to the same list
// until a test clears it.
std::vector<std::string>& RowLog() {
  static std::vector<std::string> log;
  return log;
}

void ScriptedMouse::Start() {
  // An empty script counts as the button being up.
  const bool down = !steps.empty() && steps.front().down;
  PlatformScriptPointer({0, 0}, down ? MK_LBUTTON : 0);
}

QDPoint ScriptedMouse::Next() {
  Step s = steps.empty() ? Step{0, 0, false} : steps.front();
  // The last step is never popped. With steps {A, B}, the first read returns A and every later
  // read returns B. With no steps at all, each read returns (0,0) with the button up.
  if (steps.size() > 1) steps.pop_front();
  PlatformScriptPointer({0, 0}, s.down ? MK_LBUTTON : 0);
  return QDPoint(s.h, s.v);
}

TestRow::TestRow(const std::string& name, bool expands, bool owned)
    : TDataBrowserItem(owned), fName(name), fExpands(expands) {}

TestRow::~TestRow() {
  RowLog().push_back(fName + ":deleted");
}

SInt32 TestRow::GetCellData(FourCharCode column, LStr255& text, SInt16&, SInt32&, const QDRect&,
                            SInt16&) {
  if (column != 'Name') return kItemNotHandled;
  text = LStr255(fName.c_str());
  return 0;
}

SInt32 TestRow::SetCellData(FourCharCode, const LString& text) {
  // The edit is logged under the old name before the rename, so editing "alpha" to "beta" logs
  // "alpha:edit=beta" and later notices use "beta".
  RowLog().push_back(fName + ":edit=" + text.ToStdString());
  fName = text.ToStdString();
  return 0;
}

void TestRow::DrawCustomCell(FourCharCode column, bool, const QDRect& rect) {
  if (column != 'Chek') return;
  // This draws a 14-pixel box centred in the cell. A cell spanning 150..190 gives h = 170 and a
  // mark from 163 to 177.
  const SInt16 h = SInt16((rect.left + rect.right) / 2), v = SInt16((rect.top + rect.bottom) / 2);
  DrawUICheckMark(QDRect(SInt16(h - 7), SInt16(v - 7), SInt16(h + 7), SInt16(v + 7)),
                  fChecked ? 1 : 0);
}

void TestRow::OnNotice(SInt32 notice) {
  RowLog().push_back(fName + ":" + std::to_string(notice));
  // The notice is logged before the base class handles it, so its entry comes before anything that
  // handling causes.
  TDataBrowserItem::OnNotice(notice);
}

SInt32 NameComparator::CompareItems(const void* a, const void* b, SInt32, SInt32) const {
  ++fComparisons;
  const auto* x = static_cast<TestRow*>(ItemOf(a));
  const auto* y = static_cast<TestRow*>(ItemOf(b));
  const SInt32 c = x->fName < y->fName ? -1 : x->fName > y->fName ? 1 : 0;
  // Sort direction 1 negates the result to give descending order. Without a browser the order
  // stays ascending.
  return fBrowser && fBrowser->GetSortDirection() == 1 ? -c : c;
}

SInt32 NameComparator::CompareWithKey(const void* item, SInt32, const void* key) const {
  const auto* row = static_cast<TestRow*>(ItemOf(item));
  const std::string typed = static_cast<const LStr255*>(key)->ToStdString();
  // Only the first typed.size() characters of the name are compared. For typed "cx", row "c"
  // compares "c" with "cx" and gives -1, while row "d" gives 1.
  return row->fName.compare(0, typed.size(), typed) < 0   ? -1
         : row->fName.compare(0, typed.size(), typed) > 0 ? 1
                                                          : 0;
}

namespace {
SViewRecord BrowserView() {
  SViewRecord view;
  view.scrollUnitH = view.scrollUnitV = 1;
  return view;
}
}  // namespace

TestBrowser::TestBrowser(SInt16 width, SInt16 height, const char* name, LView* superView)
    : TDataBrowser(PaneRecord('Tdbr', 0, 0, width, height), BrowserView(), LStr255(name),
                   superView ? superView : GetDefaultView(), nullptr) {}

void TestBrowser::GetMouseLocation(QDPoint& point) {
  point = fMouse.Next();
}

void TestBrowser::UpdateImageSize(bool redrawHeader) {
  // Updates made during a batch are not counted, but the base update still runs.
  if (!fBatchUpdating) ++fImageUpdates;
  TDataBrowser::UpdateImageSize(redrawHeader);
}

void TestBrowser::SelectItemByKey(const void* key) {
  fKeysSelected.push_back(static_cast<const LStr255*>(key)->ToStdString());
  TDataBrowser::SelectItemByKey(key);
}

SMouseDownRecord Press(SInt16 h, SInt16 v, UInt16 modifiers) {
  SMouseDownRecord r;
  r.localPoint = QDPoint(h, v);
  r.portPoint = r.localPoint;
  r.event.what = kMouseDownEvent;
  r.event.modifiers = modifiers;
  return r;
}

SEventRecord Key(UInt8 c, UInt16 modifiers) {
  SEventRecord e;
  e.what = kKeyDownEvent;
  e.message = c;
  e.modifiers = modifiers;
  return e;
}

void AddStandardColumns(TDataBrowser& browser, bool header) {
  // The arguments are minimum 25, maximum 300 and width 150. The check column is 40 wide and
  // fixed.
  browser.AddColumn(new TColumnInfo('Name', LStr255("Name"), LStr255("Name"), 25, 300, 150, true, 0,
                                    false, false, true),
                    header);
  browser.AddColumn(new TColumnInfo('Chek', LStr255("On"), LStr255("Shown"), 40, 40, 40, false, 1,
                                    true, false, true),
                    header);
}

TestRow* AddRow(TDataBrowser& browser, const std::string& name, TDataBrowserItem* parent,
                bool expands) {
  auto* row = new TestRow(name, expands);
  browser.AddItem(row, parent);
  return row;
}

QRgb PixelAt(TestRoot& root, int x, int y) {
  // This reads the root's back buffer, not the window on screen.
  return root.Buffer().pixel(x, y);
}
