#include "application/UDisclosureTriangle.h"

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/LPane.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "graphics/TUITexture.h"
#include "layers/UStandardFolders.h"
#include "utilities/UThemeDrawing.h"

namespace {

constexpr SInt16 kTriangleElement = 6;
// String list 10040: the file-name stem and the data sub-folder of the texture set.
constexpr SInt16 kDataFolderNames = 10040, kUITextureStemItem = 3, kUITextureFolderItem = 4;

bool Inside(const QDPoint& p, const QDRect& r) {
  return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

}  // namespace

TUITexture* GetUITexture(SInt16 index) {
  static TUITexture textures[kUITextureCount];
  // Loaded once: a set whose first picture is missing is not looked for on every call.
  static bool tried = false;
  if (index < 0 || index >= kUITextureCount) return nullptr;
  if (!tried && !textures[0].IsLoaded()) {
    tried = true;
    const LStr255 folder(kDataFolderNames, kUITextureFolderItem);
    for (SInt16 i = 0; i < kUITextureCount; ++i) {
      LStr255 name(kDataFolderNames, kUITextureStemItem);
      name.AppendNumber(i + 1);
      name.AppendCString(".png");
      LFile file;
      LocateFileInStandardFolder(kDataFolder, folder, name, file, false);
      textures[i].LoadFromFile(file, false);
    }
  }
  return &textures[index];
}

SInt16 DrawDisclosureTriangle(const QDRect& rect, bool open, bool pressed, SInt32, LPane* pane) {
  SUIElementState state;
  state.value = pressed ? 2 : 1;
  state.active = pane && pane->IsActiveAndShown() ? 1 : 0;
  state.flags = open ? 1 : 0;
  gGDI.ClearRect(FRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1));
  DrawUIElement(rect, kTriangleElement, state);
  return 0;
}

SInt16 DrawDisclosureTriangleInTable(const QDRect& rect, bool open, bool pressed, SInt32 value,
                                     LPane* pane) {
  return DrawDisclosureTriangle(rect, open, pressed, value, pane);
}

bool TrackDisclosureTriangle(const QDRect& rect, QDPoint click, bool open, LPane* pane,
                             SInt32 value) {
  if (pane) pane->PrepareDrawing(pane);
  if (!Inside(click, rect)) return false;
  bool inside = true;
  DrawDisclosureTriangle(rect, open, true, value, pane);
  for (;;) {
    QDPoint p;
    SInt16 button = 2;
    gOS.GetMouse(pane, p, button);
    const bool up = button == 2;
    if (Inside(p, rect) != inside) {
      inside = !inside;
      if (!up) DrawDisclosureTriangle(rect, open, inside, value, pane);
    }
    if (up) break;
  }
  // Released inside: the turn shows at once.
  DrawDisclosureTriangle(rect, inside ? !open : open, false, value, pane);
  return inside;
}
