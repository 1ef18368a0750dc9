// The Linux entry point: the arguments become one command line (an argument with a blank in
// double quotes) and are kept as received, the window system starts, and WinMain runs the
// program. The edition comes from the edition file of the data folder beside the program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "application/UHookAnswers.h"
#include "framework/win32/UProgramEntry.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinWindows.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0];
}

}  // namespace

int main(int argc, char** argv) {
  // The planetarium answers what the floors beneath it ask through their hooks.
  InstallHookAnswers();
  // Without a display the windows could be neither seen nor closed; only an explicit platform
  // choice runs elsewhere.
  if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "orvane: no display to connect to (neither DISPLAY nor WAYLAND_DISPLAY is "
                 "set). Orvane needs a graphical display; on a machine without one, run it "
                 "under xvfb-run.\n");
    return 1;
  }
  // A display that is named but does not answer is no better.
  if (!PlatformDisplayReachable()) {
    std::fprintf(stderr,
                 "orvane: the display \"%s\" cannot be reached. Orvane needs a graphical "
                 "display; on a machine without one, run it under xvfb-run.\n",
                 std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    return 1;
  }
  std::string commandLine;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    if (!commandLine.empty()) commandLine += ' ';
    const std::string argument = argv[i];
    arguments.push_back(argument);
    if (argument.find(' ') != std::string::npos)
      commandLine += '"' + argument + '"';
    else
      commandLine += argument;
  }
  SetStartupArgumentList(arguments);
  PlatformInitialize(argc, argv);
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
