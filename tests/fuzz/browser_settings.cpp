// The browsers' column settings read from the preferences: whatever the settings file holds, a
// browser made under that name gets shown states, widths within each column's limits and
// finite orders, and writes its settings back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/win32/LView.h"
#include "utilities/TValueList.h"
#include "widgets/TColumnInfo.h"
#include "widgets/TDataBrowser.h"

namespace {

SPaneRecord Pane(FourCharCode id, SInt16 width, SInt16 height) {
  SPaneRecord r;
  r.paneID = id;
  r.width = width;
  r.height = height;
  r.visible = r.enabled = true;
  return r;
}

void BuildBrowser(TValueList& preferences) {
  SetBrowserPreferences(&preferences);
  SViewRecord image;
  image.scrollUnitH = image.scrollUnitV = 1;
  LView root(Pane('root', 300, 200), image);
  auto* browser = new TDataBrowser(Pane('Tdbr', 300, 200), image, LStr255("Fuzz"), &root);
  browser->AddColumn(new TColumnInfo('Name', LStr255("Name"), LStr255("Name"), 25, 300, 150, true,
                                     0, false, true, true),
                     true);
  browser->AddColumn(new TColumnInfo('Magn', LStr255("Mag"), LStr255("Mag"), 40, 40, 40, true, -1,
                                     false, false, true),
                     true);
  browser->AddColumn(new TColumnInfo('Chek', LStr255("On"), LStr255("On"), 20, 80, 30, false, 1,
                                     true, false, true),
                     true);
  for (SInt32 i = 1; i <= browser->GetColumns().GetCount(); ++i) {
    TColumnInfo* c = browser->GetColumns().ItemAt(i);
    if (c->GetStoredWidth() < c->fMinWidth || c->GetStoredWidth() > c->fMaxWidth ||
        !std::isfinite(c->fOrder)) {
      std::fprintf(stderr, "column %d: width %d, order %g\n", int(i), int(c->GetStoredWidth()),
                   c->fOrder);
      std::abort();
    }
  }
  browser->SaveColumnOrder();
  SetBrowserPreferences(nullptr);
}

// A browser of two columns under the preferences' name, as the seed writes and the proof reads.
TDataBrowser* TwoColumnBrowser(LView& root) {
  SViewRecord image;
  image.scrollUnitH = image.scrollUnitV = 1;
  auto* browser = new TDataBrowser(Pane('Tdbr', 300, 200), image, LStr255("Fuzz"), &root);
  browser->AddColumn(new TColumnInfo('Name', LStr255("Name"), LStr255("Name"), 25, 300, 150, true,
                                     0, false, true, true),
                     true);
  browser->AddColumn(new TColumnInfo('Chek', LStr255("On"), LStr255("On"), 20, 80, 30, false, 1,
                                     true, false, true),
                     true);
  return browser;
}

SViewRecord RootImage() {
  SViewRecord image;
  image.scrollUnitH = image.scrollUnitV = 1;
  return image;
}

// The settings a browser writes: its name column widened, its check column hidden.
void WriteOwnSettings(TValueList& list) {
  SetBrowserPreferences(&list);
  {
    LView root(Pane('root', 300, 200), RootImage());
    TDataBrowser* browser = TwoColumnBrowser(root);
    browser->FindColumn('Name')->SetWidth(180);
    browser->FindColumn('Chek')->SetShown(false);
    browser->SaveColumnOrder();
  }
  SetBrowserPreferences(nullptr);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  OrvaneFuzz::RequireReaderReached("browser_settings", [] {
    TValueList own;
    own.SetAddAllowed(true);
    WriteOwnSettings(own);
    const std::string text = OrvaneFuzz::ValueListText(own);
    LDataStream stream(const_cast<char*>(text.data()), static_cast<SInt32>(text.size()));
    TValueList list(stream, true, nullptr, true);
    SetBrowserPreferences(&list);
    LView root(Pane('root', 300, 200), RootImage());
    TDataBrowser* browser = TwoColumnBrowser(root);
    const bool read = browser->FindColumn('Name')->GetStoredWidth() == 180 &&
                      !browser->FindColumn('Chek')->IsShown();
    SetBrowserPreferences(nullptr);
    return read;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 16)) return 0;
  std::unique_ptr<TValueList> list;
  try {
    LDataStream stream(const_cast<uint8_t*>(data), static_cast<SInt32>(size));
    list = std::make_unique<TValueList>(stream, true, nullptr, true);
  } catch (const LException&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  list->SetAddAllowed(true);
  BuildBrowser(*list);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  TValueList list;
  list.SetAddAllowed(true);
  OrvaneFuzz::WriteSeed(dir, "empty.txt", OrvaneFuzz::ValueListText(list));
  // A browser's own settings, as it writes them.
  WriteOwnSettings(list);
  OrvaneFuzz::WriteSeed(dir, "settings.txt", OrvaneFuzz::ValueListText(list));
  // Widths beyond the limits and orders that are no numbers.
  list.SetShort(LStr255("Fuzz_Name_Width"), SInt16(-5), false);
  list.SetString(LStr255("Fuzz_Magn_Order"), LStr255("nan"), false);
  list.SetString(LStr255("Fuzz_Chek_Order"), LStr255("1e400"), false);
  OrvaneFuzz::WriteSeed(dir, "damaged.txt", OrvaneFuzz::ValueListText(list));
}
