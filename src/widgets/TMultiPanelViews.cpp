/*
 * Animated switching for panel views. TSlipperyMultiPanelView slides the new panel in from the
 * left while the old one moves out, in steps of the horizontal scroll unit, redrawing between
 * steps. TTabsMultiPanelView drives a slide through messages: one sets it up, another moves one
 * step, and a third finishes it. Ordinary switches are refused while a slide runs. The
 * scene-associated view sizes panels it produces to itself and gives them its scene and the target
 * before switching.
 */
#include "widgets/TMultiPanelViews.h"

#include "application/USidePanePreferences.h"
#include "framework/core/LCommander.h"
#include "graphics/TTavroGDI.h"
#include "scene/TSceneAssociationMixin.h"

void TSlipperyMultiPanelView::SwitchToPanel(UInt16 index, bool deleteOld) {
  const SInt32 step = GetScrollUnit().h;
  // Without animation or a positive step, the base class switches at once.
  if (!IsPanelAnimationOn() || step <= 0) {
    LMultiPanelView::SwitchToPanel(index, deleteOld);
    return;
  }
  if (index > GetPanelCount() || index == fCurrentIndex) return;
  LPane* old = GetCurrentPanel();
  // Index 0 and a missing current panel also go to the base class.
  LPane* next = index != 0 && old ? GetPanel(index) : nullptr;
  if (!next) {
    LMultiPanelView::SwitchToPanel(index, deleteOld);
    return;
  }
  const SInt32 width = GetPaneSize().width;
  next->OffsetBy(-width, 0, false);
  next->ShowPane();
  SInt32 moved = 0;
  // With a width of 300 and a step of 40, the loop makes seven steps to 280. The final moves below
  // add the last 20.
  while (moved + step < width) {
    old->OffsetBy(step, 0, true);
    next->OffsetBy(step, 0, true);
    moved += step;
    RedrawWindowNow();
    gGDI.FlushWindow(GetPortWindowHandle(), true);
  }
  old->OffsetBy(width - moved, 0, true);
  next->OffsetBy(width - moved, 0, true);
  old->HidePane();
  // The hidden old panel returns to its starting place.
  old->OffsetBy(-width, 0, false);
  if (deleteOld) {
    const UInt16 oldIndex = fCurrentIndex;
    delete old;
    // The slot is cleared so the list no longer holds the deleted panel.
    fPanels.ItemAt(oldIndex).pane = nullptr;
  }
  fCurrentIndex = index;
}

void TTabsMultiPanelView::SwitchToPanel(UInt16 index, bool deleteOld) {
  // While a message-driven slide runs, switches are ignored so the panels are not moved twice.
  if (fSliding) return;
  TSlipperyMultiPanelView::SwitchToPanel(index, deleteOld);
}

void TTabsMultiPanelView::MovePanels(SInt32 dh) {
  fOldPanel->OffsetBy(dh, 0, true);
  fNewPanel->OffsetBy(dh, 0, true);
}

void TTabsMultiPanelView::OnMessage(const TMessage& message) {
  const SInt32 step = GetScrollUnit().h;
  const SInt32 width = GetPaneSize().width;
  const SInt32 height = GetPaneSize().height;
  switch (message.GetMessageNumber()) {
    case 3333: {
      const auto* slide = dynamic_cast<const TTabSlideMessage*>(&message);
      const SInt32 target = message.GetParam();
      // The target panel index is the message's parameter, and the change in width is its value.
      if (!slide || target > GetPanelCount() || target == fCurrentIndex || step <= 0) return;
      fWidthChange = SInt16(slide->GetValue());
      fNewWidth = UInt16(width + fWidthChange);
      LPane* old = GetCurrentPanel();
      if (!old) return;
      LPane* next = target >= 1 ? GetPanel(UInt16(target)) : nullptr;
      if (!next) return;
      fTargetIndex = SInt16(target);
      fOldPanel = old;
      fNewPanel = next;
      next->ResizeTo(SInt16(fNewWidth), SInt16(height), false);
      // When widening, the new panel starts one old width to the right and both panels travel left
      // by that width. Otherwise it starts its new width to the left and both travel right by that
      // amount.
      if (fWidthChange > 0) {
        next->OffsetBy(width, 0, false);
        fDistance = SInt16(width);
      } else {
        next->OffsetBy(-SInt32(fNewWidth), 0, false);
        fDistance = SInt16(fNewWidth);
      }
      // Only the top and bottom stay bound during the slide. All four sides are bound again when
      // it ends.
      const SBooleanRect topAndBottom{false, true, false, true};
      old->SetFrameBinding(topAndBottom);
      next->SetFrameBinding(topAndBottom);
      next->ShowPane();
      fMoved = 0;
      fSliding = true;
      return;
    }
    case 3334: {
      if (!fSliding) return;
      const SInt32 rest = fDistance - fMoved;
      // The last step is clamped. With a distance of 300, 280 already moved and a step of 40, it
      // moves 20.
      const SInt32 by = rest > step ? step : rest;
      MovePanels(fWidthChange > 0 ? -by : by);
      fMoved = SInt16(fMoved + by);
      return;
    }
    case 3335: {
      if (!fSliding) return;
      const SInt32 sign = fWidthChange > 0 ? -1 : 1;
      // Moves whatever distance remains, in steps with a redraw after each, however many single
      // steps came before.
      while (fMoved + step < fDistance) {
        MovePanels(sign * step);
        fMoved = SInt16(fMoved + step);
        RedrawWindowNow();
        gGDI.FlushWindow(GetPortWindowHandle(), true);
      }
      if (fMoved < fDistance) {
        MovePanels(sign * (fDistance - fMoved));
        fMoved = fDistance;
        RedrawWindowNow();
        gGDI.FlushWindow(GetPortWindowHandle(), true);
      }
      const SBooleanRect all{true, true, true, true};
      fOldPanel->SetFrameBinding(all);
      fNewPanel->SetFrameBinding(all);
      fOldPanel->HidePane();
      fOldPanel->ResizeTo(SInt16(fNewWidth), SInt16(height), false);
      // The old panel, resized to the new width, is moved back to where it started.
      fOldPanel->OffsetBy(fWidthChange > 0 ? fDistance : -SInt32(fNewWidth), 0, false);
      fCurrentIndex = UInt16(fTargetIndex);
      fSliding = false;
      fOldPanel = fNewPanel = nullptr;
      return;
    }
    default:
      LMultiPanelView::OnMessage(message);
  }
}

LPane* TMultiPanelViewAssociatedWithScene::GetPanel(UInt16 index) {
  // Tested before the base call, so only a panel that was absent until now is resized to the view.
  const bool missing = GetPanelAt(index) == nullptr;
  LPane* panel = LMultiPanelView::GetPanel(index);
  if (panel && missing) {
    const SDimension16 size = GetPaneSize();
    panel->ResizeTo(size.width, size.height, true);
  }
  return panel;
}

void TMultiPanelViewAssociatedWithScene::SwitchToPanel(UInt16 index, bool deleteOld) {
  if (index != 0) {
    if (LPane* panel = GetPanel(index)) {
      // Only panels that join a scene get the view's scene, and only when it differs.
      if (auto* association = dynamic_cast<TSceneAssociationMixin*>(panel))
        if (association->GetScene() != fScene) association->SetScene(fScene);
      // A panel that takes commands becomes the target.
      if (auto* commander = dynamic_cast<LCommander*>(panel)) LCommander::RequestTarget(commander);
    }
  }
  TTabsMultiPanelView::SwitchToPanel(index, deleteOld);
}
