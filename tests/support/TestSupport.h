// Helpers shared by every test executable.
#pragma once

#include <functional>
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

// Simulates a full disk for this process while it lives: writes that would make a file longer
// than `bytes` fail (EFBIG) instead of raising SIGXFSZ.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(long bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  unsigned long oldSoft_;
  void (*oldHandler_)(int);
};

// Alerts are answered OK without being shown: every test process starts so, and a test that
// answered them itself comes back to it, so that the tests after it in the process never wait
// for a person.
void AnswerAlertsOK();

// Runs the body in a fresh copy of the test process, for behaviour that only a process's first
// set-up shows (a window or context made once, a setting read at first use), so that the test
// does not depend on what the tests before it made. The body's failures fail the test.
void InFreshProcess(const std::function<void()>& body);

}  // namespace OrvaneTest
