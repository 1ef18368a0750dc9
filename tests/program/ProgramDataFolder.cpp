/*
 * Builds a temporary data folder once per process: every entry of the test data folder linked into
 * it, plus a solar-system file holding only its type byte; later calls answer the cached path.
 */
#include "ProgramDataFolder.h"

#include <filesystem>
#include <fstream>

#include "support/TestPaths.h"
#include "support/TestSupport.h"

void AddSolarSystemStandIn(const std::string& dataFolder) {
  // A data file of the solar-system kind (type byte 2) with no bodies.
  std::ofstream(std::filesystem::path(dataFolder) / "SolarSystem.qxd", std::ios::binary)
      << char(2);
}

std::string TestDataFolderWithSolarSystem() {
  namespace fs = std::filesystem;
  // Empty until the first build finishes.
  static std::string made;
  if (!made.empty()) return made;
  const fs::path data = fs::path(OrvaneTest::MakeTempDir("data")) / "data";
  fs::create_directories(data);
  for (const fs::directory_entry& e : fs::directory_iterator(ORVANE_TEST_DATA_DIR))
    fs::create_symlink(e.path(), data / e.path().filename());
  AddSolarSystemStandIn(data.string());
  return made = data.string();
}
