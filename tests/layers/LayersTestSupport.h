// The program's resource file, a program folder of the test's own with a data folder beside
// it, string lists laid over the program's, and a fresh user's folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/core/TFileFinder.h"
#include "framework/win32/AppFolder.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace OrvaneTest {

class LayersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fProgramRes =
        OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_NE(fProgramRes, -1) << ResFileErrorText();
    TFileFinder::Init();  // the file types by extension, as the start-up reads them
    std::memcpy(fSavedAppFolder, gAppFolder, sizeof fSavedAppFolder);
    fProgram = MakeTempDir("program");
    std::snprintf(gAppFolder, sizeof gAppFolder, "%s/", fProgram.c_str());
    fData = fProgram + "/data";
    std::filesystem::create_directories(fData);
    SetProgramDataFolder(fData);
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) fSavedConfig = config;
    FreshUserFolder();
  }
  void TearDown() override {
    if (fOverlay != -1) CloseResFile(fOverlay);
    CloseResFile(fProgramRes);
    SetProgramDataFolder("");
    std::memcpy(gAppFolder, fSavedAppFolder, sizeof gAppFolder);
    setenv("XDG_CONFIG_HOME", fSavedConfig.c_str(), 1);
  }

  // A new, empty local application data folder: the next set-up is a first start.
  void FreshUserFolder() {
    fConfig = MakeTempDir("config");
    setenv("XDG_CONFIG_HOME", fConfig.c_str(), 1);
  }

  // Lays string lists over the program's: list -> items from index 1.
  void Overlay(const std::map<SInt16, std::vector<std::string>>& lists) {
    if (fOverlay != -1) CloseResFile(fOverlay);
    QTResourceFileWriter writer;
    for (const auto& [id, items] : lists)
      writer.Add(kStringListType, id, "", BuildStringList(items));
    const std::vector<UInt8> image = writer.Build();
    const std::string path = MakeTempDir("overlay") + "/overlay.qtr";
    WriteFile(path, std::string(image.begin(), image.end()));
    fOverlay = OpenResFileAtPath(path);
    ASSERT_NE(fOverlay, -1) << ResFileErrorText();
  }

  SInt16 fProgramRes = -1;
  SInt16 fOverlay = -1;
  char fSavedAppFolder[200];
  std::string fSavedConfig;
  std::string fProgram, fData, fConfig;
};

}  // namespace OrvaneTest
