/*
 * Starts the program on Windows. WinMain brings up sockets, the program folder, OLE, common
 * controls and the media layer, records the arguments, opens the resource file and checks the
 * media version. A named mutex per edition then makes a second copy hand its command line to the
 * first and exit. The first copy creates the main window, serves later copies and runs the
 * application, then shuts down OLE, the mutex and sockets. Its FPU save and restore are the
 * definitions that replace the weak ones.
 */
#include "framework/win32/UProgramEntry.h"

#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/LFile.h"
#include "framework/win32/AppFolder.h"
#include "framework/win32/AppWindow.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UQuickTimeChecks.h"
#include "framework/win32/UWindowHooks.h"
#include "platform/ole/Ole.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStartup.h"
#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinInstance.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinSystem.h"
#include "platform/winsock/WinSock.h"

UInt16 gStartupFpuControl = 0;
UInt8 gQuickTimeStarted = 0;
HINSTANCE gAppInstance = nullptr;
LStr255 gStartupArguments;
SInt16 gResourceFileRef = -1;

namespace {

fenv_t sStartupEnvironment;
std::vector<std::string> sArgumentList;
bool sArgumentListSet = false;

constexpr SInt16 kMessages = 10030, kBadEditionFileIndex = 56, kQuitButtonIndex = 25;

// The string resource in an error box without owner or caption.
void ErrorBox(UINT stringId) {
  char text[256] = {};
  LoadStringA(gAppInstance, stringId, text, sizeof text);
  MessageBoxA(nullptr, text, nullptr, MB_ICONERROR);
}

void RegisterWindowClasses(HINSTANCE instance) {
  RegisterAppWindowClass(instance);
  RegisterFrameWindowClasses(instance);
  RegisterLViewClass();
}

// The edition's letter; an edition file naming a letter that no edition uses ends the program
// as a damaged one does.
char EditionOrExit() {
  char letter = 0;
  // MakeEdition fills in the letter and says whether the edition file named a known edition.
  if (WindowHooks().MakeEdition(letter)) return letter;
  // OK takes the quit title and Cancel and Other are hidden, so dismissing the alert always leads
  // to the exit.
  ShowAlert(kMessages, LStr255(kMessages, kBadEditionFileIndex), LStr255(), kQuitButtonIndex,
            kHideButton, kHideButton);
  std::exit(1);
}

}  // namespace

std::string SingleInstanceName(char editionLetter) {
  // A fixed prefix plus the letter, so each edition has its own single-instance mutex.
  return std::string("Orvane SKU ") + editionLetter;
}

void CopyStartupArguments(const char* commandLine, LStr255& arguments) {
  const size_t length = commandLine ? std::strlen(commandLine) : 0;
  // The 254 cap fits a 255-byte Pascal string; a 300-character command line yields empty arguments
  // rather than a cut one.
  if (length >= 1 && length <= 254)
    arguments.AssignBytes(commandLine, SInt32(length));
  else
    arguments = "";
}

void SetStartupArgumentList(const std::vector<std::string>& arguments) {
  sArgumentList = arguments;
  // The flag makes the next WinMain keep this list instead of splitting its command line.
  sArgumentListSet = true;
}

