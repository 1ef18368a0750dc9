// The editions' window hooks: the side-panel tabs of a new sky window, its set-up, the layout
// saved when it closes, the show and hide of all side controls, the mouse-tool restrictions and
// the file tests that decide which panels exist.
#include <cstring>
#include <initializer_list>

#include "application/TAlvorProduct.h"
#include "application/TBaseWindow.h"
#include "application/TBrentaProduct.h"
#include "application/TCorvelProduct.h"
#include "application/TDusaneProduct.h"
#include "application/TElvarProduct.h"
#include "application/TFennickProduct.h"
#include "application/TGastelProduct.h"
#include "application/TLindorProduct.h"
#include "application/TMarwenProduct.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"
#include "layers/UStandardFolders.h"
#include "platform/win32/WinInput.h"
#include "scene/TScene.h"
#include "widgets/TDividerControl.h"
#include "widgets/TPanel.h"
#include "widgets/TSceneTabs.h"
#include "widgets/TVerticalTabButton.h"

namespace {

// String-list ids. Each tab's title is item SPanelTab::title of list 10132, and list 3011 is
// passed to every tab as its help list.
constexpr SInt16 kPanelTitles = 10132;
constexpr SInt16 kPanelHelpList = 3011;
// String lists that SolarPanelFileExists and the TDusaneProduct file tests read folder and file
// names from, by item.
constexpr SInt16 kDataFileNames = 5001, kUserFolderNames = 5000, kFileNames = 10000;

// The saved width of a side panel, by its preference key (10108/n), or the fixed width.
SInt16& PanelWidthPreference(TPreferences& p, SInt16 key) {
  // The keys match SPanelTab::widthKey and kPanelKeys. Any key not listed falls through to the
  // calendar's field, fSidePaneSize122. The function returns a reference, so AddTab reads the
  // width through it and SaveWindowLayout writes it.
  switch (key) {
    case 52: return p.fSidePaneSize52;
    case 53: return p.fSidePaneSize53;
    case 56: return p.fSidePaneSize56;
    case 100: return p.fSidePaneSize100;
    case 101: return p.fSidePaneSize101;
    case 93: return p.fSidePaneSize93;
    case 119: return p.fSidePaneSize119;
    case 54: return p.fSidePaneSize54;
    case 89: return p.fSidePaneSize89;
    case 55: return p.fSidePaneSize55;
    case 57: return p.fSidePaneSize57;
    case 116: return p.fSidePaneSize116;
    default: return p.fSidePaneSize122;
  }
}

// A side-panel tab: layout id, title item, width key (0: the fixed width), width bounds, icon.
struct SPanelTab {
  SInt16 layout;
  SInt16 title;
  // Zero means fixedWidth is used and no preference is read or saved for the tab.
  SInt16 widthKey;
  SInt16 fixedWidth;
  SInt16 minWidth;
  SInt16 maxWidth;
  SInt16 icon;
};

// Only kEvents has no width key, so it always opens 360 pixels wide. It also has no entry in
// kPanelKeys, so its width is never saved.
constexpr SPanelTab kFind{903, 3, 52, 0, 120, 900, 2};
constexpr SPanelTab kOptions{910, 1, 53, 0, 200, 500, 1};
constexpr SPanelTab kGoPanel{923, 12, 93, 0, 280, 600, 9};
constexpr SPanelTab kInfo{918, 7, 54, 0, 243, 500, 5};
constexpr SPanelTab kInfoSearch{919, 11, 89, 0, 243, 500, 10};
constexpr SPanelTab kCompass{925, 14, 119, 0, 280, 600, 12};
constexpr SPanelTab kCalendar{926, 15, 122, 0, 400, 700, 1};
constexpr SPanelTab kEvents{950, 16, 0, 360, 360, 700, 13};
constexpr SPanelTab kPlanets{913, 6, 55, 0, 250, 700, 3};
constexpr SPanelTab kSolar{917, 10, 101, 0, 280, 500, 8};
constexpr SPanelTab kIndicators{915, 9, 57, 0, 140, 500, 7};
constexpr SPanelTab kTelescope{1031, 5, 100, 0, 280, 500, 6};

// The panes of the side panels whose widths the preferences keep, with their keys.
struct SPanelKey {
  FourCharCode pane;
  SInt16 key;
};
// SaveWindowLayout walks this table. Keys 56 and 116 are saved here, but no SPanelTab above reads
// them.
constexpr SPanelKey kPanelKeys[] = {
    {'Find', 52}, {'Opti', 53}, {'Movi', 56},  {'TePa', 100}, {'Solr', 101},
    {'GoPl', 93}, {'CoPl', 119}, {'InfP', 54}, {'InfS', 89},  {'Plan', 55},
    {'Ind7', 57}, {'StrB', 116}, {'Clnd', 122},
};

// The width comes from the saved preference when the tab has a key, otherwise from its fixed
// width. A zero bound or layout argument keeps the tab's own value. For example, kFind with
// arguments 250, 450 and 902 gets layout 902, bounds 250 to 450 and the width saved under key 52.
// Returns the new panel so callers can record it.
TPanel* AddTab(TSceneTabs* tabs, LCommander* commander, const SPanelTab& tab,
               SInt16 minWidth = 0, SInt16 maxWidth = 0, SInt16 layout = 0) {
  const SInt16 width =
      tab.widthKey ? PanelWidthPreference(CurrentPreferences(), tab.widthKey) : tab.fixedWidth;
  return tabs->AddPanelTab(tabs->GetScene(), commander, layout ? layout : tab.layout, nullptr,
                           LStr255(kPanelTitles, tab.title), 0, width, true,
                           minWidth ? minWidth : tab.minWidth, maxWidth ? maxWidth : tab.maxWidth,
                           kPanelHelpList, tab.icon);
}

// A zero folder list gives an empty sub-folder name, so the file is looked for in the data folder
// itself. Returns true only when the file is located and also exists.
bool DataFileExists(SInt16 folderList, SInt16 folderItem, const LStr255& name) {
  LFile file;
  const LStr255 folder = folderList ? LStr255(folderList, folderItem) : LStr255();
  return LocateFileInStandardFolder(kDataFolder, folder, name, file, false) == noErr &&
         file.Exists();
}

// A new window that would cover another regular window exactly steps down and right by a
// title bar's height, keeping its bottom-right corner, so that it shows as a window of its own.
void StaggerFromOtherWindows(LWindow* window) {
  // The window steps 22 pixels at a time, at most ten times, so it moves by no more than 220
  // pixels.
  constexpr SInt16 kStep = 22;
  constexpr int kMostSteps = 10;
  QDRect bounds = window->GetGlobalBounds();
  const QDRect first = bounds;
  // Each pass looks for another shown regular window whose top-left corner equals the current one.
  // Only that corner is compared.
  for (int step = 0; step < kMostSteps; ++step) {
    bool covered = false;
    TArrayIterator<LWindow*> it(GetWindowList());
    LWindow* other;
    while (!covered && it.Next(other))
      if (other != window && other->IsRegular() && other->IsShown()) {
        const QDRect b = other->GetGlobalBounds();
        covered = b.left == bounds.left && b.top == bounds.top;
      }
    if (!covered) break;
    // Only left and top move, so each step makes the window 22 pixels narrower and shorter.
    bounds.left = SInt16(bounds.left + kStep);
    bounds.top = SInt16(bounds.top + kStep);
  }
  // The new bounds are used only if the window moved and is still wider and taller than 88 pixels.
  // For example, a 100-pixel-wide window moved once would be 78 wide, so it keeps its old frame.
  if (bounds.left != first.left && bounds.Width() > 4 * kStep && bounds.Height() > 4 * kStep)
    window->SetGlobalBounds(bounds);
}

// A null window, or one without the zoomable attribute, is left unchanged.
void ZoomWindowIfAllowed(LWindow* window) {
  if (window && window->HasAttribute(kWindowZoomable)) window->ZoomWindow(true);
}

// Does nothing when no pane has the id or the pane is not a divider.
void MoveDivider(LWindow* window, FourCharCode id, SInt16 position) {
  if (auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneWithIdInside(id)))
    divider->SetFirstPaneSize(position, false);
}

