// The program's entry: it brings up the services every other part assumes, keeps one copy of
// the program running per edition and user, makes the hidden application window and runs the
// application.
#pragma once

#include <string>
#include <vector>

#include "framework/core/LString.h"
#include "platform/win32/WinTypes.h"

// The x87 control word as it was at start-up.
extern UInt16 gStartupFpuControl;
// 1 from the start of the media layer until the run function returns.
extern UInt8 gQuickTimeStarted;
extern HINSTANCE gAppInstance;
// The command line when it has 1 to 254 characters, else empty.
extern LStr255 gStartupArguments;
// The open resource file; -1 until one is open.
extern SInt16 gResourceFileRef;

// 0 after a normal run and after every start-up failure, 1 when a copy of the same edition
// already runs (it was handed the command line).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// "Orvane SKU " followed by the edition letter.
std::string SingleInstanceName(char editionLetter);
// The start-up argument text of a command line: empty unless it has 1 to 254 characters.
void CopyStartupArguments(const char* commandLine, LStr255& arguments);

// The arguments as the entry point received them. A caller that hands WinMain only a command
// line gets it split: a double-quoted part is one argument (quotes removed, an unclosed quote
// runs to the end), other arguments end at blanks.
void SetStartupArgumentList(const std::vector<std::string>& arguments);
const std::vector<std::string>& GetStartupArgumentList();
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The floating-point control: the x87 control word, and the whole floating-point environment
// as it was at start-up, which RestoreFpuControlWord brings back after printer drivers and
// other libraries may have changed it.
UInt16 ReadFpuControlWord();
void WriteFpuControlWord(UInt16 word);
void RestoreFpuControlWord();
void SaveStartupFpuControl();
