// One running copy per name: the local socket that stands for the named mutex, the hand-over of
// a later copy's text as a global atom, and the atoms themselves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "WinTestWindows.h"
#include "platform/win32/WinAtoms.h"
#include "platform/win32/WinInstance.h"
#include "platform/win32/WinSystem.h"
#include "support/TestSupport.h"

using namespace WinTest;

namespace {

// Adding a name that is already present in any letter case returns the same atom and adds a
// reference, so the two adds here need two deletes before the atom disappears. GlobalDeleteAtom
// returns 0 after each delete. The 8-byte buffer holds seven characters plus the terminator, so
// the name comes back cut to its first seven characters and the call reports 7.
TEST(Atoms, CountedCaseBlindAndLimitedTo255Characters) {
  const ATOM a = GlobalAddAtomA("Orvane Atom");
  ASSERT_GE(a, 0xC000);
  EXPECT_EQ(GlobalAddAtomA("orvane atom"), a);
  EXPECT_EQ(GlobalFindAtomA("ORVANE ATOM"), a);
  char text[8];
  EXPECT_EQ(GlobalGetAtomNameA(a, text, sizeof text), 7u);
  EXPECT_STREQ(text, "Orvane ");
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtomA("Orvane Atom"), a);  // one reference left
  GlobalDeleteAtom(a);
  EXPECT_EQ(GlobalFindAtomA("Orvane Atom"), 0);
  // After the last reference is deleted, the number no longer resolves, so the name lookup copies
  // nothing and returns 0.
  EXPECT_EQ(GlobalGetAtomNameA(a, text, sizeof text), 0u);
  // 256 characters is one past the limit and is refused with 0, 255 is accepted, and the empty
  // name is refused as well.
  EXPECT_EQ(GlobalAddAtomA(std::string(256, 'x').c_str()), 0);
  EXPECT_NE(GlobalAddAtomA(std::string(255, 'x').c_str()), 0);
  EXPECT_EQ(GlobalAddAtomA(""), 0);
}

// A second CreateMutexA under a taken name still returns a handle but sets ERROR_ALREADY_EXISTS,
// which is how a later copy learns that a first one runs. A different name counts as a separate
// holder.
TEST(SingleInstance, TheSecondHolderOfANameFindsTheFirst) {
  HANDLE first = CreateMutexA(nullptr, TRUE, "Orvane SKU t");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateMutexA(nullptr, TRUE, "Orvane SKU t");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(second);
  HANDLE other = CreateMutexA(nullptr, TRUE, "Orvane SKU u");  // another edition
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseHandle(other);
  CloseHandle(first);
  // Once the holder is gone the name is free again.
  HANDLE again = CreateMutexA(nullptr, TRUE, "Orvane SKU t");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseHandle(again);
  // No copy serves the name any more, so the hand-over finds no listener and returns false.
  EXPECT_FALSE(PlatformHandOverToFirstCopy("Orvane SKU t", "nobody listens"));
}

TEST(SingleInstance, HandedOverTextsArriveAsAtomsOfTheWakeupMessage) {
  const HWND window = MakeTopLevel();
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "Orvane SKU w");
  ASSERT_NE(mutex, nullptr);
  // From here the mutex holder answers hand-overs by posting WM_USER + 7 to the window. The atom
  // number travels in wParam.
  PlatformServeLaterCopies(mutex, window, WM_USER + 7);
  struct Case {
    std::string text;
    bool atom;
  } cases[] = {{"", false}, {"\"/tmp/a b.orv\"", true}, {std::string(300, 'p'), false}};
  for (const Case& c : cases) {
    Log().clear();
    ASSERT_TRUE(PlatformHandOverToFirstCopy("Orvane SKU w", c.text));
    RunPasses();
    const std::vector<Seen> seen = Only(WM_USER + 7);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam != 0, c.atom);
    if (!c.atom) continue;
    // 260 bytes is room for the longest atom name, 255 characters, plus its terminator.
    char text[260];
    GlobalGetAtomNameA(ATOM(seen[0].wParam), text, sizeof text);
    EXPECT_EQ(text, c.text);
    // The receiver holds the reference the hand-over added, so it deletes the atom once the text
    // has been read.
    GlobalDeleteAtom(ATOM(seen[0].wParam));
  }
  CloseHandle(mutex);
  DestroyWindow(window);
}

TEST(SingleInstance, AnOpenRuntimeFolderIsNotUsed) {
  const std::string open = OrvaneTest::MakeTempDir("open");
  chmod(open.c_str(), 0777);
  // The variable is restored at the end so later tests see the usual folder again.
  const std::string saved = getenv("XDG_RUNTIME_DIR");
  setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "Orvane SKU o");
  ASSERT_NE(mutex, nullptr);
  struct stat st;
  // The instance socket must not appear in a runtime folder that everyone may write to (mode
  // 0777).
  EXPECT_NE(stat((open + "/orvane-instance-Orvane_SKU_o").c_str(), &st), 0);
  const std::string own = "/tmp/orvane-" + std::to_string(getuid());
  ASSERT_EQ(stat(own.c_str(), &st), 0);
  // The fallback per-user folder under /tmp has no group or other permission bits.
  EXPECT_EQ(st.st_mode & 077, 0u);
  CloseHandle(mutex);
  setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

}  // namespace