// Keys 79 to 85 map to their own fields, and any other key maps to fShowPaneSize86.
SInt16& ShowPanePreference(TPreferences& p, SInt16 key) {
  switch (key) {
    case 79: return p.fShowPaneSize79;
    case 80: return p.fShowPaneSize80;
    case 81: return p.fShowPaneSize81;
    case 82: return p.fShowPaneSize82;
    case 83: return p.fShowPaneSize83;
    case 84: return p.fShowPaneSize84;
    case 85: return p.fShowPaneSize85;
    default: return p.fShowPaneSize86;
  }
}

// Full screen on the primary display with one monitor, else on the second.
void ObeyDisplayCommand(LWindow* window, SInt32 singleMonitorCommand) {
  // The window is shown before the command is sent. With more than one monitor, the second-monitor
  // command replaces the one given.
  window->ShowPane();
  window->DispatchCommand(CountMonitors() > 1 ? SInt32(kDisplaySecondMonitor)
                                              : singleMonitorCommand,
                          nullptr);
}

}  // namespace

// ---- The base rules ----

bool TProduct::AreSceneTabsShown(LWindow* window) const {
  // A null window, or one without a scene-tabs pane, counts as showing the tabs.
  LPane* tabs = window ? window->FindPaneWithIdInside(kSceneTabsPane) : nullptr;
  return !tabs || tabs->IsShown();
}

