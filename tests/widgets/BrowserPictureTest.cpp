/*
 * Builds one panel-sized browser holding every row kind: a button heading, a popup heading nested
 * under it, plain and checked rows, a separator and a status row. It then sorts, selects a row,
 * opens an inline edit and draws. The window grab is saved only when the environment variable is
 * set. The checks confirm that the selected row's highlight differs from the pixels below it and
 * that the header strip pushes the browser down.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "BrowserFixture.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinQtBridge.h"
#include "widgets/TBrowserRows.h"
#include "widgets/TInlineEditText.h"
#include "widgets/TPopupHelper.h"
#include "support/TestPaths.h"

namespace {

// Draws a panel-sized browser with every row kind; set ORVANE_SCREENSHOT_DIR to keep it.
TEST(BrowserPicture, APanelWithEveryRowKind) {
  // Resources and the program data folder are prepared before any pane is created.
  OpenTestResources();
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  InitDataFolder();
  TestRoot root(280, 360);
  auto* browser = new TestBrowser(280, 360, "Picture", &root);
  root.CompleteCreation();
  // Variable heights are switched on so that each row's fOwnHeight of 20 is used.
  browser->SetVariableRowHeights(true);
  browser->AddColumn(new TColumnInfo('Name', LStr255("Object"), LStr255("Object"), 60, 300, 180,
                                     true, 0, false, true, true),
                     true);
  browser->AddColumn(new TColumnInfo('Chek', LStr255("Show"), LStr255("Show"), 50, 50, 50, false, 1,
                                     true, false, true),
                     true);
  browser->SetOutlineColumn('Name');
  auto* planets = new TGroupHeadingButton(LStr255("Planets"), 'Name', LStr255("Reset"));
  browser->AddItem(planets, nullptr);
  for (const char* n : {"Mercury", "Venus", "Mars"}) AddRow(*browser, n, planets)->fOwnHeight = 20;
  auto* moons = new TGroupHeadingPopup(LStr255("Moons"), 'Name', new TPopupHelper(131, true),
                                       LStr255("Options"));
  browser->AddItem(moons, planets);
  for (const char* n : {"Phobos", "Deimos"}) {
    TestRow* moon = AddRow(*browser, n, moons);
    moon->fOwnHeight = 20;
    moon->fChecked = std::string(n) == "Phobos";
  }
  browser->AddItem(new TSeparatorItem(10, 1), nullptr);
  browser->AddItem(new TStatusItem(LStr255("Status"), LStr255("12 objects shown"), 3), nullptr);
  AddRow(*browser, "Comet Halley")->fOwnHeight = 20;
  planets->SetExpanded(true);
  moons->SetExpanded(true);
  // Opening and closing an empty batch forces the recomputation that happens at the end of a
  // batch.
  browser->SetBatchUpdate(true);
  browser->SetBatchUpdate(false);
  browser->SortByColumn('Name');
  auto* venus = static_cast<TestRow*>(planets->GetChild(2));
  browser->SelectItem(venus);
  browser->EditCell(planets->GetChild(3), browser->FindColumn('Name'));
  ASSERT_NE(browser->GetEditField(), nullptr);
  root.DrawAll();
  // The buffer is copied before the grab, and the grab is the only image that includes the native
  // edit field.
  QImage shot = root.Buffer().copy();
  // The window as shown, with the native edit field over the cell.
  QWidget* widget = PlatformWidget(root.GetWindowHandle());
  ASSERT_NE(widget, nullptr);
  const QImage window = widget->grab().toImage();
  if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR"))
    window.save(QString(folder) + "/data-browser.png");
  // The header strip is above the rows; the selected row shows the highlight.
  QDRect venusRow;
  ASSERT_TRUE(browser->GetItemRect(venus, venusRow));
  // The sample point is 8 pixels into the selected row. The pixel compared against is 60 pixels
  // lower in the same buffer.
  QDPoint p(200, SInt16(venusRow.top + 8));
  browser->ConvertLocalToPort(p);
  EXPECT_NE(shot.pixel(p.h, p.v), shot.pixel(p.h, p.v + 60));
  // The 21-pixel header strip sits above the browser's frame.
  EXPECT_EQ(browser->GetFrameLocation().v, 21);
  browser->EndCellEdit();
}

}  // namespace
