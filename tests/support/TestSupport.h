// Helpers shared by every test executable.
#pragma once

#include <string>

namespace OrvaneTest {

// The private folder that stands for HOME for this test process.
const std::string& HomeDir();

// A fresh, empty folder inside the test home.
std::string MakeTempDir(const std::string& prefix = "t");

// Writes bytes to a file, creating or replacing it.
void WriteFile(const std::string& path, const std::string& bytes);

// Reads a whole file; an empty string when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace OrvaneTest
