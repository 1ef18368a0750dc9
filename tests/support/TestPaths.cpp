#include "support/TestPaths.h"

namespace OrvaneTest {

const char* TestDataDir() {
  return ORVANE_BUILD_DATA_DIR;
}

}  // namespace OrvaneTest
