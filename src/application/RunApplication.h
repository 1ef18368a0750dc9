// The program's run function and its one-time global set-up.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

// Reads the system information, settles the data folder, makes the internet connection (not in
// render editions) and the application object, runs its event loop until it quits, deletes it
// and what it leaves; answers 0.
SInt32 RunApplication();
// The one-time set-up: every stream-built class registered, the translation tables, the
// interface fonts. Later calls do nothing.
void InitializeOnce();
// The entry point's name for the same set-up.
inline void InitializeFrameworkOnce() {
  InitializeOnce();
}
// How many times InitializeOnce did its work in this process (tests).
int InitializeOnceRuns();

// The alert of a run that cannot go on (10030 items 2 and 3), then exit code 1.
[[noreturn]] void FailAndExit();

// What the command line asks of start-up: a new document, or to open or print an existing file.
// A line of at most one character asks for a new document; otherwise the path is the first
// argument that is not exactly "/p", and an argument "/p" asks for printing. A path that names
// no existing file gives a new document.
struct SCommandLineRequest {
  enum EKind { kNew, kOpen, kPrint };
  EKind kind = kNew;
  std::string path;
  bool print = false;
  std::string missing;  // a file the line named that is not there (a new document instead)
};
SCommandLineRequest InterpretCommandLine(const std::string& commandLine,
                                         const std::vector<std::string>& arguments);
