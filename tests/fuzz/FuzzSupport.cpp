#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "application/RunApplication.h"
#include "framework/win32/UModalAlerts.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinWindows.h"

namespace OrvaneFuzz {

namespace {
std::string gHome;
}

void InitProcess() {
  if (!gHome.empty()) return;
  std::string base = std::filesystem::temp_directory_path().string() + "/orvane-fuzz-XXXXXX";
  if (mkdtemp(base.data()) == nullptr) std::abort();
  gHome = base;
  for (const char* sub : {"/config", "/data", "/cache", "/runtime", "/tmp"})
    std::filesystem::create_directories(gHome + sub);
  std::filesystem::permissions(gHome + "/runtime", std::filesystem::perms::owner_all);
  setenv("HOME", gHome.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (gHome + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (gHome + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (gHome + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (gHome + "/runtime").c_str(), 1);
  setenv("TMPDIR", (gHome + "/tmp").c_str(), 1);
  setenv("LANG", "C.UTF-8", 0);
  // Nobody answers alerts while fuzzing.
  SetAlertTestHandler([](const SAlertRequest&) { return kAlertOK; });
  // The folder goes with the process, however it ends normally.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(gHome, ignored);
  });
}

void InitResources() {
  static bool done = false;
  if (done) return;
  done = true;
  InitProcess();
  if (OpenResFileAtPath(DataDir() + "/" + kProgramResourceFileName) == -1) std::abort();
}

void InitWindowLayer() {
  static bool done = false;
  if (done) return;
  done = true;
  InitProcess();
  // The off-screen platform needs no display and keeps its clipboard to this process.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PlatformInitialize(0, nullptr);
  InitResources();
  InitializeFrameworkOnce();
}

const std::string& HomeDir() {
  return gHome;
}

std::string DataDir() {
  return ORVANE_FUZZ_DATA_DIR;
}

void WriteSeed(const std::string& dir, const std::string& name, const void* bytes, size_t size) {
  std::filesystem::create_directories(dir);
  std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write seed " + dir + "/" + name);
}

void WriteSeed(const std::string& dir, const std::string& name, const std::string& bytes) {
  WriteSeed(dir, name, bytes.data(), bytes.size());
}

}  // namespace OrvaneFuzz
