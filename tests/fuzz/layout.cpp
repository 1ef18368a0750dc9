// Fuzz target: layout ('PPob') object streams, built as a layout resource would be inside a
// shown document window (so controls get their native windows), drawn once and deleted with the
// window. A layout whose top object is itself a window is built beside it.
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/core/LCommander.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/SLayoutRecords.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWindow.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinModule.h"

namespace {

// The host is a document window of the reference edition.
constexpr SInt16 kHostWindowTemplate = 1063;

void BuildDrawAndDelete(LStream& stream) {
  // The window owns what the layout makes inside it, commanders too (tab groups).
  LCommander root(nullptr);
  std::unique_ptr<LWindow> host(
      new LWindow(kHostWindowTemplate, kWindowRegular | kWindowEnabledAtCreation, &root));
  host->ShowPane();
  std::unique_ptr<LPane> pane(BuildPaneFromStream(stream, host.get(), host.get()));
  // Drawing code meets the layout's frames too.
  pane->DrawClipped(nullptr, 1, true);
  host->DrawClipped(nullptr, 1, true);
}

std::string StreamBytes(LHandleStream& stream) {
  Handle h = stream.GetDataHandle();
  return std::string(*h, size_t(GetHandleSize(h)));
}

SPaneRecord Pane(FourCharCode id, SInt16 width, SInt16 height, SInt32 left, SInt32 top) {
  SPaneRecord r;
  r.paneID = id;
  r.width = width;
  r.height = height;
  r.visible = true;
  r.enabled = true;
  r.left = left;
  r.top = top;
  r.superView = -1;
  return r;
}

// A view holding two panes, one of them a view with a pane of its own.
std::string NestedViews() {
  LHandleStream stream;
  LObjectStreamWriter w(stream);
  w.WriteVersion();
  w.BeginObject('view');
  stream.WritePaneRecord(Pane('outr', 200, 120, 0, 0));
  SViewRecord v;
  v.imageWidth = 400;
  v.imageHeight = 300;
  v.scrollPosH = 10;
  v.scrollPosV = 20;
  v.scrollUnitH = 1;
  v.scrollUnitV = 1;
  stream.WriteViewRecord(v);
  w.EndObject();
  w.BeginSubObjects();
  w.BeginObject('pane');
  stream.WritePaneRecord(Pane('one ', 50, 30, 5, 5));
  w.EndObject();
  w.BeginObject('view');
  stream.WritePaneRecord(Pane('two ', 80, 60, 60, 40));
  SViewRecord inner;
  inner.imageWidth = 80;
  inner.imageHeight = 60;
  stream.WriteViewRecord(inner);
  w.EndObject();
  w.BeginSubObjects();
  w.BeginObject('pane');
  stream.WritePaneRecord(Pane('thre', 20, 10, 2, 3));
  w.EndObject();
  w.EndSubObjects();
  w.EndSubObjects();
  w.EndObjects();
  return StreamBytes(stream);
}

// One pane alone, with a comment and user data before it.
std::string SinglePane() {
  LHandleStream stream;
  LObjectStreamWriter w(stream);
  w.WriteVersion();
  w.Comment("one pane");
  w.UserData(7);
  w.BeginObject('pane');
  stream.WritePaneRecord(Pane('solo', 40, 20, 1, 2));
  w.EndObject();
  w.EndObjects();
  return StreamBytes(stream);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitWindowLayer();
  // The program registers its frame and dialog window classes at start.
  RegisterFrameWindowClasses(GetModuleHandleA(nullptr));
  OrvaneFuzz::RequireReaderReached("layout", [] {
    std::string good = NestedViews();
    LDataStream stream(good.data(), SInt32(good.size()));
    BuildDrawAndDelete(stream);
    return true;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  try {
    // The reader gets its own copy, as it would a loaded resource.
    std::vector<uint8_t> bytes(data, data + size);
    LDataStream stream(bytes.data(), SInt32(bytes.size()));
    BuildDrawAndDelete(stream);
  } catch (const LException&) {
  } catch (const std::bad_alloc&) {
  } catch (const std::exception&) {
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  OrvaneFuzz::WriteSeed(dir, "seed-nested-views.bin", NestedViews());
  OrvaneFuzz::WriteSeed(dir, "seed-single-pane.bin", SinglePane());
  // The program's own layouts.
  for (SInt16 id : {3091, 9000, 9100, 9400, 9450, 9600}) {
    Handle h = GetResource(kLayoutType, id);
    if (!h) continue;
    const std::string bytes(*h, size_t(GetHandleSize(h)));
    ReleaseResource(h);
    OrvaneFuzz::WriteSeed(dir, "seed-layout-" + std::to_string(id) + ".bin", bytes);
  }
}
