// Where the build put the program's data folder. The path is compiled into one source only, so
// that the test programs' other objects are the same wherever the checkout lies.
#pragma once

namespace OrvaneTest {
const char* TestDataDir();
}

#define ORVANE_TEST_DATA_DIR (OrvaneTest::TestDataDir())