void TProduct::ToggleSceneTabs(LWindow* window) {
  if (!window) return;
  // The state is read before anything changes. The toolbar and the button bar are toggled only
  // when they match the old state, so all of them end up in the same new state. For example, when
  // the tabs are shown, the tabs are hidden, a shown toolbar is toggled off and a hidden toolbar
  // stays hidden.
  const bool shown = AreSceneTabsShown(window);
  if (LPane* tabs = window->FindPaneWithIdInside(kSceneTabsPane)) {
    if (shown)
      tabs->HidePane();
    else
      tabs->ShowPane();
  }
  auto* base = dynamic_cast<TBaseWindow*>(window);
  if (auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneWithIdInside(kDividerPane))) {
    // The divider takes its alternate look only when the tabs are being hidden in a full-screen
    // TBaseWindow.
    divider->SetAltLook(shown && base && base->GetDisplayMode() == kDisplayFullScreen);
    divider->InvalidateFrame();
  }
  if (LPane* toolbar = window->FindPaneWithIdInside(kToolbarPane);
      toolbar && toolbar->IsShown() == shown)
    window->DispatchCommand(kCmdToggleToolbar, nullptr);
  if (LPane* bar = window->FindPaneWithIdInside(kButtonBarPane); bar && bar->IsShown() == shown)
    window->DispatchCommand(kCmdToggleButtonBar, nullptr);
}

// A saved new-window frame is used when one is set; otherwise the window is zoomed. Staggering
// runs after either.
void TProduct::SetUpNewWindow(LWindow* window, LWindow*, TScene*) {
  if (!window) return;
  const SavedWindowFrame& frame = CurrentPreferences().fNewWindowFrame;
  if (!frame.IsUnset())
    window->SetGlobalBounds(QDRect(frame.left, frame.top, frame.right, frame.bottom));
  else
    ZoomWindowIfAllowed(window);
  StaggerFromOtherWindows(window);
  // The sky view keeps its field of view (width and height -1).
}

