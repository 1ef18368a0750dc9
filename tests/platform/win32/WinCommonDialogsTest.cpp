#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/quicktime/QTAlerts.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinCommonDialogs.h"
#include "platform/win32/WinWindows.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

const char kFilters[] = "Orvane Files (*.qxf)\0*.qxf\0Pictures\0*.png;*.jpg\0All Files\0*.*\0";

struct Dialogs : ::testing::Test {
  void TearDown() override { PlatformSetFileDialogHandler(nullptr); }

  // Answers every dialog with `answer` and keeps what it was asked.
  void Answer(PlatformFileDialogAnswer answer) {
    PlatformSetFileDialogHandler([this, answer](const PlatformFileDialogRequest& r) {
      asked.push_back(r);
      return answer;
    });
  }

  OPENFILENAMEA Record(DWORD flags, const char* defExt = "txt") {
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = kOpenFileNameSize;
    ofn.lpstrFilter = kFilters;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrDefExt = defExt;
    ofn.Flags = flags;
    return ofn;
  }

  std::vector<PlatformFileDialogRequest> asked;
  char file[260] = "";
  char title[255] = "";
};

TEST_F(Dialogs, OpenRecordBecomesRequestAndChoiceFillsBuffers) {
  Answer({true, "/sky/deep/m31.qxf", 0});
  std::strcpy(file, "start.qxf");
  OPENFILENAMEA ofn = Record(OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  ofn.lpstrInitialDir = "/sky";
  ofn.lpstrTitle = "Open a View";
  ofn.nFilterIndex = 2;
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  ASSERT_EQ(asked.size(), 1u);
  const PlatformFileDialogRequest& r = asked[0];
  EXPECT_EQ(r.kind, PlatformFileDialogKind::kOpen);
  EXPECT_EQ(r.title, "Open a View");
  EXPECT_EQ(r.initialFolder, "/sky");
  EXPECT_EQ(r.initialName, "start.qxf");
  ASSERT_EQ(r.filters.size(), 3u);
  EXPECT_EQ(r.filters[1].description, "Pictures");
  EXPECT_EQ(r.filters[1].patterns, "*.png;*.jpg");
  EXPECT_EQ(r.filterIndex, 2);
  EXPECT_TRUE(r.mustExist);
  EXPECT_FALSE(r.overwritePrompt);
  EXPECT_STREQ(file, "/sky/deep/m31.qxf");
  EXPECT_STREQ(title, "m31.qxf");
  EXPECT_EQ(ofn.nFileOffset, 10);
  EXPECT_EQ(ofn.nFileExtension, 14);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(Dialogs, NameWithoutExtensionGetsTheFiltersOrTheDefault) {
  struct Case {
    DWORD filterIndex;
    const char* defExt;
    const char* chosen;
    const char* expected;
  } cases[] = {
      {1, "txt", "/d/mysky", "/d/mysky.qxf"},  // the filter's single extension
      {2, "txt", "/d/pic", "/d/pic.png"},      // the first of several
      {3, "txt", "/d/notes", "/d/notes.txt"},  // "*.*": the default extension
      {1, nullptr, "/d/mysky", "/d/mysky"},    // no default: nothing added
      {1, "txt", "/d/a.b/plain", "/d/a.b/plain.qxf"},
      {1, "txt", "/d/kept.dat", "/d/kept.dat"},
  };
  for (const Case& c : cases) {
    Answer({true, c.chosen, 0});
    OPENFILENAMEA ofn = Record(OFN_EXPLORER | OFN_OVERWRITEPROMPT, c.defExt);
    ofn.nFilterIndex = c.filterIndex;
    ASSERT_TRUE(GetSaveFileNameA(&ofn)) << c.chosen;
    EXPECT_STREQ(file, c.expected);
    EXPECT_TRUE(asked.back().overwritePrompt);
    EXPECT_EQ(asked.back().kind, PlatformFileDialogKind::kSave);
  }
}

TEST_F(Dialogs, CancelAndTooLongPathAnswerFalse) {
  Answer({false, "", 0});
  OPENFILENAMEA ofn = Record(OFN_EXPLORER);
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(asked.back().title, "");  // no title: the dialog's own

  Answer({true, "/" + std::string(300, 'a') + ".qxf", 0});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

TEST_F(Dialogs, FolderBrowserItemListsAndVirtualFolders) {
  Answer({true, "/home/sky/", 0});
  char display[MAX_PATH] = "";
  BROWSEINFOA info = {};
  info.lpszTitle = "Pick a Directory";
  info.pszDisplayName = display;
  LPITEMIDLIST list = SHBrowseForFolderA(&info);
  ASSERT_TRUE(list);
  EXPECT_EQ(asked.back().kind, PlatformFileDialogKind::kFolder);
  EXPECT_EQ(asked.back().title, "Pick a Directory");
  EXPECT_STREQ(display, "sky");
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetPathFromIDListA(list, path));
  EXPECT_STREQ(path, "/home/sky");
  IMalloc* allocator = nullptr;
  ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
  allocator->Free(list);
  allocator->Release();

  Answer({true, "", 0});  // a folder without a file-system path
  list = SHBrowseForFolderA(&info);
  ASSERT_TRUE(list);
  EXPECT_FALSE(SHGetPathFromIDListA(list, path));
  EXPECT_STREQ(path, "");
  allocator->Free(list);

  Answer({false, "", 0});
  EXPECT_EQ(SHBrowseForFolderA(&info), nullptr);
}

// Runs `act` on the first modal widget once it is up.
void WhenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start(20);
}

TEST_F(Dialogs, ToolkitSaveDialogShowsTheSettingsAndAddsTheExtension) {
  PlatformInitialize(0, nullptr);
  const std::string dir = OrvaneTest::MakeTempDir("dlg");
  QStringList filters;
  QString shownDir, shownTitle;
  bool wasSave = false;
  WhenModal([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(d);
    filters = d->nameFilters();
    shownDir = d->directory().absolutePath();
    shownTitle = d->windowTitle();
    wasSave = d->acceptMode() == QFileDialog::AcceptSave;
    d->selectFile("mysky");
    QMetaObject::invokeMethod(d, "accept");
  });
  OPENFILENAMEA ofn = Record(OFN_EXPLORER | OFN_OVERWRITEPROMPT);
  ofn.lpstrInitialDir = dir.c_str();
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_TRUE(wasSave);
  EXPECT_EQ(shownTitle, "Save As");
  EXPECT_EQ(shownDir.toStdString(), dir);
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(filters[0], "Orvane Files (*.qxf)");
  EXPECT_EQ(filters[1], "Pictures (*.png *.jpg)");
  EXPECT_EQ(std::string(file), dir + "/mysky.qxf");
  EXPECT_STREQ(title, "mysky.qxf");
}

TEST_F(Dialogs, ToolkitAlertAnswersTheItemOfTheButton) {
  PlatformInitialize(0, nullptr);
  const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  ASSERT_GT(ref, 0);
  QString text;
  WhenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_TRUE(box);
    text = box->text();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "Don't Save") b->click();
  });
  ParamText(reinterpret_cast<ConstStr255Param>("\x04Save"),
            reinterpret_cast<ConstStr255Param>("\x08Untitled"), nullptr, nullptr);
  EXPECT_EQ(Alert(202, nullptr), 3);
  EXPECT_EQ(text, "Save \"Untitled\"?");
  CloseResFile(ref);
}

}  // namespace
