// Test entry point: every test process runs with its own HOME, XDG folders and TMPDIR, so no
// test reads or writes the user's files; alerts are answered OK without being shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/win32/UModalAlerts.h"

namespace OrvaneTest {
void SetHomeDir(const std::string& dir);
}

int main(int argc, char** argv) {
  std::string base = std::filesystem::temp_directory_path().string() + "/orvane-test-XXXXXX";
  if (mkdtemp(base.data()) == nullptr) return 2;
  const std::string home = base;
  for (const char* sub : {"/config", "/data", "/cache", "/runtime", "/tmp"})
    std::filesystem::create_directories(home + sub);
  std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
  setenv("TMPDIR", (home + "/tmp").c_str(), 1);
  setenv("LANG", "C.UTF-8", 0);
  OrvaneTest::SetHomeDir(home);

  // No test waits for a person: alerts answer OK unless a test answers them itself.
  SetAlertTestHandler([](const SAlertRequest&) { return kAlertOK; });

  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();

  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
