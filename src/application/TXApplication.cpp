#include "application/TXApplication.h"

#include "application/TProduct.h"
#include "application/TQuitPeriodical.h"
#include "application/UStartupValues.h"
#include "framework/core/LFile.h"
#include "framework/core/TFileFinder.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UProgramEntry.h"
#include "layers/UOptionsRegistry.h"
#include "plugins/UPlugins.h"

namespace {

TXApplication* sXApplication = nullptr;
LMenuBar* sMenuBar = nullptr;

// The edition's bar has the Window menu start with a placeholder item that the window list
// replaces.
void RemoveWindowMenuPlaceholder(LMenuBar* bar) {
  LMenu* menu = bar ? bar->FindMenuWithId(gWindowMenuID) : nullptr;
  if (menu && menu->GetItemCount() > 0) menu->RemoveItemAt(1);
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
  delete gQuitPeriodical;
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
  RemoveWindowMenuPlaceholder(sMenuBar);
  LMenu* window = sMenuBar ? sMenuBar->FindMenuWithId(gWindowMenuID) : nullptr;
  fWindowMenuBaseCount = window ? window->GetItemCount() : 0;
}

void TXApplication::Initialize() {
  // The start-up makes the options registry and the plug-in manager before any command runs.
  SetOptionsRegistryExists(true);
  UPlugins::SetManagerExists(true);
  // Documents are told from other files by the extensions of the resource file.
  TFileFinder::Init();
  if (gStartupArguments.GetLength() > 0) {
    char path[256];
    OpenDocumentFile(LFile(gStartupArguments.ToCString(path)));
  } else {
    MakeNewDocument();
  }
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
