/*
 * Tests for TFileDialog, AskOpenQuickTimeFile and LFile::PickFolder, run against a fake platform
 * dialog handler instead of a real window. SetUp opens the program resource file from the test
 * data folder and makes a fresh temporary folder; Answer installs a handler that records each
 * PlatformFileDialogRequest, notes whether LTimerSuspender holds any timers, and returns a fixed
 * answer. TearDown removes the handler before closing the resource file. Each test checks both the
 * request that was built (kind, filters, title, initial folder and name) and how the answer lands
 * in the LFile, the name or the flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/LFile.h"
#include "framework/core/LTimerTask.h"
#include "framework/core/TFileDialog.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

struct FileDialogs : ::testing::Test {
  void SetUp() override {
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_GT(fRef, 0);
    dir = OrvaneTest::MakeTempDir("fd");
  }
  void TearDown() override {
    PlatformSetFileDialogHandler(nullptr);
    CloseResFile(fRef);
  }

  // Answers every dialog with `answer`; keeps what was asked and whether timers were held.
  void Answer(bool confirmed, const std::string& path) {
    // The lambda captures the answer by value, and this for the logs; a later call to Answer
    // installs a new handler in its place.
    PlatformSetFileDialogHandler([this, confirmed, path](const PlatformFileDialogRequest& r) {
      asked.push_back(r);
      // A count above zero means timers were held while the dialog was up.
      suspended.push_back(LTimerSuspender::GetCount() > 0);
      return PlatformFileDialogAnswer{confirmed, path, 0};
    });
  }

  SInt16 fRef = -1;
  std::string dir;
  std::vector<PlatformFileDialogRequest> asked;
  std::vector<bool> suspended;
};

TEST_F(FileDialogs, ConfirmedOpenSetsFileAndNameAndTheNextDialogStartsThere) {
  OrvaneTest::WriteFile(dir + "/m31.qxf", "x");
  Answer(true, dir + "/m31.qxf");
  LFile file;
  LStr255 name;
  TFileDialog open;
  // The name is set to the last component of the chosen path.
  ASSERT_TRUE(open.AskOpenFile(file, &name));
  EXPECT_EQ(*file.GetPathPtr(), dir + "/m31.qxf");
  EXPECT_EQ(name.ToStdString(), "m31.qxf");
  const PlatformFileDialogRequest& r = asked.at(0);
  EXPECT_EQ(r.kind, PlatformFileDialogKind::kOpen);
  EXPECT_TRUE(r.mustExist);
  EXPECT_TRUE(suspended.at(0));
  ASSERT_EQ(r.filters.size(), 1u);
  EXPECT_EQ(r.filters[0].description, "Orvane Files (*.qxf)");
  EXPECT_EQ(r.filters[0].patterns, "*.qxf");
  EXPECT_EQ(r.defaultExtension, "txt");

  // Another dialog, cancelled: it opened in the folder of the confirmed one, and the cancel
  // leaves the file without a path, the name empty and the shared folder as it was.
  Answer(false, "");
  TFileDialog again;
  // A cancelled dialog returns false and clears both the file's path and the name.
  EXPECT_FALSE(again.AskOpenFile(file, &name));
  EXPECT_EQ(asked.back().initialFolder, dir);
  EXPECT_TRUE(file.IsPathEmpty());
  EXPECT_EQ(name.GetLength(), 0);
  TFileDialog third;
  third.AskOpenFile(file, &name);
  EXPECT_EQ(asked.back().initialFolder, dir);

  // An initial folder of its own wins over the shared one.
  TFileDialog placed;
  // A folder set on this dialog takes precedence over the folder shared from earlier dialogs.
  placed.SetInitialFolder(0, 0, LStr255("/elsewhere"));
  placed.AskOpenFile(file, &name);
  EXPECT_EQ(asked.back().initialFolder, "/elsewhere");
}

TEST_F(FileDialogs, SaveDialogNamesAndTitlesOfOneCharacterAreLeftOut) {
  Answer(true, dir + "/chart");
  LFile file;
  LStr255 name;
  // Starts at 77 so the test can see a confirmed save set the flags to 0.
  SInt32 flags = 77;
  TFileDialog save;
  save.SetTitle(LStr255("X"));
  ASSERT_TRUE(save.AskSaveFile(file, &name, LStr255("Y"), &flags));
  EXPECT_EQ(flags, 0);
  const PlatformFileDialogRequest& r = asked.at(0);
  EXPECT_EQ(r.kind, PlatformFileDialogKind::kSave);
  EXPECT_TRUE(r.overwritePrompt);
  EXPECT_FALSE(r.mustExist);
  EXPECT_EQ(r.title, "");
  // The one-character title "X" and name "Y" are not passed on.
  EXPECT_EQ(r.initialName, "");
  // The name typed without an extension gets the filter's.
  EXPECT_EQ(*file.GetPathPtr(), dir + "/chart.qxf");
  EXPECT_EQ(name.ToStdString(), "chart.qxf");

  save.SetTitle(LStr255("Export the Chart"));
  // A longer title and initial name are passed through unchanged.
  save.AskSaveFile(file, &name, LStr255("Untitled"));
  EXPECT_EQ(asked.back().title, "Export the Chart");
  EXPECT_EQ(asked.back().initialName, "Untitled");
}

TEST_F(FileDialogs, FilterFollowsTheFileType) {
  struct Case {
    FourCharCode type;
    SInt16 entry;
    const char* patterns;
  } cases[] = {
      {'xOPT', 1, "*.qxo"}, {'MooV', 2, nullptr}, {'xDOC', 3, "*.qxf"}, {'zzzz', 3, "*.qxf"},
      {'xDAT', 4, "*.qxd"}, {'TEXT', 6, "*.txt"}, {'x3DS', 7, "*.3ds"}, {'xDAt', 8, "*.*"},
  };
  Answer(false, "");
  LFile file;
  for (const Case& c : cases) {
    EXPECT_EQ(TFileDialog::FilterEntryForType(c.type), c.entry);
    TFileDialog d;
    d.SetFilterForType(c.type);
    d.AskOpenFile(file);
    ASSERT_EQ(asked.back().filters.size(), 1u) << c.entry;
    EXPECT_FALSE(asked.back().filters[0].description.empty());
    if (c.patterns) {
      EXPECT_EQ(asked.back().filters[0].patterns, c.patterns);
    }
  }
  // asked[1] is the 'MooV' case, whose patterns are checked only in their first five characters.
  EXPECT_EQ(asked[1].filters[0].patterns.substr(0, 5), "*.mov");
}

TEST_F(FileDialogs, PathsTooLongForNamesChangeNothingButConfirm) {
  // The chosen path is too long for a 255-byte name: the dialog still confirms, but the file and
  // the name keep what they held.
  const std::string longPath = "/" + std::string(250, 'a') + "/b.qxf";  // 257 characters
  Answer(true, longPath);
  LFile file(dir + "/kept.qxf");
  LStr255 name("before");
  TFileDialog d;
  EXPECT_TRUE(d.AskOpenFile(file, &name));
  EXPECT_EQ(*file.GetPathPtr(), dir + "/kept.qxf");
  EXPECT_EQ(name.ToStdString(), "before");
}

TEST_F(FileDialogs, SpecificationsCarryTheChoice) {
  Answer(true, dir + "/view.qxf");
  SFileSpec spec = {};
  LStr255 name;
  TFileDialog d;
  ASSERT_TRUE(d.AskSaveSpec(spec, &name, LStr255("view")));
  char path[260];
  // Converting the filled specification back to a native path must give the chosen file.
  ASSERT_EQ(FSSpecToNativePathName(&spec, path, sizeof path, kFullNativePath), noErr);
  EXPECT_EQ(std::string(path), dir + "/view.qxf");
  EXPECT_EQ(name.ToStdString(), "view.qxf");
  TFileDialog next;
  LFile file;
  next.AskOpenFile(file);
  // The next dialog starts in the folder of this confirmed save.
  EXPECT_EQ(asked.back().initialFolder.substr(0, dir.size()), dir);

  Answer(false, "");
  // Cancelling a spec dialog empties the name as well.
  EXPECT_FALSE(d.AskOpenSpec(spec, &name));
  EXPECT_EQ(name.GetLength(), 0);
}

TEST_F(FileDialogs, MediaDialogOffersTheAskedKinds) {
  OrvaneTest::WriteFile(dir + "/eclipse.mov", "x");
  Answer(true, dir + "/eclipse.mov");
  struct Case {
    bool moviesOnly, images, movies;
    std::vector<std::string> descriptions;
  } cases[] = {
      {true, true, false, {"Movies"}},
      {false, true, false, {"Images"}},
      {false, true, true, {"All Movies and Images", "Images", "Movies"}},
  };
  for (const Case& c : cases) {
    LFile file;
    LStr255 name;
    ASSERT_TRUE(AskOpenQuickTimeFile(file, c.moviesOnly, c.images, c.movies, &name));
    EXPECT_EQ(name.ToStdString(), "eclipse.mov");
    EXPECT_EQ(*file.GetPathPtr(), dir + "/eclipse.mov");
    std::vector<std::string> shown;
    for (const PlatformFileFilter& f : asked.back().filters) shown.push_back(f.description);
    EXPECT_EQ(shown, c.descriptions);
    EXPECT_EQ(asked.back().kind, PlatformFileDialogKind::kMediaOpen);
  }
  Answer(false, "");
  LFile file(dir + "/eclipse.mov");
  // A cancel clears a path the file already had.
  EXPECT_FALSE(AskOpenQuickTimeFile(file, true, false, false));
  EXPECT_TRUE(file.IsPathEmpty());
}

TEST_F(FileDialogs, FolderPickerWantsARealFolder) {
  OrvaneTest::WriteFile(dir + "/plain.txt", "x");
  struct Case {
    bool confirmed;
    std::string path;
    bool expected;
  } cases[] = {
      {true, dir, true},
      {true, "", false},  // a virtual folder: no path
      {true, dir + "/plain.txt", false},
      {true, dir + "/missing", false},
      {false, "", false},
  };
  for (const Case& c : cases) {
    Answer(c.confirmed, c.path);
    LFile folder;
    EXPECT_EQ(LFile::PickFolder(folder), c.expected) << c.path;
    EXPECT_EQ(asked.back().title, "Pick a Directory");
    EXPECT_TRUE(suspended.back());
    if (c.expected) {
      EXPECT_EQ(*folder.GetPathPtr(), dir);
    }
  }
}

}  // namespace