void TProduct::SaveWindowLayout(TScene* skyView, LWindow* window) {
  // A null window is taken from the sky view; if both are null, nothing is saved.
  if (!window && skyView) window = skyView->GetWindow();
  if (!window) return;
  TPreferences& preferences = CurrentPreferences();
  if (auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneWithIdInside(kDividerPane)))
    preferences.fSidePaneSize51 = divider->GetFirstPaneSize();
  for (const SPanelKey& entry : kPanelKeys) {
    auto* panel = dynamic_cast<TPanel*>(window->FindPaneWithIdInside(entry.pane));
    // Panels without a tab are skipped, so their saved width stays as it was.
    if (panel && panel->GetTab())
      PanelWidthPreference(preferences, entry.key) = panel->GetTab()->GetPanelWidth();
  }
}

bool TProduct::SolarPanelFileExists() {
  // The file name is item 15 of kFileNames followed by item 2 of kDataFileNames, looked for in
  // data sub-folder item 22.
  LStr255 name(kFileNames, 15);
  name += LStr255(kDataFileNames, 2);
  return DataFileExists(kDataFileNames, 22, name);
}

bool TProduct::HasCurrentAllSkyImage() {
  return false;
}

// ---- Side-panel tabs ----

namespace {

// Every tab of the table, the calendar panel recorded; the telescope tab's minimum width differs.
void AddEveryTab(TProduct& product, TSceneTabs* tabs, LCommander* commander,
                 SInt16 telescopeMinimum) {
  if (!tabs) return;
  // The calendar panel is recorded so EnableCalendarTab can reach it later.
  for (const SPanelTab& tab : {kFind, kOptions, kGoPanel, kInfo, kInfoSearch, kCompass, kCalendar,
                               kEvents, kPlanets}) {
    TPanel* panel = AddTab(tabs, commander, tab);
    if (tab.layout == kCalendar.layout) product.SetCalendarPanel(panel);
  }
  // The solar tab depends on its file. Indicators and telescope always come last, which fixes the
  // tab order.
  if (TProduct::SolarPanelFileExists()) AddTab(tabs, commander, kSolar);
  AddTab(tabs, commander, kIndicators);
  // A zero minimum keeps the telescope tab's 280, while Brenta passes 276.
  AddTab(tabs, commander, kTelescope, telescopeMinimum);
}

}  // namespace

void TCorvelProduct::BuildSidePaneTabs(LWindow*, TSceneTabs* tabs, LCommander* commander) {
  AddEveryTab(*this, tabs, commander, 0);
}

void TBrentaProduct::BuildSidePaneTabs(LWindow*, TSceneTabs* tabs, LCommander* commander) {
  AddEveryTab(*this, tabs, commander, 276);
}

// Lite adds no calendar, planets or telescope tab and records no calendar panel. Its indicators
// tab depends on ShowsSelectionMenuItemsB.
void TFennickLiteProduct::BuildSidePaneTabs(LWindow*, TSceneTabs* tabs, LCommander* commander) {
  if (!tabs) return;
  for (const SPanelTab& tab : {kFind, kOptions, kGoPanel, kInfo, kInfoSearch, kCompass, kEvents})
    AddTab(tabs, commander, tab);
  if (SolarPanelFileExists()) AddTab(tabs, commander, kSolar);
  if (ShowsSelectionMenuItemsB()) AddTab(tabs, commander, kIndicators);
}

// The find tab uses layout 902 instead of 903. The compass, info and search tabs are bounded to
// 450 pixels, and events keeps its own bounds.
void TAlvorProduct::BuildSidePaneTabs(LWindow*, TSceneTabs* tabs, LCommander* commander) {
  if (!tabs) return;
  AddTab(tabs, commander, kFind, 250, 450, 902);
  AddTab(tabs, commander, kCompass, 350, 450);
  AddTab(tabs, commander, kInfo, 250, 450);
  AddTab(tabs, commander, kInfoSearch, 250, 450);
  AddTab(tabs, commander, kEvents);
  // The telescope panel needs a loaded telescope plug-in; the plug-in host has none yet.
}

