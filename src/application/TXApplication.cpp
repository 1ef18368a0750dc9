#include "application/TXApplication.h"

#include "application/TProduct.h"
#include "application/TSkyWindow.h"
#include "application/UStartupValues.h"
#include "framework/core/LFile.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UProgramEntry.h"

namespace {

TXApplication* sXApplication = nullptr;
LMenuBar* sMenuBar = nullptr;

constexpr UInt32 kDocumentWindowAttributes =
    kWindowRegular | kWindowHasCloseBox | kWindowResizable | kWindowZoomable |
    kWindowEnabledAtCreation | kWindowTargetsWhenActivated | kWindowErasesBackground;

// A window of the edition's first sky-window layout, titled by the edition's template.
void OpenDocumentWindow(TXApplication* app, const char* name) {
  TProduct* product = TProduct::GetProduct(true);
  SInt16 first = 0, second = 0;
  product->GetSkyWindowIDs(first, second);
  auto* window = new TSkyWindow(first, kDocumentWindowAttributes, app);
  LStr255 title;
  window->GetTitleText(title);
  if (name && *name) title = name;
  LStr255 windowTitle;
  product->MakeWindowTitle(title, windowTitle);
  window->SetTitleText(windowTitle);
  window->ShowPane();
}

// The "&Window" menus start with a placeholder item that the window list replaces.
void RemoveWindowMenuPlaceholders(LMenuBar* bar) {
  LMenu* menu = nullptr;
  while (bar->NextMenu(menu))
    if (menu->GetItemCount() > 0 && menu->CommandAtIndex(1) == kCmdAbout) {
      LStr255 text;
      menu->GetItemText(1, text);
      if (text.ToStdString() == "<placeholder>") menu->RemoveItemAt(1);
    }
}

}  // namespace

TXApplication::TXApplication() {
  fPreferences.SetFactoryValues(GetTotalPhysicalMemory());
  sXApplication = this;
}

TXApplication::~TXApplication() {
  // The windows and documents go while the application is still whole.
  TArray<LCommander*>& subs = GetSubordinates();
  while (SInt32 count = subs.GetCount()) {
    LCommander* sub = subs.ItemAt(count);
    subs.RemoveAt(1, count);
    delete sub;
  }
  if (sXApplication == this) sXApplication = nullptr;
  delete sMenuBar;
  sMenuBar = nullptr;
}

std::vector<TXApplication::SDocumentRequest>& TXApplication::DocumentRequests() {
  static std::vector<SDocumentRequest> requests;
  return requests;
}

TXApplication* TXApplication::GetApplication() {
  return sXApplication;
}

namespace {
bool sNightVisionOn = false;
}

void TXApplication::EnterNightVision() {
  sNightVisionOn = true;
}

void TXApplication::LeaveNightVision(bool /*ask*/) {
  sNightVisionOn = false;
}

bool TXApplication::IsNightVisionOn() {
  return sNightVisionOn;
}

void TXApplication::PrepareToRun() {
  delete sMenuBar;
  sMenuBar = TProduct::GetProduct(true)->MakeMenuBar();
  RemoveWindowMenuPlaceholders(sMenuBar);
}

void TXApplication::Initialize() {
  if (gStartupArguments.GetLength() > 0) {
    char path[256];
    OpenDocumentFile(LFile(gStartupArguments.ToCString(path)));
  } else {
    MakeNewDocument();
  }
}

bool TXApplication::HandleCommand(SInt32 command, void* param) {
  if (command == kCmdNew) {
    MakeNewDocument();
    return true;
  }
  return LApplication::HandleCommand(command, param);
}

void TXApplication::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                    unsigned char* text) {
  if (command == kCmdNew) {
    enabled = true;
    return;
  }
  LApplication::GetCommandState(command, enabled, usesMark, mark, text);
}

void TXApplication::OpenDocumentFile(const LFile& file) {
  std::string path;
  file.GetPath(path);
  DocumentRequests().push_back({false, path});
  const size_t slash = path.rfind('/');
  OpenDocumentWindow(this, (slash == std::string::npos ? path : path.substr(slash + 1)).c_str());
}

void TXApplication::MakeNewDocument() {
  DocumentRequests().push_back({true, std::string()});
  OpenDocumentWindow(this, nullptr);
}

bool IsOpenGLSettingOn() {
  return sXApplication && sXApplication->fUseOpenGL;
}

bool IsPlatformNTFamily() {
  return true;
}
bool IsVistaOrLater() {
  return true;
}
