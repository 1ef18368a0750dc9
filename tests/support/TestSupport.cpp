/*
 * Provides the file, folder, alert and process helpers that the tests share. A process-wide home
 * path, set by SetHomeDir, anchors MakeTempDir, so it must be set before temporary folders are
 * made. ScopedFileSizeLimit lowers the soft file-size limit for its lifetime, and InFreshProcess
 * runs a body in a death-test child whose exit code carries its failures.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/win32/UModalAlerts.h"

namespace OrvaneTest {

namespace {
std::string gHome;
}

void SetHomeDir(const std::string& dir) {
  gHome = dir;
}

const std::string& HomeDir() {
  return gHome;
}

void AnswerAlertsOK() {
  SetAlertTestHandler([](const SAlertRequest&) { return kAlertOK; });
}

std::string MakeTempDir(const std::string& prefix) {
  std::string pattern = gHome + "/" + prefix + "XXXXXX";
  // mkdtemp rewrites the six X's of the buffer in place, so pattern becomes the path of the folder
  // it created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
  return pattern;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ScopedFileSizeLimit::ScopedFileSizeLimit(long bytes) {
  // Ignoring SIGXFSZ makes an oversized write fail instead of killing the process. Only the soft
  // limit is changed, so the unchanged hard limit lets the destructor raise it back.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  oldSoft_ = limit.rlim_cur;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(oldSoft_);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler_);
}

void InFreshProcess(const std::function<void()>& body) {
  // The threadsafe style re-executes the test binary for the child instead of only forking, so the
  // body starts from a fresh process set-up.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        // No exit handlers: the copy ends as it stands, its windows and contexts with it.
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace OrvaneTest