// Each optional tab depends on a data file. The calendar panel is recorded only when its tab is
// made; otherwise the previously recorded panel stays.
void TDusaneProduct::BuildSidePaneTabs(LWindow*, TSceneTabs* tabs, LCommander* commander) {
  if (!tabs) return;
  AddTab(tabs, commander, kFind, 120, 500, 902);
  for (const SPanelTab& tab : {kOptions, kGoPanel, kInfo, kInfoSearch, kCompass})
    AddTab(tabs, commander, tab);
  if (HasCalendarFile()) SetCalendarPanel(AddTab(tabs, commander, kCalendar));
  if (HasPanel950File()) AddTab(tabs, commander, kEvents);
  if (SolarPanelFileExists()) AddTab(tabs, commander, kSolar);
  if (HasIndicatorFile()) AddTab(tabs, commander, kIndicators);
}

// These two files are looked for in the data folder itself, each named by item 1 of its list.
bool TDusaneProduct::HasPanel950File() const {
  return DataFileExists(0, 0, LStr255(10118, 1));
}

bool TDusaneProduct::HasCalendarFile() const {
  return DataFileExists(0, 0, LStr255(10220, 1));
}

// The file is item 5 of kUserFolderNames, inside data sub-folder item 7.
bool TDusaneProduct::HasIndicatorFile() const {
  return DataFileExists(kDataFileNames, 7, LStr255(kUserFolderNames, 5));
}

// ---- New windows ----

void TElvarProduct::SetUpNewWindow(LWindow* window, LWindow*, TScene*) {
  // SetCursorPos clamps to the screen, so (9999, 9999) puts the cursor at the bottom-right corner.
  if (!window) return;
  // The projector keeps its field of view (it is read and set again).
  ObeyDisplayCommand(window, kDisplayFullScreen);
  SetCursorPos(9999, 9999);
}

void TGastelProduct::SetUpNewWindow(LWindow* window, LWindow*, TScene*) {
  if (!window) return;
  ObeyDisplayCommand(window, kDisplayFullScreenWithMenu);
  // The five motion agents come with the scene's agents.
  SetCursorPos(9999, 9999);
}

// The base set-up runs first (saved frame or zoom, then staggering), then the windowed display
// command, or the second-monitor command when there is more than one monitor.
void TGastelHollinProduct::SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) {
  TProduct::SetUpNewWindow(window, controls, skyView);
  if (window) ObeyDisplayCommand(window, kDisplayWindow);
}

// The command is sent directly, without the ShowPane call and monitor count that
// ObeyDisplayCommand adds.
void TLindorProduct::SetUpNewWindow(LWindow* window, LWindow*, TScene*) {
  if (window) window->DispatchCommand(kDisplayFullScreen, nullptr);
}

void TFennickProduct::SetUpNewWindow(LWindow* window, LWindow*, TScene*) {
  if (!window) return;
  TPreferences& preferences = CurrentPreferences();
  // Pop-ups 'Pop1' to 'Pop4' get values 83 to 86. Adding i to 'Pop0' raises the code's last
  // character, so i = 1 gives 'Pop1'.
  for (SInt16 i = 1; i <= 4; ++i)
    if (auto* popup = dynamic_cast<LControl*>(window->FindPaneWithIdInside('Pop0' + i)))
      popup->SetNumericValue(ShowPanePreference(preferences, SInt16(82 + i)));
  ZoomWindowIfAllowed(window);
  // After zooming, the dividers take values 79 to 82 in order, from 'dOne' with 79 to 'RigD' with
  // 82.
  const FourCharCode dividers[] = {'dOne', 'dTwo', 'dThr', 'RigD'};
  for (SInt16 i = 0; i < 4; ++i)
    MoveDivider(window, dividers[i], ShowPanePreference(preferences, SInt16(79 + i)));
  // The multi-panel views' panels and the motion agents come with their subsystems.
}