const std::vector<std::string>& GetStartupArgumentList() {
  return sArgumentList;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> arguments;
  size_t i = 0;
  const size_t n = commandLine.size();
  while (i < n) {
    while (i < n && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
    if (i >= n) break;
    std::string argument;
    // Example: a "b c" d gives three arguments: a, b c and d. A quote inside an unquoted word
    // stays part of that word.
    if (commandLine[i] == '"') {
      const size_t close = commandLine.find('"', i + 1);
      argument = commandLine.substr(i + 1, close == std::string::npos ? std::string::npos
                                                                        : close - i - 1);
      // An unclosed quote takes the rest of the line.
      i = close == std::string::npos ? n : close + 1;
    } else {
      while (i < n && commandLine[i] != ' ' && commandLine[i] != '\t') argument += commandLine[i++];
    }
    arguments.push_back(argument);
  }
  return arguments;
}

UInt16 ReadFpuControlWord() {
#if defined(__x86_64__) || defined(__i386__)
  UInt16 word = 0;
  // fnstcw stores the x87 control word without checking pending exceptions; other architectures
  // answer 0.
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
#else
  return 0;
#endif
}

void WriteFpuControlWord(UInt16 word) {
#if defined(__x86_64__) || defined(__i386__)
  __asm__ volatile("fldcw %0" : : "m"(word));
#else
  (void)word;
#endif
}

void SaveStartupFpuControl() {
  gStartupFpuControl = ReadFpuControlWord();
  fegetenv(&sStartupEnvironment);
}

void RestoreFpuControlWord() {
  // The whole environment goes back first, and then the saved x87 word is written over it as well.
  fesetenv(&sStartupEnvironment);
  WriteFpuControlWord(gStartupFpuControl);
}

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int) {
  // A null instance falls back to the executable's own module handle.
  gAppInstance = instance ? instance : GetModuleHandleA(nullptr);

  WSADATA sockets;
  // The low byte of wVersion is the major version; anything below 2 is refused like a failed
  // start-up.
  if (WSAStartup(MAKEWORD(2, 0), &sockets) != 0 || (sockets.wVersion & 0xFF) < 2) {
    ErrorBox(15);
    return 0;
  }

  // The program's folder, with its trailing separator.
  std::memset(gAppFolder, 0, sizeof gAppFolder);
  // The executable's full path is trimmed back to just after its last '/'.
  GetModuleFileNameA(nullptr, gAppFolder, sizeof gAppFolder);
  for (size_t i = std::strlen(gAppFolder); i > 0 && gAppFolder[i - 1] != '/'; --i)
    gAppFolder[i - 1] = 0;

  OleInitialize(nullptr);
  InitCommonControls();
  // The save happens after OLE and common controls start, so any FPU settings they made are part
  // of what gets restored.
  SaveStartupFpuControl();

  // Holding the D key at launch makes the media layer draw with GDI instead of double-buffered
  // surfaces.
  const bool gdiDrawing = GetAsyncKeyState(VkKeyScanA('d') & 0xFF) & 0x8000;
  if (InitializeQTML(gdiDrawing ? kInitializeQTMLUseGDIFlag
                                : kInitializeQTMLEnableDoubleBufferedSurface) != noErr) {
    ErrorBox(2);
    return 0;
  }
  gQuickTimeStarted = 1;
  CopyStartupArguments(commandLine, gStartupArguments);
  // The arguments as received, when the caller gave them; else the command line's.
  if (!sArgumentListSet) sArgumentList = SplitCommandLine(commandLine ? commandLine : "");
  // Clearing the flag makes a later WinMain split its own command line unless a list is set again.
  sArgumentListSet = false;

  gResourceFileRef = OpenProgramResourceFile();
  if (gResourceFileRef == -1) {
    ErrorBox(4);
    return 0;
  }
  // A media layer that is too old has already shown its own error box.
  if (!CheckQuickTimeVersion()) return 0;

  gWakeupMessage = RegisterWindowMessageA(kWakeupMessageName);
  // Window classes are registered only when no previous instance handle is passed.
  if (!previous) RegisterWindowClasses(gAppInstance);
  WindowHooks().InitializeOnce();

  const std::string name = SingleInstanceName(EditionOrExit());
  // The mutex is created owned; GetLastError tells a fresh mutex from one that another copy
  // already holds.
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // The second copy hands its command line to the first and returns 1 without making any window.
    PlatformHandOverToFirstCopy(name.c_str(), commandLine ? commandLine : "");
    CloseHandle(mutex);
    return 1;
  }
  CreateAppWindow(gAppInstance, name.c_str());
  // The mutex stays held for the whole run, so later copies find it.
  PlatformServeLaterCopies(mutex, gMainHWND, gWakeupMessage);

  WindowHooks().RunApplication();

  // Cleared before shutdown, so code that runs after the application sees the media layer as
  // stopped.
  gQuickTimeStarted = 0;
  OleUninitialize();
  CloseHandle(mutex);
  WSACleanup();
  return 0;
}
