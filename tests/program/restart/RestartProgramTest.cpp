// The program started again and again on one profile, as every user does: each start reaches
// its first sky window, each quit through Exit's accelerator ends with status 0, and what one
// run wrote to the preferences file is what the next one reads. A damaged preferences file
// costs the user nothing else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(ORVANE_TEST_DATA_DIR) + "/../orvane";

bool Shell(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

// One run of the program on the profile: waits for its first document window, presses Ctrl+Q
// until it ends, and answers its exit status (-1: the window never came, -2: it never quit).
int RunAndQuit(const fs::path& profile) {
  const fs::path trace = profile / "Orvane/Settings/Corvel/AppInit.log";
  const pid_t child = fork();
  if (child == 0) {
    setenv("XDG_CONFIG_HOME", profile.c_str(), 1);
    freopen("/dev/null", "w", stdout);
    execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto exited = [child](int* code) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != child) return false;
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  };
  int code = 0;
  // The first document's window is up once the trace names it and the window is shown.
  bool open = false;
  for (int i = 0; i < 600 && !open; ++i) {
    if (exited(&code)) return code == 0 ? -1 : code;
    open = OrvaneTest::ReadFile(trace.string()).find("MakeNewDocument") != std::string::npos &&
           Shell("xdotool search --onlyvisible --pid " + std::to_string(child) +
                 " --name Untitled >/dev/null 2>&1");
    if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!open) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
  }
  for (int i = 0; i < 300; ++i) {
    if (i % 20 == 0) Shell("xdotool key ctrl+q >/dev/null 2>&1");
    if (exited(&code)) return code;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -2;
}

// Replaces the value of one key in a value-list text.
bool SetValue(std::string& text, const std::string& key, const std::string& value) {
  const std::string start = "<Item Key=\"" + key + "\" Value=\"";
  const size_t at = text.find(start);
  if (at == std::string::npos) return false;
  const size_t from = at + start.size(), to = text.find('"', from);
  text.replace(from, to - from, value);
  return true;
}

std::string GetValue(const std::string& text, const std::string& key) {
  const std::string start = "<Item Key=\"" + key + "\" Value=\"";
  const size_t at = text.find(start);
  if (at == std::string::npos) return "<none>";
  const size_t from = at + start.size();
  return text.substr(from, text.find('"', from) - from);
}

}  // namespace

TEST(ProgramRestart, TenStartsOnOneProfileEachReachTheirWindowAndQuitWithStatusZero) {
  ASSERT_TRUE(Shell("command -v xdotool >/dev/null")) << "the test presses keys with xdotool";
  const fs::path profile = OrvaneTest::MakeTempDir("restart");
  ASSERT_EQ(RunAndQuit(profile), 0) << "first start";
  const fs::path prefs = profile / "Orvane/Settings/Corvel/Preferences Orvane.txt";
  std::string text = OrvaneTest::ReadFile(prefs.string());
  ASSERT_FALSE(text.empty()) << "the first quit writes the preferences file";
  // Two values changed in the record the first run wrote: the next run reads them and
  // writes them back.
  ASSERT_TRUE(SetValue(text, "AltitudeFormat", "3"));
  ASSERT_TRUE(SetValue(text, "AskToSaveOnClose", "No"));
  OrvaneTest::WriteFile(prefs.string(), text);
  for (int run = 2; run <= 10; ++run) {
    ASSERT_EQ(RunAndQuit(profile), 0) << "start " << run;
    const std::string written = OrvaneTest::ReadFile(prefs.string());
    EXPECT_EQ(GetValue(written, "AltitudeFormat"), "3") << "after start " << run;
    EXPECT_EQ(GetValue(written, "AskToSaveOnClose"), "No") << "after start " << run;
  }
}

TEST(ProgramRestart, ADamagedPreferencesFileIsIgnoredKeptAndLogged) {
  ASSERT_TRUE(Shell("command -v xdotool >/dev/null")) << "the test presses keys with xdotool";
  const fs::path profile = OrvaneTest::MakeTempDir("damaged");
  ASSERT_EQ(RunAndQuit(profile), 0) << "first start";
  const fs::path settings = profile / "Orvane/Settings/Corvel";
  const fs::path prefs = settings / "Preferences Orvane.txt";
  const std::string written = OrvaneTest::ReadFile(prefs.string());
  ASSERT_GT(written.size(), 3000u);
  // Every other settings file the first run left, byte for byte.
  std::vector<std::pair<fs::path, std::string>> others;
  for (const fs::directory_entry& e : fs::directory_iterator(settings))
    if (e.path() != prefs && e.path().extension() != ".log")
      others.emplace_back(e.path(), OrvaneTest::ReadFile(e.path().string()));
  ASSERT_FALSE(others.empty());
  // Cut in the middle of a line, and then bytes that are no value list at all.
  for (const std::string& damaged :
       {written.substr(0, 3000), std::string("\x00\x01garbage\xff<Item Key=", 20)}) {
    OrvaneTest::WriteFile(prefs.string(), damaged);
    ASSERT_EQ(RunAndQuit(profile), 0) << "start on a damaged file";
    const std::string trace = OrvaneTest::ReadFile((settings / "AppInit.log").string());
    if (damaged.size() == 3000) {
      EXPECT_NE(trace.find("cannot be read"), std::string::npos) << trace;
      EXPECT_EQ(OrvaneTest::ReadFile(prefs.string() + ".damaged"), damaged);
    }
    EXPECT_NE(OrvaneTest::ReadFile(prefs.string()).find("<Item Key=\"WrittenBy\""),
              std::string::npos)
        << "the quit writes a sound file again";
    for (const auto& [path, bytes] : others) {
      if (path.filename() != "Launch Count.txt" && path.extension() != ".damaged") {
        EXPECT_EQ(OrvaneTest::ReadFile(path.string()), bytes) << path;
      }
    }
  }
}
