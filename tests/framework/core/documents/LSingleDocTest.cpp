// Documents with their window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/LDocument.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinWindows.h"
#include "support/TestPaths.h"

namespace {

// The reference edition's sky window: a resizable document frame.
constexpr SInt16 kDocumentWindowLayout = 1063;

class WindowDoc : public LSingleDoc {
 public:
  // The questions asked are counted in `asked`, which outlives the document when given.
  WindowDoc(LCommander* superior, bool* deleted, int* asked = nullptr)
      : LSingleDoc(superior), fDeleted(deleted), fAsked(asked ? asked : &fOwnAsked) {
    SetWindow(new LWindow(kDocumentWindowLayout, kWindowRegular, this));
  }
  ~WindowDoc() override { *fDeleted = true; }
  // Answers when set; else the base question (the window to the front, then cancel).
  SInt16 ConfirmSaveChanges() override {
    ++*fAsked;
    return answer ? answer : LSingleDoc::ConfirmSaveChanges();
  }
  SInt16 answer = 0;

 private:
  bool* fDeleted;
  int fOwnAsked = 0;
  int* fAsked;
};

struct SingleDocs : ::testing::Test {
  void SetUp() override {
    PlatformInitialize(0, nullptr);
    RegisterFrameWindowClasses(nullptr);
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_GT(fRef, 0);
  }
  void TearDown() override { CloseResFile(fRef); }
  SInt16 fRef = -1;
};

TEST_F(SingleDocs, ClosingTheWindowClosesTheDocument) {
  struct Case {
    const char* name;
    bool modified;
    SInt16 answer;  // 0: the base question, which cancels
    bool closes;
  } cases[] = {
      {"unmodified goes without a question", false, 0, true},
      {"modified and cancelled stays", true, 0, false},
      {"modified and discarded goes", true, kDiscardChanges, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool deleted = false;
    int asked = 0;
    auto* doc = new WindowDoc(nullptr, &deleted, &asked);
    LWindow* window = doc->GetWindow();
    doc->SetModified(c.modified);
    doc->answer = c.answer;
    EXPECT_FALSE(window->TryClose());  // the window never goes on its own
    EXPECT_EQ(deleted, c.closes);
    EXPECT_EQ(asked, c.modified ? 1 : 0);  // the document may be gone
    EXPECT_EQ(GetWindowList().IndexOf(window) != 0, !c.closes);
    if (!c.closes) {
      EXPECT_TRUE(doc->IsModified());
      delete doc;  // and its window
      EXPECT_EQ(GetWindowList().IndexOf(window), 0);
    }
  }
}

TEST_F(SingleDocs, TitleComesFromTheFileOrTheWindow) {
  bool deleted = false;
  auto* doc = new WindowDoc(nullptr, &deleted);
  LStr255 title;
  doc->GetTitle(title);
  EXPECT_EQ(title.ToStdString(), "Untitled");
  EXPECT_FALSE(doc->HasFile());

  doc->AttachFile(new LFile(std::string("/sky/views/m31.qxf")), 'xDOC', true);
  EXPECT_TRUE(doc->HasFile());
  EXPECT_EQ(doc->GetFileType(), FourCharCode('xDOC'));
  doc->GetTitle(title);
  EXPECT_EQ(title.ToStdString(), "m31.qxf");
  doc->AttachFile(new LFile(std::string("/sky/views/m42.qxf")), 'xDOC', true);  // the old one goes
  doc->GetTitle(title);
  EXPECT_EQ(title.ToStdString(), "m42.qxf");
  delete doc;
  EXPECT_TRUE(deleted);
}

}  // namespace
