// The Linux entry point: the arguments become one command line (an argument with a blank in
// double quotes), the window system starts, and WinMain runs the program. ORVANE_EDITION
// names the edition letter to run (the reference edition without it).
#include <cstdlib>
#include <string>

#include "application/TProduct.h"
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
  if (const char* edition = std::getenv("ORVANE_EDITION"))
    if (edition[0] && !TProduct::GetProduct(true)->SelectEdition(edition[0])) return 2;
  PlatformInitialize(argc, argv);
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