void TFennickLiteProduct::SetUpNewWindow(LWindow* window, LWindow*, TScene*) {
  if (!window) return;
  // Lite sets only the first pop-up and divider, from values 83 and 79, which its
  // SetFactoryDefaults makes 2 and 400.
  if (auto* popup = dynamic_cast<LControl*>(window->FindPaneWithIdInside('Pop1')))
    popup->SetNumericValue(CurrentPreferences().fShowPaneSize83);
  ZoomWindowIfAllowed(window);
  MoveDivider(window, 'dOne', CurrentPreferences().fShowPaneSize79);
}

void TFennickHollinProduct::SetUpNewWindow(LWindow* window, LWindow* controls, TScene* skyView) {
  TFennickLiteProduct::SetUpNewWindow(window, controls, skyView);
  // The square field of view is set through the projector once the scene pane exists.
}

// ---- Closing, side controls, tools ----

void TFennickProduct::SaveWindowLayout(TScene* skyView, LWindow* window) {
  // The base save runs first. The window is then worked out again the same way, because the base
  // does not hand back the one it found.
  TProduct::SaveWindowLayout(skyView, window);
  if (!window && skyView) window = skyView->GetWindow();
  if (!window) return;
  TPreferences& preferences = CurrentPreferences();
  // This reverses SetUpNewWindow: the pop-up values go back into 83 to 86.
  for (SInt16 i = 1; i <= 4; ++i)
    if (auto* popup = dynamic_cast<LControl*>(window->FindPaneWithIdInside('Pop0' + i)))
      ShowPanePreference(preferences, SInt16(82 + i)) = SInt16(popup->GetNumericValue());
  // A missing pane reads as width 0. Only positive widths are stored, so an absent or collapsed
  // pane keeps its saved value.
  const auto width = [window](FourCharCode id) -> SInt16 {
    LPane* pane = window->FindPaneWithIdInside(id);
    return pane ? pane->GetPaneSize().width : 0;
  };
  if (width('Mul1') > 0) preferences.fShowPaneSize79 = width('Mul1');
  if (width('Mul2') > 0) preferences.fShowPaneSize80 = width('Mul2');
  // Value 82, set up as the 'RigD' divider position, is saved here as the height of 'RigT'. 'Mul3'
  // is saved only when that pane has height.
  LPane* right = window->FindPaneWithIdInside('RigT');
  if (right && right->GetPaneSize().height > 0) {
    preferences.fShowPaneSize82 = right->GetPaneSize().height;
    if (width('Mul3') > 0) preferences.fShowPaneSize81 = width('Mul3');
  }
}

// Fennick decides by the 'Pan1' pane instead of the scene-tabs pane, and the base ToggleSceneTabs
// uses this answer through the virtual call.
bool TFennickProduct::AreSceneTabsShown(LWindow* window) const {
  LPane* first = window ? window->FindPaneWithIdInside('Pan1') : nullptr;
  return !first || first->IsShown();
}

// Each listed tool becomes tool 0; the others pass unchanged.
void TLindorProduct::RestrictMouseTool(SInt16& tool) const {
  for (SInt16 restricted : {1, 4, 5, 6, 7, 10, 11})
    if (tool == restricted) tool = 0;
}

// Tools 6, 7 and 10 become tool 2; the others pass unchanged.
void TFennickProduct::RestrictMouseTool(SInt16& tool) const {
  if (tool == 6 || tool == 7 || tool == 10) tool = 2;
}

// Each listed tool becomes tool 3; tool 3 itself and any unlisted tool pass unchanged.
void TMarwenProduct::RestrictMouseTool(SInt16& tool) const {
  for (SInt16 restricted : {1, 2, 4, 5, 6, 7, 10})
    if (tool == restricted) tool = 3;
}
