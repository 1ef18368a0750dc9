/*
 * Runs the side pane. Each value change, show, hide, collapse and expand ends by requesting the
 * target commander: the shown panel's commander while the pane is shown and open, else the default
 * target, which is the tabs view unless changed.
 */
#include "widgets/TSceneTabs.h"

#include "application/UTheme.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/LMultiPanelView.h"
#include "widgets/TPanel.h"

// The default target starts as the tabs view itself.
TSceneTabs::TSceneTabs(LStream* stream) : TVerticalTabsView(stream), fDefaultTarget(this) {}

TSceneTabs::TSceneTabs(const SPaneRecord& pane, const SViewRecord& view)
    : TVerticalTabsView(pane, view), fDefaultTarget(this) {}

LCommander* TSceneTabs::GetTargetCommander() {
  if (IsShown() && !IsCollapsed())
    if (LMultiPanelView* mpv = GetMultiPanelView())
      if (auto* panel = dynamic_cast<TPanel*>(mpv->GetCurrentPanel())) return panel->GetCommander();
  return fDefaultTarget;
}

void TSceneTabs::Retarget() {
  if (LCommander* target = GetTargetCommander()) LCommander::RequestTarget(target);
}

void TSceneTabs::SetNumericValue(SInt32 value) {
  TVerticalTabsView::SetNumericValue(value);
  Retarget();
}

void TSceneTabs::OnShown() {
  TVerticalTabsView::OnShown();
  // Listeners hear kPaneFrameChanged on show and hide before the target moves.
  BroadcastPlain(kPaneFrameChanged);
  Retarget();
}

void TSceneTabs::OnHidden() {
  TVerticalTabsView::OnHidden();
  BroadcastPlain(kPaneFrameChanged);
  Retarget();
}

void TSceneTabs::OnDraw() {
  LMultiPanelView* mpv = GetMultiPanelView();
  if (mpv && mpv->IsShown() && !IsCollapsed()) {
    QDRect area;
    // The multi-panel view's port frame is turned into local coordinates before the theme clear
    // colour fills it.
    mpv->GetPortFrameRect(area);
    ConvertRectPortToLocal(area);
    ApplyThemeClearColour(area);
  }
  TVerticalTabsView::OnDraw();
}

void TSceneTabs::Collapse(bool animate) {
  TVerticalTabsView::Collapse(animate);
  Retarget();
}

void TSceneTabs::Expand(bool animate) {
  TVerticalTabsView::Expand(animate);
  Retarget();
}

TPanel* TSceneTabs::AddPanelTab(TScene* scene, LCommander* superior, SInt16 layoutId, TPanel* panel,
                                const LString& title, SInt16 iconId, SInt16 panelWidth,
                                bool resizable, SInt16 minWidth, SInt16 maxWidth, SInt16 helpList,
                                SInt16 helpIndex) {
  // A width of 20 or 30 becomes 100; 31 stays.
  if (panelWidth <= 30) panelWidth = 100;
  LMultiPanelView* mpv = GetMultiPanelView();
  if (!mpv) return nullptr;
  if (!panel) {
    try {
      LPane* built = BuildPaneFromPPob(layoutId, mpv, superior);
      panel = dynamic_cast<TPanel*>(built);
      // A built pane that is not a TPanel is deleted and null returned; any exception while
      // building also gives null.
      if (!panel) {
        delete built;
        return nullptr;
      }
    } catch (...) {
      return nullptr;
    }
  }
  panel->SetScene(scene);
  const SInt16 own = panel->GetPaneSize().width;
  if (panelWidth == 9999) panelWidth = own;
  if (minWidth == 9999) minWidth = own;
  if (maxWidth == 9999) maxWidth = own;
  // The panel follows the view through its bindings once both have the same size.
  const SDimension16 former = mpv->GetPaneSize();
  const SBooleanRect bindings = panel->GetFrameBinding();
  panel->SetFrameBinding(SBooleanRect{});
  mpv->ResizeTo(panel->GetPaneSize().width, panel->GetPaneSize().height, false);
  panel->SetFrameBinding(bindings);
  // The layout id becomes the panel's id in the view.
  mpv->AddPanel(UInt16(layoutId), panel, kPanelAtEnd);
  mpv->ResizeTo(former.width, former.height, false);
  panel->SetTab(
      AddTab(title, iconId, false, panelWidth, resizable, minWidth, maxWidth, helpList, helpIndex));
  return panel;
}
