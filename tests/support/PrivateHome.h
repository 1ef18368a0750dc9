// A private home for a test or fuzz process, so that it never reads or writes the user's files.
#pragma once

#include <string>

namespace OrvaneTest {

// Makes a fresh folder under the system's temporary folder with config, data, cache, runtime
// and tmp inside, and points HOME, the XDG folders and TMPDIR at it. Answers the folder, or an
// empty string when it cannot be made.
std::string MakePrivateHome(const char* prefix);

}  // namespace OrvaneTest
