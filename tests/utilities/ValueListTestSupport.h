// Resources the value-list tests read: the program's own resource file (the words of the text
// form) and, on top of it, small files of test lists and translation tables.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/UPStrings.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "utilities/UFormatSettings.h"

namespace OrvaneTest {

// Opens a resource file for the scope; the newest file is searched first.
class ScopedResourceFile {
 public:
  explicit ScopedResourceFile(const std::string& path) : fRef(OpenResFileAtPath(path)) {}
  explicit ScopedResourceFile(const QTResourceFileWriter& writer) {
    const std::vector<UInt8> image = writer.Build();
    const std::string path = MakeTempDir("res") + "/test.qtr";
    WriteFile(path, std::string(image.begin(), image.end()));
    fRef = OpenResFileAtPath(path);
  }
  ~ScopedResourceFile() {
    if (fRef > 0) CloseResFile(fRef);
  }
  ScopedResourceFile(const ScopedResourceFile&) = delete;
  ScopedResourceFile& operator=(const ScopedResourceFile&) = delete;
  bool IsOpen() const { return fRef > 0; }

 private:
  SInt16 fRef = -1;
};

// A 'TrAn' table that maps every byte to itself except the pairs given, which it swaps.
inline std::vector<UInt8> SwapTable(std::initializer_list<std::pair<int, int>> swaps) {
  UInt8 table[kTranslationTableSize];
  for (int k = 0; k < kTranslationTableSize; ++k) table[k] = static_cast<UInt8>(k);
  for (auto [a, b] : swaps) {
    table[a] = static_cast<UInt8>(b);
    table[b] = static_cast<UInt8>(a);
  }
  return BuildTranslationTable(table);
}

// Every value-list test runs with the program's resource file open, and written lists record
// the writer's version "Tester 1.2" and code "T12c-en".
class ValueListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fProgram.IsOpen()) << ResFileErrorText();
    fSaved = FormatSettings();
    SFormatSettings settings = fSaved;
    settings.writerVersion = [](LStr255& text, LStr255& code) {
      text = "Tester 1.2";
      code = "T12c-en";
    };
    InstallFormatSettings(settings);
  }
  // Tables loaded from a test file stay global: put the program's own back.
  void TearDown() override {
    LoadTranslationTables();
    InstallFormatSettings(fSaved);
  }

  SFormatSettings fSaved;
  ScopedResourceFile fProgram{std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName};
};

}  // namespace OrvaneTest
