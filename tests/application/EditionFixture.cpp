/*
 * Prepares each suite on this fixture once and gives tests fresh data folders. The suite setup
 * picks Qt's offscreen platform when no Qt application exists yet, initializes the platform, makes
 * an empty temporary program folder and opens the program's resource file. After each test, the
 * media-layer flag goes back to 0 and UseEdition('p') is called.
 */
#include "EditionFixture.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "framework/win32/AppFolder.h"
#include "framework/win32/UProgramEntry.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinWindows.h"
#include "support/TestEdition.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

void EditionTest::SetUpTestSuite() {
  if (!QCoreApplication::instance()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PlatformInitialize(0, nullptr);
  // A program folder with nothing beside it.
  std::snprintf(gAppFolder, sizeof gAppFolder, "%s/", OrvaneTest::MakeTempDir("program").c_str());
  // The static opens the resource file once per process, though the setup runs for every suite on
  // this fixture; -1 means the open failed.
  static const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  ASSERT_NE(ref, -1);
}

void EditionTest::TearDown() {
  gQuickTimeStarted = 0;
  OrvaneTest::UseEdition('p');
}

std::string EditionTest::UseNewDataFolder() {
  const std::string dir = OrvaneTest::MakeTempDir("data");
  SetProgramDataFolder(dir);
  EXPECT_TRUE(InitDataFolder());
  return dir;
}

TProduct* EditionTest::FromFile(char letter, SInt32 level) {
  OrvaneTest::WriteTestEditionFile(UseNewDataFolder(), letter, level);
  delete TProduct::sProduct;
  gQuickTimeStarted = 1;
  return TProduct::GetProduct(true);
}
