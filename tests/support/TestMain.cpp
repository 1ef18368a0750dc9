// Test entry point: every test process runs with its own HOME, XDG folders and TMPDIR, so no
// test reads or writes the user's files; alerts are answered OK without being shown. Every
// process runs as the reference edition until a test picks another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/TCorvelProduct.h"
#include "application/TXApplication.h"
#include "framework/win32/UModalAlerts.h"
#include "support/PrivateHome.h"
#include "support/TestSupport.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"

namespace OrvaneTest {
void SetHomeDir(const std::string& dir);
}

int main(int argc, char** argv) {
  const std::string home = OrvaneTest::MakePrivateHome("orvane-test");
  if (home.empty()) return 2;
  OrvaneTest::SetHomeDir(home);

  // No test waits for a person: alerts answer OK unless a test answers them itself.
  OrvaneTest::AnswerAlertsOK();

  // Nor for the night-vision fade: the mode reaches its final dimming at once. The fade's own
  // steps are tested on the gamma functions.
  TXApplication::SetNightVisionFadeSeconds(0);

  // Many callers ask the edition object and use it at once.
  TProduct::sProduct = new TCorvelProduct(0);

  // Every situation starts from a copy of the home location.
  gHomeLocation = new TPlanetLocation(4);

  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();

  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
