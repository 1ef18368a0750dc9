#include "support/PrivateHome.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace OrvaneTest {

std::string MakePrivateHome(const char* prefix) {
  std::string home = std::filesystem::temp_directory_path().string() + "/" + prefix + "-XXXXXX";
  if (mkdtemp(home.data()) == nullptr) return std::string();
  for (const char* sub : {"/config", "/data", "/cache", "/runtime", "/tmp"})
    std::filesystem::create_directories(home + sub);
  std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
  setenv("TMPDIR", (home + "/tmp").c_str(), 1);
  setenv("LANG", "C.UTF-8", 0);
  // No session bus: without an address the bus library forks a launcher from whichever
  // thread asks first, and a child forked from a busy, checked process can hang before it
  // runs anything, keeping the test's output open. A bus that isn't there fails at once.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home + "/runtime/no-bus").c_str(), 1);
  return home;
}

}  // namespace OrvaneTest
