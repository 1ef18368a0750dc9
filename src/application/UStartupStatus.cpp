/*
 * Drives the start-up splash window and the start-up trace file. TSplashScreen wraps a dialog
 * handler built from a layout, hides two panes and fills the About texts. ReportStartupStatus then
 * writes each status into the 'Stat' pane and repaints at once, because no events are handled yet.
 * Every status also goes into a process-wide log. The trace path is looked up lazily and cached,
 * and each trace line opens, appends to and closes the file.
 */
#include "application/UStartupStatus.h"

#include <cstdio>
#include <ctime>

#include "application/TProduct.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/StDialogHandler.h"
#include "layers/UStandardFolders.h"
#include "platform/win32/WinGDI.h"

TSplashScreen* gSplashScreen = nullptr;

namespace {

constexpr SInt16 kGeneralTexts = 10001, kSplashTextItem = 7;

std::string sTracePath;
// Set only through SetStartupStatusObserver; an empty function means no call is made.
std::function<void(TSplashScreen*)> sStatusObserver;

void ReplaceInPane(LWindow* window, FourCharCode id, const LString& a, const LString& b,
                   const LString& c) {
  LPane* pane = window->FindPaneWithId(id);
  if (!pane) return;
  LStr255 text;
  pane->GetTitleText(text);
  // The three replacements run on the same text in turn, and the pane is set again after each one
  // that changed it, so a title holding only placeholder 3 is still updated.
  if (text.ReplacePlaceholder(1, a)) pane->SetTitleText(text);
  if (text.ReplacePlaceholder(2, b)) pane->SetTitleText(text);
  if (text.ReplacePlaceholder(3, c)) pane->SetTitleText(text);
}

}  // namespace

TSplashScreen::TSplashScreen(SInt16 layoutId, LCommander* superior)
    : fHandler(std::make_unique<StDialogHandler>(layoutId, superior)) {
  LWindow* window = GetWindow();
  if (!window) return;
  // A pane that is missing from the layout is simply skipped.
  for (FourCharCode id : {FourCharCode('More'), FourCharCode(900)})
    if (LPane* pane = window->FindPaneWithId(id)) pane->HidePane();
  FillAboutTexts(window, '3333');
}

TSplashScreen::~TSplashScreen() = default;

LWindow* TSplashScreen::GetWindow() const {
  return fHandler ? fHandler->GetDialogWindow() : nullptr;
}

void TSplashScreen::ShowNow() {
  if (LWindow* window = GetWindow()) {
    window->ShowPane();
    Redraw();
  }
}

void TSplashScreen::Redraw() {
  // No events are handled while start-up runs, so the window and its panes are drawn here.
  // The pending update (which erases the window) first, then every pane on top.
  if (LWindow* window = GetWindow()) {
    window->UpdatePort();
    window->DrawClipped(nullptr, true, true);
    GdiFlush();
  }
}

void FillAboutTexts(LWindow* window, FourCharCode thirdPane) {
  if (!window) return;
  LStr255 version;
  if (TProduct* product = TProduct::GetProduct(false)) product->GetLongVersionText(version);
  const LStr255 splash(kGeneralTexts, kSplashTextItem);
  for (FourCharCode id : {FourCharCode('1111'), FourCharCode('2222'), thirdPane})
    ReplaceInPane(window, id, LStr255(), splash, version);
}

void ReportStartupStatus(LApplication*, const LString& status, TSplashScreen* splash) {
  ReportStartupStatus(status, splash);
}

void ReportStartupStatus(const LString& status, TSplashScreen* splash) {
  // The status is logged before any check, so the log also keeps statuses reported without a
  // splash or a 'Stat' pane.
  StartupStatusLog().push_back(status.ToStdString());
  LWindow* window = splash ? splash->GetWindow() : nullptr;
  LPane* pane = window ? window->FindPaneWithId('Stat') : nullptr;
  if (!pane) return;
  pane->SetTitleText(status);
  splash->Redraw();
  // Reached only when the pane exists, so the observer hears only about statuses that were
  // actually drawn.
  if (sStatusObserver) sStatusObserver(splash);
}

void SetStartupStatusObserver(std::function<void(TSplashScreen*)> observer) {
  sStatusObserver = std::move(observer);
}

std::vector<std::string>& StartupStatusLog() {
  static std::vector<std::string> log;
  return log;
}

const char* StartupTraceFilePath() {
  if (sTracePath.empty()) {
    LFile file;
    // The path is read when the lookup succeeds, or when the file still holds a path after a
    // failed lookup.
    if (LocateFileInPreferencesFolder(LStr255("AppInit.log"), file, true) == noErr ||
        file.GetPathPtr()) {
      std::string path;
      // On failure sTracePath stays empty, so the lookup is tried again on the next call.
      if (file.GetPath(path)) sTracePath = path;
    }
  }
  return sTracePath.c_str();
}

const char* StartupTraceTimeStamp() {
  static char stamp[15];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // strftime returns 0 when the text does not fit in 14 characters plus the terminator, and the
  // stamp is then empty.
  if (std::strftime(stamp, sizeof stamp, "%X", &local) == 0) stamp[0] = 0;
  return stamp;
}

void WriteStartupTrace(const char* text) {
  const char* path = StartupTraceFilePath();
  if (!path[0]) return;
  std::FILE* file = std::fopen(path, "a");
  if (!file) return;
  std::fprintf(file, "%s: ", StartupTraceTimeStamp());
  std::fprintf(file, "%s\n", text);
  std::fclose(file);
}

void ClearStartupTrace() {
  const char* path = StartupTraceFilePath();
  if (!path[0]) return;
  if (std::FILE* file = std::fopen(path, "w")) std::fclose(file);
}
