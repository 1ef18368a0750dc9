// The Linux entry point: the arguments become one command line (an argument with a blank in
// double quotes), the window system starts, and WinMain runs the program. The edition comes
// from the edition file of the data folder beside the program.
#include <string>

#include "framework/win32/UProgramEntry.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinWindows.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (!commandLine.empty()) commandLine += ' ';
    const std::string argument = argv[i];
    if (argument.find(' ') != std::string::npos)
      commandLine += '"' + argument + '"';
    else
      commandLine += argument;
  }
  PlatformInitialize(argc, argv);
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
