// Fuzz target: layout ('PPob') object streams with the side pane's classes registered (side
// pane 'tabS', multi-panel view 'MuSc', panel 'PaEl', dividers 'dVid' and 'sVid', right-hand
// view 'rSiz'), built inside a shown document window, drawn once, and worked as a window works
// them: the side pane closed and opened, each divider's first pane hidden and shown again.
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/core/LCommander.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWindow.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinModule.h"
#include "widgets/TDividerControl.h"
#include "widgets/TSceneTabs.h"
#include "widgets/USidePaneClasses.h"

namespace {

// The host is a document window of the reference edition.
constexpr SInt16 kHostWindowTemplate = 1063;
// The side-pane test window's layout, a known-good input.
constexpr SInt16 kSidePaneTestLayout = 9700;

void Work(LPane* pane) {
  if (auto* tabs = dynamic_cast<TSceneTabs*>(pane)) {
    tabs->AddTab(LStr255("Find"), 0, false, 200, true, 100, 400, 3011, 2);
    tabs->Collapse(false);
    tabs->Expand(false);
  }
  if (auto* divider = dynamic_cast<TDividerControl*>(pane)) {
    const SInt16 size = divider->GetFirstPaneSize();
    divider->SetFirstPaneSize(0, false);
    divider->SetFirstPaneSize(size, false);
  }
  if (auto* view = dynamic_cast<LView*>(pane)) {
    // A copy of the list: working a pane may add panes.
    std::vector<LPane*> subpanes;
    TArray<LPane*>& list = view->GetSubpanes();
    for (SInt32 i = 1; i <= list.GetCount(); ++i) subpanes.push_back(list.ItemAt(i));
    for (LPane* each : subpanes) Work(each);
  }
}

void BuildWorkAndDelete(LStream& stream) {
  LCommander root(nullptr);
  std::unique_ptr<LWindow> host(
      new LWindow(kHostWindowTemplate, kWindowRegular | kWindowEnabledAtCreation, &root));
  host->ShowPane();
  std::unique_ptr<LPane> pane(BuildPaneFromStream(stream, host.get(), host.get()));
  pane->DrawClipped(nullptr, 1, true);
  Work(pane.get());
  host->DrawClipped(nullptr, 1, true);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitWindowLayer();
  RegisterFrameWindowClasses(GetModuleHandleA(nullptr));
  RegisterSidePaneClasses();
  OrvaneFuzz::RequireReaderReached("side_pane_layout", [] {
    Handle h = GetResource(kLayoutType, kSidePaneTestLayout);
    if (!h) return false;
    std::vector<char> good(*h, *h + GetHandleSize(h));
    ReleaseResource(h);
    LDataStream stream(good.data(), SInt32(good.size()));
    BuildWorkAndDelete(stream);
    return true;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  try {
    std::vector<uint8_t> bytes(data, data + size);
    LDataStream stream(bytes.data(), SInt32(bytes.size()));
    BuildWorkAndDelete(stream);
  } catch (const LException&) {
  } catch (const std::bad_alloc&) {
  } catch (const std::exception&) {
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  // The side-pane test window and panel.
  for (SInt16 id : {9700, 9701}) {
    Handle h = GetResource(kLayoutType, id);
    if (!h) continue;
    const std::string bytes(*h, size_t(GetHandleSize(h)));
    ReleaseResource(h);
    OrvaneFuzz::WriteSeed(dir, "seed-layout-" + std::to_string(id) + ".bin", bytes);
  }
}
