/*
 * Builds and runs the window's native Win32 toolbar. Two static tables drive it. In the
 * customisation table, entry n has image n and tooltip string 1000 + n. The button table lists the
 * shown commands in order and takes each button's image and string from the customisation entry
 * with the same command. CreateToolbar runs once the view hierarchy is built: it loads the image
 * lists, makes the toolbar as the pane's native window and adds the button table. OnNotify then
 * answers customisation requests from the customisation table and tooltip requests from the button
 * table.
 */
#include "framework/win32/LButtonBar.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowHooks.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinImages.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinWindows.h"

namespace {

constexpr SToolbarButton Button(SInt16 image, SInt32 command, SInt16 stringId) {
  return {image, command, stringId, false};
}
// A separator carries image 0 and string 1000, so only its flag tells it apart.
constexpr SToolbarButton kSeparator{0, 0, 1000, true};

// Entry n has image n and string 1000 + n.
constexpr SInt32 kCustomizationCommands[] = {
    8101, 113,  114,  111,  128,  102,  103,  105,  4500, 4004, 109,  4490, 4002, 6100, 6101, 6102,
    5110, 4509, 6131, 6107, 6108, 6109, 6110, 5022, 5032, 5042, 5052, 6111, 6112, 6113, 6114, 6115,
    6116, 6117, 6118, 5002, 5809, 5810, 6011, 5201, 5202, 5204, 4019, 5001, 4003, 4015};
constexpr SInt32 kCustomizationCount = SInt32(std::size(kCustomizationCommands));

const std::vector<SToolbarButton>& CustomizationTable() {
  // The table is built on first use and kept for the program's run, so pointers handed out by the
  // accessors stay valid.
  static const std::vector<SToolbarButton> table = [] {
    std::vector<SToolbarButton> t;
    for (SInt32 i = 0; i < kCustomizationCount; ++i)
      t.push_back(Button(SInt16(i), kCustomizationCommands[i], SInt16(1000 + i)));
    return t;
  }();
  return table;
}

// A command button of the toolbar takes the image and string of the customisation entry with
// its command; Zenith and the two flips have their own.
SToolbarButton Command(SInt32 command) {
  switch (command) {
    case 6124:
      // None of these three commands is in the customisation table; without these cases they would
      // fall to image 0 and string 1000.
      return Button(46, 6124, 1046);
    case 5814:
      return Button(36, 5814, 1036);
    case 5815:
      return Button(37, 5815, 1037);
    default:
      for (const SToolbarButton& b : CustomizationTable())
        if (b.command == command) return b;
      // An unknown command gets image 0 and string 1000, the same as a separator.
      return Button(0, command, 1000);
  }
}

const std::vector<SToolbarButton>& ButtonTable() {
  static const std::vector<SToolbarButton> table = [] {
    // 0 marks a separator in the list below; no command in it is 0.
    constexpr SInt32 kSep = 0;
    constexpr SInt32 kCommands[] = {111,  128,  kSep, 4490, 4004, 4500, 4003, 4509, kSep, 6131,
                                    4002, 4015, kSep, 6111, 6112, 6113, 6114, 6124, 6102, kSep,
                                    8101, 4019, kSep, 5002, 5001, 5110, 5201, 5204, 6011, 5202,
                                    5022, 5032, 5042, 5052, kSep, 5814, 5815};
    std::vector<SToolbarButton> t;
    for (SInt32 command : kCommands) t.push_back(command == kSep ? kSeparator : Command(command));
    return t;
  }();
  return table;
}

TBBUTTON ToNative(const SToolbarButton& b) {
  TBBUTTON out{};
  out.iBitmap = b.image;
  out.idCommand = b.command;
  out.fsState = TBSTATE_ENABLED;
  out.fsStyle = b.separator ? TBSTYLE_SEP : TBSTYLE_BUTTON;
  out.iString = b.stringId;
  return out;
}

// An image list of the 16 x 16 images of the bitmap resource; null when either fails.
HIMAGELIST LoadImageList(SInt16 bitmapId) {
  // The list holds 16 x 16 images, starts with room for one image per customisation entry and
  // grows 4 at a time.
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8, kCustomizationCount, 4);
  if (!list) return nullptr;
  auto bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr),
                                                MAKEINTRESOURCEA(UInt16(bitmapId)), IMAGE_BITMAP, 0,
                                                0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
  // ImageList_Add splits the bitmap into 16-pixel-wide images and answers the index of the first
  // one, or -1 on failure.
  const int added = bitmap ? ImageList_Add(list, bitmap, nullptr) : -1;
  // The image list keeps its own copy of the images, so the bitmap can be freed at once.
  if (bitmap) DeleteObject(bitmap);
  if (added < 0) {
    ImageList_Destroy(list);
    return nullptr;
  }
  return list;
}

// The text of the command's menu item as the target answers it, without its shortcut.
std::string MenuText(SInt32 command) {
  LCommander* target = LCommander::GetActiveTarget();
  if (!target) return {};
  bool enabled = false, usesMark = false;
  UInt16 mark = 0;
  unsigned char text[256] = {};
  target->QueryCommandState(command, enabled, usesMark, mark, text);
  // The answer is a length-prefixed string, cut at the tab; e.g. "Undo Typing\tCtrl+Z" becomes
  // "Undo Typing".
  std::string out(reinterpret_cast<const char*>(text + 1), text[0]);
  return out.substr(0, out.find('\t'));
}

}  // namespace

