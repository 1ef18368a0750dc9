#include "WidgetRoot.h"

#include "framework/win32/UControlClasses.h"
#include "framework/win32/UNativeControlMessages.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTexture.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"
#include "widgets/UWidgetClasses.h"

namespace {

constexpr const char* kRootClass = "WidgetRootClass";

LRESULT RootProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* root = reinterpret_cast<WidgetRoot*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      DispatchNativeControlCommand(window, wParam, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DRAWITEM:
      return DrawOwnerDrawnComboItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
      return MeasureOwnerDrawnComboItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      if (root) root->DrawAll();
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND MakeWidgetWindow(int width, int height) {
  PlatformInitialize(0, nullptr);
  static bool registered = false;
  if (!registered) {
    WNDCLASSA c{};
    c.lpfnWndProc = &RootProc;
    c.lpszClassName = kRootClass;
    registered = RegisterClassA(&c) != 0;
  }
  return CreateWindowExA(0, kRootClass, "Widgets", WS_POPUP | WS_VISIBLE, 40, 40, width, height,
                         nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

WidgetRoot::WidgetRoot(int width, int height)
    : TestRootView(MakeWidgetWindow(width, height), width, height, true) {
  SetWindowLongPtrA(GetNativeWindow(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WidgetRoot::~WidgetRoot() {
  SetWindowLongPtrA(GetNativeWindow(), GWLP_USERDATA, 0);
  SetDefaultView(nullptr);
}

void WidgetRoot::ApplyDefaultBackground() {
  gGDI.SetBackColour(QDColour(0xEEEE, 0xEEEE, 0xEEEE));
}

void WidgetRoot::DrawAll() {
  TestRootView::DrawAll();
  PlatformPresent(GetNativeWindow(), nullptr);
}

void WidgetRoot::FinishHierarchy() {
  TArrayIterator<LPane*> it(GetSubpanes());
  LPane* pane;
  while (it.Next(pane)) pane->CompleteCreation();
  OnHierarchyBuilt();
}

uint32_t WidgetRoot::At(int x, int y) {
  return Buffer().pixel(x, y) & 0xFFFFFF;
}

void PrepareWidgetTests() {
  OpenTestResources();
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  InitDataFolder();  // the data folder, whatever becomes of the preferences
  static bool registered = false;
  if (!registered) {
    RegisterControlClasses();
    RegisterWidgetClasses();
    registered = true;
  }
}

void WritePane(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
               SInt16 height) {
  stream.WritePaneRecord(PaneRecord(id, left, top, width, height));
}

void WriteControl(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
                  SInt16 height, SInt32 message, SInt32 value) {
  WritePane(stream, id, left, top, width, height);
  stream.WriteControlRecord(SControlRecord{message, value, 0, 1});
}

void WriteButton(LStream& stream, FourCharCode id, SInt16 left, SInt16 top, SInt16 width,
                 SInt16 height, SInt32 message, SInt32 value, FourCharCode kind, bool repeat) {
  WriteControl(stream, id, left, top, width, height, message, value);
  stream.WriteInt32(SInt32(kind));
  stream.WriteBool(repeat);
}

void ScriptPointer(const WidgetRoot& root, SInt16 h, SInt16 v, bool down) {
  POINT p{h, v};
  ClientToScreen(root.Window(), &p);
  PlatformScriptPointer(p, down ? MK_LBUTTON : 0);
}
