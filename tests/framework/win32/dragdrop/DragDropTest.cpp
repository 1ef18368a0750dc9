// Drag and drop: the drag's data object and source, a window's drop target with its drop
// areas (drags from other programs stood in for by the toolkit's drag events), and window
// placement by position code.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "framework/win32/LDragTask.h"
#include "framework/win32/LDropArea.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/TTavroDataObject.h"
#include "framework/win32/TWin32DragDrop.h"
#include "framework/win32/UWindowUtilities.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinDropFiles.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "support/TestPaths.h"

namespace {

// The reference edition's sky window: a resizable document frame.
constexpr SInt16 kDocumentWindowLayout = 1063;

// Until SetDragData stores a kind and its bytes, the drag format answers E_UNEXPECTED. Afterwards
// GetDragData copies at most the caller's length and writes back the count copied: length 3 gives
// "Sir" and stays 3, length 16 gives all of "Sirius" and becomes 6. Any other kind answers
// kWrongDragKindErr.
TEST(DragData, KindsFormatsAndCopies) {
  TTavroDataObject data;
  FORMATETC format = TavroDragFormat();
  STGMEDIUM medium{};
  EXPECT_EQ(data.QueryGetData(&format), E_UNEXPECTED);
  EXPECT_EQ(data.GetData(&format, &medium), E_UNEXPECTED);
  ASSERT_TRUE(data.SetDragData('STAR', "Sirius", 6));
  EXPECT_EQ(data.QueryGetData(&format), S_OK);

  char buffer[16] = {};
  SInt32 length = 3;
  EXPECT_EQ(data.GetDragData('STAR', buffer, length), 0);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(std::string(buffer, 3), "Sir");
  length = 16;
  EXPECT_EQ(data.GetDragData('STAR', buffer, length), 0);
  EXPECT_EQ(length, 6);
  EXPECT_EQ(data.GetDragData('PLAN', buffer, length), kWrongDragKindErr);

  // pUnkForRelease is null, so under the OLE rules the caller owns the global block; it is
  // unlocked and then freed with ReleaseStgMedium before the next query.
  ASSERT_EQ(data.GetData(&format, &medium), S_OK);
  EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
  EXPECT_EQ(medium.pUnkForRelease, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(medium.hGlobal)), 6), "Sirius");
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);

  // Only the drag format, exactly.
  for (auto change :
       {+[](FORMATETC& f) { f.cfFormat = CF_TEXT; }, +[](FORMATETC& f) { f.lindex = 0; },
        +[](FORMATETC& f) { f.tymed = TYMED_HGLOBAL | 4; },
        +[](FORMATETC& f) { f.dwAspect = 4; }}) {
    // Each lambda changes one field of an otherwise exact drag FORMATETC: the clipboard format,
    // the index, the medium bits or the aspect. Any single change is enough for both QueryGetData
    // and GetData to answer DV_E_FORMATETC.
    FORMATETC other = TavroDragFormat();
    change(other);
    EXPECT_EQ(data.QueryGetData(&other), DV_E_FORMATETC);
    EXPECT_EQ(data.GetData(&other, &medium), DV_E_FORMATETC);
  }
  // A 4-byte block is smaller than the 6 stored bytes, so GetDataHere refuses with
  // STG_E_MEDIUMFULL; the test still owns that block and frees it.
  STGMEDIUM small{TYMED_HGLOBAL, GlobalAlloc(GMEM_MOVEABLE, 4), nullptr};
  EXPECT_EQ(data.GetDataHere(&format, &small), STG_E_MEDIUMFULL);
  ReleaseStgMedium(&small);

  FORMATETC canonical{};
  EXPECT_EQ(data.GetCanonicalFormatEtc(&format, &canonical), DATA_S_SAMEFORMATETC);
  EXPECT_EQ(canonical.cfFormat, kTavroDragFormat);
  // object starts non-null so the test can see that a refused QueryInterface clears it to nullptr,
  // as COM requires.
  void* object = &data;
  EXPECT_EQ(data.QueryInterface(IID_IDropTarget, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(data.QueryInterface(IID_IDataObject, &object), S_OK);
  EXPECT_EQ(object, static_cast<IDataObject*>(&data));
  EXPECT_EQ(data.GetReferenceCount(), 1);
  IEnumFORMATETC* formats = nullptr;
  EXPECT_EQ(data.EnumFormatEtc(DATADIR_GET, &formats), E_NOTIMPL);
  EXPECT_EQ(data.DUnadvise(1), OLE_E_ADVISENOTSUPPORTED);
}

// LDragTask keeps the owner value it was given and answers the OLE drag loop. Escape cancels. A
// held left or right button keeps the drag going with S_OK. A key state with neither button, here
// Shift alone, drops. GiveFeedback leaves the cursor to the system defaults.
TEST(DragSource, AnswersTheDragLoop) {
  LDragTask task(42);
  EXPECT_EQ(task.GetOwnerValue(), 42);
  ASSERT_NE(task.GetDataObject(), nullptr);
  EXPECT_EQ(task.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
  EXPECT_EQ(task.QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
  EXPECT_EQ(task.QueryContinueDrag(FALSE, MK_RBUTTON), S_OK);
  EXPECT_EQ(task.QueryContinueDrag(FALSE, MK_SHIFT), DRAGDROP_S_DROP);
  EXPECT_EQ(task.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

// r starts at left 10, top 20. Each case places it on a screen of the given height and width, and
// only the corner may move. Worked numbers: a left of 312 is (1024 - 400) / 2, and a top of 220 is
// (740 - 300) / 2. The codes 0x380A and 0 leave r where it is.
TEST(WindowPlacement, PositionCodesOnAGivenScreen) {
  const QDRect r(10, 20, 410, 320);  // 400 x 300
  struct Case {
    UInt16 code;
    SInt16 screenHeight, screenWidth;
    // A reference is enough because every case points at r, which lives until the end of the test.
    const QDRect& rect;
    SInt16 top, left;
  } const cases[] = {
      {0x280A, 740, 1024, r, 220, 312}, {0x680A, 740, 1024, r, 220, 312},
      {0xA80A, 740, 1024, r, 220, 312}, {0x300A, 740, 1024, r, 96, 312},
      {0x700A, 740, 1024, r, 96, 312},  {0xB00A, 740, 1024, r, 96, 312},
      {0x380A, 740, 1024, r, 20, 10},   {0, 740, 1024, r, 20, 10},
      {0x300A, 200, 1024, r, 40, 312},  // never above 40
  };
  for (const Case& c : cases) {
    const QDRect placed = PositionWindowRectOnScreen(c.rect, c.code, c.screenHeight, c.screenWidth);
    EXPECT_EQ(placed.top, c.top) << std::hex << c.code;
    EXPECT_EQ(placed.left, c.left) << std::hex << c.code;
    EXPECT_EQ(placed.Width(), 400);
    EXPECT_EQ(placed.Height(), 300);
  }
  // This rect is 300 wide and 2000 high, far taller than the 740 screen, and its top still comes
  // out at 40, the same floor as the 200-high screen case.
  const QDRect tall(0, 0, 300, 2000);
  EXPECT_EQ(PositionWindowRectOnScreen(tall, 0x280A, 740, 1024).top, 40);
}

// An area that takes dropped files or the program's own drags of one kind, and remembers what
// it received; it can be told to fail.
class TestArea : public LDragAndDrop {
 public:
  TestArea(LView* pane) : LDragAndDrop(nullptr, pane) {}
  // The area accepts a file list in the standard CF_HDROP global form or the program's own drag
  // format. Plain text offers neither, which is why the plain-text test sees every move refused.
  bool AcceptsItem(IDataObject* data, SInt32) override {
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC own = TavroDragFormat();
    return data->QueryGetData(&files) == S_OK || data->QueryGetData(&own) == S_OK;
  }
  // Both failures are thrown before any data is read. A value of 1 throws a standard exception and
  // 2 throws an LException with code 'bad!'.
  void ReceiveItem(IDataObject* data, SInt32, FourCharCode, QDPoint) override {
    if (failWith == 1) throw std::runtime_error("not an LException");
    if (failWith == 2) throw LException('bad!');
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // A file list is tried first. The index 0xFFFFFFFF makes DragQueryFileA return the number of
    // files, and each path is then copied into a 256-byte buffer.
    if (data->GetData(&files, &medium) == S_OK) {
      HDROP drop = reinterpret_cast<HDROP>(medium.hGlobal);
      char path[256];
      for (UINT i = 0; i < DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
        DragQueryFileA(drop, i, path, sizeof path);
        received.push_back(path);
      }
      ReleaseStgMedium(&medium);
      return;
    }
    // Otherwise the data is read as the program's own drag of kind 'OBJ ', up to 64 bytes. The
    // string keeps only the length written back, so "Betelgeuse" arrives as its 10 bytes without a
    // terminator.
    char bytes[64] = {};
    SInt32 length = sizeof bytes;
    if (static_cast<TTavroDataObject*>(data)->GetDragData('OBJ ', bytes, length) == 0)
      received.emplace_back(bytes, size_t(length));
  }
  std::vector<std::string> received;
  // 0 receives normally; ReceiveItem explains 1 and 2.
  int failWith = 0;
};

// Each test gets a new regular window holding two overlapping views with one area on each. The
// platform, data folder, resources and window classes are set up once for the whole suite.
class Drops : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PlatformInitialize(0, nullptr);
    SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
    OpenProgramResourceFile();
    RegisterFrameWindowClasses(nullptr);
    RegisterWindowClasses();
  }
  // The window is shown before the areas are made. fWidget is the toolkit widget behind the window
  // handle, and DragFromOutside sends its events there.
  void SetUp() override {
    fWindow = new LWindow(kDocumentWindowLayout, kWindowRegular | kWindowEnabledAtCreation, &fApp);
    fFirst = MakeView(20, 20, 200, 150);
    // The first view spans x 20–220 and y 20–170, the second x 120–320 and y 80–230. So (150, 100)
    // lies in both, (40, 40) only in the first and (500, 300) in neither.
    fSecond = MakeView(120, 80, 200, 150);  // overlaps the first below and to the right
    fWindow->ShowPane();
    fFirstArea = new TestArea(fFirst);
    fSecondArea = new TestArea(fSecond);
    fWidget = PlatformWidget(fWindow->GetWindowHandle());
    ASSERT_NE(fWidget, nullptr);
  }
  // The areas are deleted first, while the views they were made for still exist under the window.
  void TearDown() override {
    delete fFirstArea;
    delete fSecondArea;
    delete fWindow;
  }
  LView* MakeView(SInt32 left, SInt32 top, SInt16 width, SInt16 height) {
    SPaneRecord pane;
    pane.width = width;
    pane.height = height;
    pane.left = left;
    pane.top = top;
    pane.visible = true;
    pane.enabled = true;
    auto* view = new LView(pane, SViewRecord(), fWindow);
    view->CompleteCreation();  // takes the window's states
    return view;
  }
  // Sends the toolkit's drag events of another program's drag to the window at the client
  // points; answers whether the drop was taken.
  bool DragFromOutside(QMimeData* mime, const std::vector<QPoint>& moves, QPoint drop) {
    // The enter event offers copy or move at the first point. Each move then records whether the
    // window took it as a copy, and the drop counts as taken only if the drop event is accepted
    // with the copy action. The events do not own the mime data.
    QDragEnterEvent enter(moves.front(), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(fWidget, &enter);
    fMoveAccepted.clear();
    for (const QPoint& p : moves) {
      QDragMoveEvent move(p, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(fWidget, &move);
      fMoveAccepted.push_back(move.isAccepted() && move.dropAction() == Qt::CopyAction);
    }
    QDropEvent event(drop, Qt::CopyAction | Qt::MoveAction, mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fWidget, &event);
    return event.isAccepted() && event.dropAction() == Qt::CopyAction;
  }
  // Reads the drop target registered for the window handle, cast to the framework type so the last
  // drop result can be read.
  TWin32DragDrop* Target() {
    return static_cast<TWin32DragDrop*>(PlatformDropTargetOf(fWindow->GetWindowHandle()));
  }
  // The paths become local-file URLs. fMimes keeps each QMimeData alive past the events that point
  // at it and deletes it when the fixture ends.
  QMimeData* Files(const std::vector<std::string>& paths) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    mime->setUrls(urls);
    fMimes.emplace_back(mime);
    return mime;
  }

  TXApplication fApp;
  LWindow* fWindow = nullptr;
  LView* fFirst = nullptr;
  LView* fSecond = nullptr;
  TestArea* fFirstArea = nullptr;
  TestArea* fSecondArea = nullptr;
  QWidget* fWidget = nullptr;
  // Holds one entry per move of the latest DragFromOutside and is cleared when the next one
  // starts.
  std::vector<bool> fMoveAccepted;
  std::vector<std::unique_ptr<QMimeData>> fMimes;
};

TEST_F(Drops, DroppedFilesReachTheLaterOfTwoOverlappingAreas) {
  ASSERT_NE(Target(), nullptr);  // made when the first area asked for drops
  const std::vector<std::string> paths = {"/tmp/m31.png", "/tmp/orion nebula.jpg"};
  // Over the first alone, outside both, then where both are, and dropped there.
  EXPECT_TRUE(DragFromOutside(Files(paths), {{40, 40}, {500, 300}, {150, 100}}, {150, 100}));
  // By the point table in SetUp, the three moves give true, false, true. At the shared point the
  // second area, made after the first, takes the whole file list and the first area gets nothing.
  EXPECT_EQ(fMoveAccepted, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(fSecondArea->received, paths);
  EXPECT_TRUE(fFirstArea->received.empty());
  EXPECT_EQ(Target()->GetLastDropResult(), 0);
  EXPECT_FALSE(GetWindowLongPtrA(fWindow->GetWindowHandle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

  // Where only the first is.
  EXPECT_TRUE(DragFromOutside(Files({"/tmp/one.fits"}), {{40, 40}}, {40, 40}));
  EXPECT_EQ(fFirstArea->received, (std::vector<std::string>{"/tmp/one.fits"}));
}

// Text offers no format that an area accepts, so its one move is refused. Files dropped at (500,
// 300), outside both views, are refused with kNoDropAreaErr, and no current drop area is left
// behind.
TEST_F(Drops, PlainTextOrAPlaceWithoutAreaIsRefused) {
  auto* text = new QMimeData;
  text->setText("just words");
  fMimes.emplace_back(text);
  EXPECT_FALSE(DragFromOutside(text, {{40, 40}}, {40, 40}));
  EXPECT_EQ(fMoveAccepted, (std::vector<bool>{false}));
  EXPECT_FALSE(GetWindowLongPtrA(fWindow->GetWindowHandle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

  EXPECT_FALSE(DragFromOutside(Files({"/tmp/x.png"}), {{40, 40}, {500, 300}}, {500, 300}));
  EXPECT_EQ(Target()->GetLastDropResult(), kNoDropAreaErr);
  EXPECT_TRUE(fFirstArea->received.empty());
  EXPECT_EQ(gCurrentDropArea, nullptr);
}

// Both kinds of failure end the drag as not taken. A standard exception leaves some nonzero
// result, while an LException's code becomes the result as a number.
TEST_F(Drops, AFailedDropReportsFailure) {
  fFirstArea->failWith = 1;  // an exception that is no LException
  EXPECT_FALSE(DragFromOutside(Files({"/tmp/x.png"}), {{40, 40}}, {40, 40}));
  EXPECT_NE(Target()->GetLastDropResult(), 0);
  fFirstArea->failWith = 2;
  EXPECT_FALSE(DragFromOutside(Files({"/tmp/x.png"}), {{40, 40}}, {40, 40}));
  EXPECT_EQ(Target()->GetLastDropResult(), SInt32('bad!'));
}

// The pointer is scripted at the screen position of client point (150, 100) with no button held,
// so the drag loop's no-button rule drops at once over both views. The second area, taking the
// 'OBJ ' kind, receives the 10 bytes.
TEST_F(Drops, ADragInsideTheProgramDropsWhereThePointerIsWhenNoButtonIsHeld) {
  POINT over{150, 100};
  ClientToScreen(fWindow->GetWindowHandle(), &over);
  PlatformScriptPointer(over, 0);
  LDragTask task(0);
  EXPECT_TRUE(task.GetDataObject()->StartDrag(&task, 'OBJ ', "Betelgeuse", 10));
  PlatformEndPointerScript();
  EXPECT_EQ(fSecondArea->received, (std::vector<std::string>{"Betelgeuse"}));
  EXPECT_EQ(gCurrentDropArea, nullptr);
  EXPECT_EQ(task.GetDataObject()->GetReferenceCount(), 0);  // every reference given back
}

// Deleting an area takes exactly one entry off gDropAreaList. With the second area gone, the
// shared point falls to the first. fSecondArea is set to nullptr so that TearDown's delete does
// nothing.
TEST_F(Drops, DestroyedAreasLeaveTheList) {
  const SInt32 before = gDropAreaList->GetCount();
  delete fSecondArea;
  fSecondArea = nullptr;
  EXPECT_EQ(gDropAreaList->GetCount(), before - 1);
  EXPECT_TRUE(DragFromOutside(Files({"/tmp/x.png"}), {{150, 100}}, {150, 100}));
  EXPECT_EQ(fFirstArea->received.size(), 1u);
}

}  // namespace

namespace {

// The title must match in full: "Star Chart" does not find "Star Chart 3". The client rect's
// corner equals the client origin in screen coordinates, and the outer window rect contains it.
TEST_F(Drops, FrameworkWindowsAreFoundByTitle) {
  HWND handle = fWindow->GetWindowHandle();
  SetWindowTextA(handle, "Star Chart 3");
  EXPECT_EQ(FindFrameworkWindow(LStr255("Star Chart 3")), handle);
  EXPECT_TRUE(IsFrameworkWindowOpen(LStr255("Star Chart 3")));
  EXPECT_EQ(FindFrameworkWindow(LStr255("Star Chart")), nullptr);
  EXPECT_FALSE(IsFrameworkWindowOpen(LStr255("Nothing")));
  POINT origin{0, 0};
  ClientToScreen(handle, &origin);
  const QDRect client = GetClientScreenRect(handle);
  EXPECT_EQ(client.left, origin.x);
  EXPECT_EQ(client.top, origin.y);
  const QDRect outer = GetWindowScreenRect(handle);
  EXPECT_TRUE(outer.ContainsRect(client));
}

}  // namespace