const SToolbarButton* ToolbarButtons(SInt32& count) {
  // Both accessors answer pointers into the static tables, which stay valid for the program's run.
  count = SInt32(ButtonTable().size());
  return ButtonTable().data();
}

const SToolbarButton* ToolbarCustomizationButtons(SInt32& count) {
  count = SInt32(CustomizationTable().size());
  return CustomizationTable().data();
}

LButtonBar::LButtonBar(LStream* stream) : LView(stream), LCommander() {}

LButtonBar::LButtonBar(const SPaneRecord& pane, const SViewRecord& view, LView* superView,
                       LCommander* superior)
    : LView(pane, view, superView), LCommander(superior) {}

LButtonBar::~LButtonBar() {
  // While the window itself goes, its window part is gone and the cast answers none.
  if (auto* window = dynamic_cast<LWindow*>(GetOwnerWindow()))
    if (window->GetToolbarPane() == this) window->SetToolbarPane(nullptr);
  // The native toolbar is destroyed before its image lists, so it never holds lists that are
  // already freed.
  DestroyNativeWindow();
  if (fImages) ImageList_Destroy(fImages);
  if (fHotImages) ImageList_Destroy(fHotImages);
}

void LButtonBar::OnHierarchyBuilt() {
  LView::OnHierarchyBuilt();
  CreateToolbar();
}

void LButtonBar::CreateToolbar() {
  // A second call does nothing once the toolbar exists.
  if (!WindowHooks().ShowsToolbar() || fNativeWindow) return;
  HIMAGELIST images = LoadImageList(kToolbarImagesId);
  // Without the normal images no toolbar is made at all; the hot images are optional.
  if (!images) return;

  const HWND parent = GetWindowHandle();
  const QDPoint origin = GetNativeWindowOrigin();
  HWND toolbar = CreateWindowExA(
      0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CCS_TOP, origin.h,
      origin.v, fWidth, fHeight, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  // On failure the list is freed here, because fImages does not hold it yet.
  if (!toolbar) {
    ImageList_Destroy(images);
    return;
  }
  // From here on, the pane holds both the window and the list, and the destructor frees them.
  SetNativeWindow(toolbar);
  fImages = images;

  // This must come before any button is added, so the toolbar reads the TBBUTTON records at the
  // right size.
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, 20, 0);
  if (HWND tooltips = GetTooltipWindow())
    SendMessageA(toolbar, TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(tooltips), 0);
  SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(fImages));
  if ((fHotImages = LoadImageList(kToolbarHotImagesId)))
    SendMessageA(toolbar, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(fHotImages));

  std::vector<TBBUTTON> buttons;
  for (const SToolbarButton& b : ButtonTable()) buttons.push_back(ToNative(b));
  SendMessageA(toolbar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  // TB_AUTOSIZE fits the toolbar to its parent once the buttons are in.
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
  ShowWindow(toolbar, SW_SHOW);

  if (auto* window = dynamic_cast<LWindow*>(GetOwnerWindow()))
    if (!window->GetToolbarPane()) window->SetToolbarPane(this);
}

LRESULT LButtonBar::OnNotify(HWND, WPARAM, NMHDR* header) {
  if (!header) return 0;
  switch (header->code) {
    case TBN_GETBUTTONINFOA: {
      auto* info = reinterpret_cast<NMTOOLBARA*>(header);
      const std::vector<SToolbarButton>& table = CustomizationTable();
      // iItem runs over the customisation table; answering 0 past its end tells the toolbar there
      // are no more buttons to offer.
      if (info->iItem < 0 || size_t(info->iItem) >= table.size()) return 0;
      const SToolbarButton& entry = table[size_t(info->iItem)];
      info->tbButton = ToNative(entry);
      if (info->pszText && info->cchText > 0)
        LoadStringA(GetModuleHandleA(nullptr), UINT(entry.stringId), info->pszText,
                    std::min(info->cchText, 256));
      return 1;
    }
    case TBN_QUERYINSERT:
    case TBN_QUERYDELETE:
      // Answering 1 lets the user insert or delete any button while customising.
      return 1;
    case TTN_GETDISPINFOA: {
      // An inactive bar supplies no tooltip text.
      if (!IsActiveAndShown()) return 0;
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
      for (const SToolbarButton& b : ButtonTable()) {
        if (b.separator || UINT_PTR(b.command) != header->idFrom) continue;
        const std::string text =
            b.command == kCmdUndo || b.command == kCmdRedo ? MenuText(b.command) : "";
        if (!text.empty()) {
          // Text longer than szText is cut to fit, leaving room for the terminating zero.
          const size_t n = std::min<size_t>(text.size(), sizeof info->szText - 1);
          std::memcpy(info->szText, text.data(), n);
          info->szText[n] = 0;
          info->lpszText = info->szText;
        } else {
          info->hinst = GetModuleHandleA(nullptr);
          // With hinst set, a lpszText made by MAKEINTRESOURCE is read as a string resource id of
          // that module.
          info->lpszText = const_cast<LPSTR>(MAKEINTRESOURCEA(UInt16(b.stringId)));
        }
        break;
      }
      return 0;
    }
    default:
      return 0;
  }
}

void LButtonBar::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                 unsigned char* text) {
  // The bar's commands never show a mark; the flag is cleared before the base decides the rest.
  usesMark = false;
  LCommander::GetCommandState(command, enabled, usesMark, mark, text);
}
