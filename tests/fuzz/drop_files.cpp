// The list of dropped files (a CF_HDROP block) from outside bytes, read by the shell calls and
// by a framework window's drop target as a drop from another program reaches it: the target
// takes the drag, the drop area under the point receives it and reads the paths. Whatever the
// block holds, every reading agrees on the paths, and no path is read past the block.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/core/LCommander.h"
#include "framework/win32/LDropArea.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/TWin32DragDrop.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinDropFiles.h"
#include "platform/win32/WinModule.h"

namespace {

constexpr SInt16 kHostWindowTemplate = 1063;

void Fail(const char* what) {
  std::fprintf(stderr, "drop files: %s\n", what);
  std::abort();
}

// Another program's drag: the block under CF_HDROP and nothing else.
class DroppedFiles : public IDataObject {
 public:
  explicit DroppedFiles(const std::string& bytes) : fBytes(bytes) {}
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, fBytes.size());
    if (!block) return E_OUTOFMEMORY;
    if (!fBytes.empty()) std::memcpy(GlobalLock(block), fBytes.data(), fBytes.size());
    GlobalUnlock(block);
    *medium = STGMEDIUM{};
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    return S_OK;
  }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(FORMATETC* format) override {
    return format && format->cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
    *formats = nullptr;
    return E_NOTIMPL;
  }
  HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  std::string fBytes;
};

// The paths of a block as the shell calls give them, each read whole and cut short.
std::vector<std::string> QueryPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileA(drop, i, nullptr, 0);
    std::vector<char> buffer(length + 1, '\x7F');
    if (DragQueryFileA(drop, i, buffer.data(), length + 1) != length || buffer[length] != '\0')
      Fail("a path does not copy at the length it was given");
    char cut[4];
    if (DragQueryFileA(drop, i, cut, sizeof cut) > sizeof cut - 1) Fail("a cut path overran");
    paths.emplace_back(buffer.data(), length);
  }
  if (DragQueryFileA(drop, count, nullptr, 0) != 0) Fail("a path past the last one");
  POINT point;
  if (count > 0 && !DragQueryPoint(drop, &point)) Fail("a list without its point");
  return paths;
}

// A drop area over the whole window that takes file lists and reads them on the drop.
class FileDropArea : public LDragAndDrop {
 public:
  FileDropArea(void* windowReference, LView* pane) : LDragAndDrop(windowReference, pane) {}
  bool PointInArea(QDPoint) override { return true; }
  bool AcceptsItem(IDataObject* data, SInt32) override {
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return data->QueryGetData(&files) == S_OK;
  }
  void ReceiveItem(IDataObject* data, SInt32, FourCharCode, QDPoint) override {
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    received.clear();
    if (data->GetData(&files, &medium) != S_OK) return;
    received = QueryPaths(reinterpret_cast<HDROP>(medium.hGlobal));
    ReleaseStgMedium(&medium);
  }
  std::vector<std::string> received;
};

struct Host {
  LCommander root{nullptr};
  std::unique_ptr<LWindow> window;
  std::unique_ptr<TWin32DragDrop> target;
  std::unique_ptr<FileDropArea> area;
};

Host* gHost = nullptr;

// Drops the block on the window; answers the paths the area read (none when no drop).
std::vector<std::string> Drop(const std::string& bytes, bool& dropped) {
  DroppedFiles data(bytes);
  DWORD effect = DROPEFFECT_COPY;
  const POINTL point{40, 40};
  gHost->area->received.clear();
  gHost->target->DragEnter(&data, 0, point, &effect);
  if (!effect) {
    gHost->target->DragLeave();
    dropped = false;
    return {};
  }
  effect = DROPEFFECT_COPY;
  gHost->target->Drop(&data, 0, point, &effect);
  dropped = effect == DROPEFFECT_COPY;
  return gHost->area->received;
}

std::string BlockBytes(HGLOBAL block) {
  const std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

void Init() {
  if (gHost) return;
  OrvaneFuzz::InitWindowLayer();
  RegisterFrameWindowClasses(GetModuleHandleA(nullptr));
  gHost = new Host;
  gHost->window.reset(
      new LWindow(kHostWindowTemplate, kWindowRegular | kWindowEnabledAtCreation, &gHost->root));
  gHost->window->ShowPane();
  gHost->target = std::make_unique<TWin32DragDrop>(gHost->window.get());
  gHost->area =
      std::make_unique<FileDropArea>(gHost->window->GetSuperContext(), gHost->window.get());
  // Two files the layer lists as the toolkit's drop would: both reach the drop area.
  OrvaneFuzz::RequireReaderReached("drop_files", [] {
    HGLOBAL block = PlatformMakeDropFiles({"/tmp/M31.png", "/tmp/sky/Orion.qxf"}, POINT{5, 6});
    const std::string bytes = BlockBytes(block);
    GlobalFree(block);
    bool dropped = false;
    const std::vector<std::string> paths = Drop(bytes, dropped);
    return dropped && paths.size() == 2 && paths[1].find("Orion.qxf") != std::string::npos;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 16)) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return 0;
  if (size) std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  const std::vector<std::string> queried = QueryPaths(reinterpret_cast<HDROP>(block));
  const std::vector<std::string> native = PlatformDropFilePaths(block);
  if (native.size() != queried.size()) Fail("the native paths and the shell's paths differ");
  DragFinish(reinterpret_cast<HDROP>(block));
  bool dropped = false;
  const std::vector<std::string> received = Drop(bytes, dropped);
  if (dropped && received != queried) Fail("the drop area read other paths than the shell's");
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  // The layer's own lists: two files, a name beyond ASCII, none.
  const std::vector<std::vector<std::string>> lists = {
      {"/tmp/M31.png", "/tmp/sky/Orion.qxf"}, {"/home/me/\xC3\x89toiles/Vega.qxf"}, {}};
  const char* names[] = {"two-files.bin", "accented.bin", "empty.bin"};
  for (size_t i = 0; i < lists.size(); ++i) {
    HGLOBAL block = PlatformMakeDropFiles(lists[i], POINT{10, 20});
    OrvaneFuzz::WriteSeed(dir, names[i], BlockBytes(block));
    GlobalFree(block);
  }
}
