/*
 * Manages the side pane. The view holds a multi-panel view and, at its right edge, a strip of
 * vertical tab buttons, with a grip band just left of the strip. Tabs are the strip's subpanes,
 * numbered 1..n in strip order. The view's numeric value mirrors the selected index and is kept
 * within 1..CountTabs as tabs are added. Each tab broadcasts to this view: its value message
 * selects it and opens the pane, and a toggle collapses or expands the pane. The multi-panel view
 * listens to this view. Selecting, collapsing, expanding and grip dragging all end in resizing
 * this view, with kPaneFrameChanged and animation messages broadcast so listeners can follow.
 */
#include "widgets/TVerticalTabsView.h"

#include <string>

#include "application/USidePanePreferences.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LMultiPanelView.h"
#include "framework/win32/LWindowThemeAttachment.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTabListRecords.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "utilities/UCursors.h"

namespace {

constexpr SInt16 kStripWidth = kVerticalTabWidth;
constexpr SInt16 kTextureNames = 10174;
constexpr SInt16 kStripBackgroundIndex = 55;

// One colour per column of the six-pixel grip band, from left to right; the last colour also draws
// the band's top and bottom edges.
const QDColour kActiveBand[6] = {{0x0C0C, 0x5454, 0xB1B1}, {0xA5A5, 0xC4C4, 0xE6E6},
                                 {0xB7B7, 0xD2D2, 0xEFEF}, {0x7676, 0xADAD, 0xE9E9},
                                 {0x9C9C, 0xCFCF, 0xFFFF}, {0x0C0C, 0x5454, 0xB1B1}};
const QDColour kInactiveBand[6] = {{0x8A8A, 0x8A8A, 0x8A8A}, {0xD6D6, 0xD6D6, 0xD6D6},
                                   {0xE4E4, 0xE4E4, 0xE4E4}, {0xD2D2, 0xD2D2, 0xD2D2},
                                   {0xEEEE, 0xEEEE, 0xEEEE}, {0x8A8A, 0x8A8A, 0x8A8A}};

void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
  gGDI.MoveTo(h1, v1);
  gGDI.LineTo(h2, v2);
}

SInt16 TabLength(LPane* tab) {
  return tab->GetPaneSize().height;
}

}  // namespace

FourCharCode MakeTabPaneIdFor(SInt32 number) {
  // "tb" plus the number, padded to four characters, e.g. 7 gives "tb7 " and 42 gives "tb42". Only
  // the first four characters form the id, so 10 and 100 both give "tb10"; InsertTab renumbers
  // once its next number reaches 100.
  std::string text = "tb" + std::to_string(number);
  if (text.size() < 4) text += ' ';
  return (FourCharCode(UInt8(text[0])) << 24) | (FourCharCode(UInt8(text[1])) << 16) |
         (FourCharCode(UInt8(text[2])) << 8) | FourCharCode(UInt8(text[3]));
}

// The pane record is read before the view record, in the stream's order.
TVerticalTabsView::TVerticalTabsView(LStream* stream)
    : TVerticalTabsView(stream->ReadPaneRecord(), stream) {}

TVerticalTabsView::TVerticalTabsView(const SPaneRecord& pane, LStream* stream)
    : TVerticalTabsView(pane, stream->ReadViewRecord()) {}

TVerticalTabsView::TVerticalTabsView(const SPaneRecord& pane, const SViewRecord& view)
    : LView(pane, view), fAnimationStep(view.scrollUnitH) {
  SetTabTextTraits(kTabTextTraits);
}

void TVerticalTabsView::SetTabTextTraits(SInt16 id) {
  fTabTextTraits = id;
  STextTraits traits;
  LoadTextTraits(id, traits);
  const LStr255 verdana("Verdana");
  LStr255 given;
  given.AssignPString(traits.fontName);
  // A traits record that names Verdana with font number 0 makes the tabs use the next traits id
  // instead.
  if (traits.fontNumber == 0 && given.CompareTo(verdana) == 0) fTabTextTraits = SInt16(id + 1);
}

void TVerticalTabsView::OnCreationComplete() {
  LView::OnCreationComplete();
  // The strip is built before listening starts; the multi-panel view's first width becomes the
  // open width Expand uses when no tab is selected.
  MakeTabStrip();
  EnableListening();
  if (LMultiPanelView* mpv = GetMultiPanelView()) {
    Subscribe(mpv);
    fDefaultOpenWidth = mpv->GetPaneSize().width;
  }
}

void TVerticalTabsView::MakeTabStrip() {
  const SDimension16 size = GetPaneSize();
  SPaneRecord r;
  r.paneID = kTabStripId;
  r.width = kStripWidth;
  // The strip's height is the view's height less its user data. It sits at the right edge and is
  // bound to the top, right and bottom, so it follows resizes.
  r.height = SInt16(size.height - GetUserData());
  r.visible = true;
  r.enabled = true;
  r.bindTop = r.bindRight = r.bindBottom = true;
  r.left = size.width - kStripWidth;
  r.top = 0;
  SViewRecord v;
  auto* strip = new LView(r, v, this);
  strip->Attach(
      new TPaneThemeAttachmentTexture(strip, LStr255(kTextureNames, kStripBackgroundIndex)));
  strip->CompleteCreation();
  fTabStrip = strip;
}

LMultiPanelView* TVerticalTabsView::GetMultiPanelView() {
  return dynamic_cast<LMultiPanelView*>(FindPaneWithIdInside(kMultiPanelViewId));
}

bool TVerticalTabsView::IsCollapsed() {
  LMultiPanelView* mpv = GetMultiPanelView();
  // Collapsed means the multi-panel view exists and is zero wide; without one the pane never
  // counts as collapsed.
  return mpv && mpv->GetPaneSize().width == 0;
}

void TVerticalTabsView::BroadcastPlain(SInt32 number) {
  Broadcast(TMessage(number, 0, static_cast<LPane*>(this)));
}

SInt16 TVerticalTabsView::CollapsedWidth() {
  // With a selected tab the closed width keeps the strip and grip band visible; without one the
  // pane closes to nothing.
  return fSelectedTab ? SInt16(kStripWidth + kGripBandWidth) : SInt16(0);
}

void TVerticalTabsView::Collapse(bool animate) {
  const SInt16 closed = CollapsedWidth();
  const SInt16 width = GetPaneSize().width;
  const SInt32 step = fAnimationStep;
  // Slides the view left one step per redrawn frame until less than a step remains. Then it moves
  // the rest and back by the full distance without refresh, so the view is where it started before
  // the final resize. For distance 100 and step 30: moves of 30, 60 and 90, then the last 10.
  if (animate) {
    BroadcastPlain(kPaneAnimationStarting);
    const SInt32 distance = width - closed;
    SInt32 moved = 0;
    // A step of 0 or less skips the loop, so the whole move happens at once.
    while (step > 0 && moved + step < distance) {
      OffsetBy(-step, 0, true);
      BroadcastPlain(kPaneFrameChanged);
      moved += step;
      RedrawWindowNow();
      BroadcastPlain(kPaneAnimationStep);
    }
    OffsetBy(-(distance - moved), 0, false);
    OffsetBy(distance, 0, false);
    BroadcastPlain(kPaneAnimationEnded);
  }
  ResizeTo(closed, GetPaneSize().height, true);
  BroadcastPlain(kPaneFrameChanged);
  if (LMultiPanelView* mpv = GetMultiPanelView()) mpv->HidePane();
}

void TVerticalTabsView::Expand(bool animate) {
  // The panels are shown first, then the view is resized to its full target before any sliding.
  if (LMultiPanelView* mpv = GetMultiPanelView()) mpv->ShowPane();
  // The target is the selected tab's panel width plus the strip and grip band, e.g. a 200-pixel
  // panel gives 200 + 19 + the band width.
  const SInt16 target = fSelectedTab
                            ? SInt16(fSelectedTab->GetPanelWidth() + kStripWidth + kGripBandWidth)
                            : fDefaultOpenWidth;
  const SInt16 old = GetPaneSize().width;
  ResizeTo(target, GetPaneSize().height, true);
  if (animate) {
    const SInt32 step = fAnimationStep;
    BroadcastPlain(kPaneAnimationStarting);
    const SInt32 distance = target - old;
    // Shifts the already widened view left by its growth, then steps it back right, so it appears
    // to slide open.
    OffsetBy(-distance, 0, false);
    SInt32 moved = 0;
    while (step > 0 && moved + step < distance) {
      OffsetBy(step, 0, true);
      BroadcastPlain(kPaneFrameChanged);
      moved += step;
      RedrawWindowNow();
      BroadcastPlain(kPaneAnimationStep);
    }
    OffsetBy(distance - moved, 0, true);
    BroadcastPlain(kPaneAnimationEnded);
  }
  BroadcastPlain(kPaneFrameChanged);
}

void TVerticalTabsView::ResizeForPanel(SInt16 panelWidth, bool animate) {
  // The inverse of Expand's sum: panel width plus strip plus grip band.
  ResizePane(animate, SInt16(panelWidth + kStripWidth + kGripBandWidth));
}

void TVerticalTabsView::ResizePane(bool animate, SInt16 newWidth) {
  const SInt16 width = GetPaneSize().width;
  const SInt32 delta = newWidth - width;
  // When the width does not change, nothing is resized or broadcast.
  if (delta == 0) return;
  if (!animate) {
    ResizeTo(newWidth, GetPaneSize().height, true);
  } else {
    const SInt32 step = fAnimationStep;
    BroadcastPlain(kPaneAnimationStarting);
    // Listeners receive the selected index and the signed width change before any step.
    const TTabSlideMessage begin(kTabSlideBegin, GetSelectedTabIndex(), static_cast<LPane*>(this),
                                 SInt16(delta));
    Broadcast(begin);
    // Sign and magnitude let one loop grow or shrink. With delta -50 and step 20, the steps are
    // -20 and -20, then a remainder of -10.
    const SInt32 sign = delta < 0 ? -1 : 1;
    const SInt32 total = delta < 0 ? -delta : delta;
    SInt32 moved = 0;
    while (step > 0 && moved + step < total) {
      Broadcast(TMessage(kTabSlideStep, 0, nullptr));
      ResizeBy(sign * step, 0, true);
      BroadcastPlain(kPaneFrameChanged);
      RedrawWindowNow();
      BroadcastPlain(kPaneAnimationStep);
      moved += step;
    }
    // The remainder is applied even when the step is 0 or less, so the full change still happens.
    if (total - moved > 0) {
      Broadcast(TMessage(kTabSlideStep, 0, nullptr));
      ResizeBy(sign * (total - moved), 0, true);
      BroadcastPlain(kPaneFrameChanged);
      RedrawWindowNow();
      BroadcastPlain(kPaneAnimationStep);
    }
    BroadcastPlain(kPaneAnimationEnded);
    Broadcast(TMessage(kTabSlideEnd, 0, nullptr));
  }
  BroadcastPlain(kPaneFrameChanged);
}

void TVerticalTabsView::SetMinValue(SInt32 minimum) {
  fMinValue = minimum;
  // Tightening the range can pull the value through SetNumericValue, which may also select a tab.
  if (fValue < minimum) SetNumericValue(minimum);
}

void TVerticalTabsView::SetMaxValue(SInt32 maximum) {
  fMaxValue = maximum;
  if (fValue > maximum) SetNumericValue(maximum);
}

void TVerticalTabsView::SetNumericValue(SInt32 value) {
  // Clamps min first: with min 1 and max 0 (no tabs) the value becomes 1, and selecting index 1
  // then finds no tab.
  if (value < fMinValue)
    value = fMinValue;
  else if (value > fMaxValue)
    value = fMaxValue;
  if (value != fValue) {
    fValue = value;
    // A real change is broadcast with the pane id as the message number and the new index as its
    // parameter.
    Broadcast(TMessage(SInt32(GetPaneId()), fValue, static_cast<LPane*>(this)));
  }
  // Runs even when the value did not change, so the selection is brought back in line with the
  // value.
  if (value != GetSelectedTabIndex()) SelectTabByIndex(value, true);
}

SInt16 TVerticalTabsView::MeasureTab(const LString& title, bool hasIcon) {
  StTextStateSaver text;
  StPenAndColourSaver pen;
  ApplyTextTraits(fTabTextTraits);
  // The tab's length along the strip is the text width plus 20, plus 20 more with an icon; e.g.
  // text 60 wide with an icon gives 100.
  return SInt16(gGDI.GetTextWidth(title) + 20 + (hasIcon ? 20 : 0));
}

SInt32 TVerticalTabsView::MakeTabPaneId(FourCharCode& id) {
  const SInt32 n = NextTabNumber();
  id = MakeTabPaneIdFor(n);
  return n;
}

void TVerticalTabsView::RenumberTabs() {
  // Numbering restarts. Each tab in strip order gets the next id, and a tab button's value message
  // is set to that id, so OnMessage can still find it by message number.
  ResetTabCounter();
  if (!fTabStrip) return;
  TArray<LPane*>& tabs = fTabStrip->GetSubpanes();
  for (SInt32 i = 1; i <= tabs.GetCount(); ++i) {
    FourCharCode id;
    MakeTabPaneId(id);
    LPane* pane = tabs.ItemAt(i);
    pane->SetPaneId(id);
    if (auto* tab = dynamic_cast<TVerticalTabButton*>(pane)) tab->SetValueMessage(SInt32(id));
  }
}

TVerticalTabButton* TVerticalTabsView::AddTab(const LString& title, SInt16 iconId, bool select,
                                              SInt16 panelWidth, bool resizable, SInt16 minWidth,
                                              SInt16 maxWidth, SInt16 helpList, SInt16 helpIndex) {
  FourCharCode id;
  MakeTabPaneId(id);
  // The new tab goes just below the last one, or at the top of an empty strip.
  const SInt32 top = GetTabsBottom();
  // Icon ids 0 and 32767 count as no icon and add no width.
  const bool hasIcon = iconId != 0 && iconId != 32767;
  const SDimension16 size{kVerticalTabWidth, MeasureTab(title, hasIcon)};
  TVerticalTabButton* tab = CreateTabButton(title, iconId, id, size, 0, top, select, panelWidth,
                                            resizable, minWidth, maxWidth, helpList, helpIndex);
  // The value range follows the tab count, which may clamp the value and select a tab.
  SetMinValue(1);
  SetMaxValue(CountTabs());
  return tab;
}

TVerticalTabButton* TVerticalTabsView::CreateTabButton(const LString& title, SInt16,
                                                       FourCharCode paneId, SDimension16 size,
                                                       SInt32 left, SInt32 top, bool select,
                                                       SInt16 panelWidth, bool resizable,
                                                       SInt16 minWidth, SInt16 maxWidth,
                                                       SInt16 helpList, SInt16 helpIndex) {
  // The strip is built on demand if creation has not yet made it.
  if (!fTabStrip) MakeTabStrip();
  SPaneRecord r;
  r.paneID = paneId;
  r.width = size.width;
  r.height = size.height;
  r.visible = true;
  r.enabled = true;
  r.left = left;
  r.top = top;
  SVerticalTabSpec spec;
  spec.panelWidth = panelWidth;
  spec.resizable = resizable;
  spec.minPanelWidth = minWidth;
  spec.maxPanelWidth = maxWidth;
  spec.textTraitsId = fTabTextTraits;
  spec.large = UsesLargeTabs();
  spec.helpListId = helpList;
  spec.helpIndex = helpIndex;
  // The tab starts with value 1 only when it is to be selected.
  auto* tab = new TVerticalTabButton(r, fTabStrip, select ? 1 : 0, title, spec, this);
  tab->CompleteCreation();
  // This view listens to the tab's broadcasts.
  tab->Subscribe(this);
  // Silent selection: fSelectedTab is set and the old tab is switched off without broadcasting.
  if (select) SelectTab(tab, true, true);
  return tab;
}

void TVerticalTabsView::InsertTab(const LString& title, SInt16 iconId, SInt32 index,
                                  SInt16 panelWidth, bool resizable, SInt16 minWidth,
                                  SInt16 maxWidth) {
  const SInt32 count = CountTabs();
  // Taken from the counter before this call makes a new id.
  const SInt32 next = fTabCounter + 1;
  bool inserted = false;
  if (index >= 1 && index <= count) {
    FourCharCode id;
    MakeTabPaneId(id);
    TVerticalTabButton* displaced = GetTabAt(index);
    // Placed where the displaced tab sits, in the strip's image coordinates.
    const SInt32 top = displaced->GetFrameLocation().v - fTabStrip->GetImageLocation().v;
    const bool wasSelected = displaced == fSelectedTab;
    const bool hasIcon = iconId != 0 && iconId != 32767;
    const SDimension16 size{fTabStrip->GetPaneSize().width, MeasureTab(title, hasIcon)};
    TVerticalTabButton* tab =
        CreateTabButton(title, iconId, id, size, 0, top, false, panelWidth, resizable, minWidth,
                        maxWidth, kNoHelpText, kNoHelpText);
    TArray<LPane*>& tabs = fTabStrip->GetSubpanes();
    tabs.RemoveAt(1, tabs.GetCount());
    tabs.InsertItemsAt(1, index, tab);
    // Tabs after the inserted one move down by its length.
    for (SInt32 i = index + 1; i <= tabs.GetCount(); ++i)
      tabs.ItemAt(i)->OffsetBy(0, size.height, true);
    // When the displaced tab was selected, the selection goes to whatever tab is now at index.
    if (wasSelected) SelectTabByIndex(index, true);
    inserted = true;
  } else if (index > count) {
    AddTab(title, iconId, false, panelWidth, resizable, minWidth, maxWidth, 32767, 32767);
    inserted = true;
  }
  if (inserted && next >= 100) RenumberTabs();
  if (fTabStrip) fTabStrip->InvalidateFrame();
  SetMinValue(1);
  SetMaxValue(CountTabs());
}

void TVerticalTabsView::RemoveTab(SInt32 index) {
  if (index < 1 || index > CountTabs()) return;
  TVerticalTabButton* tab = GetTabAt(index);
  // Measured before deletion; the following tabs move up by this length.
  const SInt16 length = TabLength(tab);
  tab->InvalidateFrame();
  tab->HidePane();
  const bool wasSelected = tab == fSelectedTab;
  // A saved tab that is being removed is forgotten, so RestoreTabState cannot select it.
  if (tab == fSavedTab) fSavedTab = nullptr;
  delete tab;  // leaves the strip
  TArray<LPane*>& tabs = fTabStrip->GetSubpanes();
  // After deletion the next tab occupies index, so the shift starts there.
  for (SInt32 i = index; i <= tabs.GetCount(); ++i) tabs.ItemAt(i)->OffsetBy(0, -length, true);
  if (wasSelected) {
    fSelectedTab = nullptr;
    const SInt32 remaining = CountTabs();
    // Keeps the same position or takes the new last tab: removing tab 3 of 3 selects 2, and
    // removing tab 1 of 3 selects the new 1. With no tabs left, index 0 selects nothing. This
    // selection is not silent.
    SelectTabByIndex(index < remaining ? index : remaining, false);
  }
  fTabStrip->InvalidateFrame();
}

SInt32 TVerticalTabsView::CountTabs() {
  return fTabStrip ? fTabStrip->GetSubpanes().GetCount() : 0;
}

SInt32 TVerticalTabsView::GetTabsBottom() {
  const SInt32 count = CountTabs();
  if (count == 0) return 0;
  // In the strip's image, where a new tab's record places it: the frame location is a port
  // position, which would leave a gap of the strip's own offset after every tab.
  LPane* last = fTabStrip->GetSubpanes().ItemAt(count);
  return last->GetFrameLocation().v - fTabStrip->GetImageLocation().v + last->GetPaneSize().height;
}

void TVerticalTabsView::RemoveAllTabs() {
  if (!fTabStrip) return;
  fSelectedTab = nullptr;
  fSavedTab = nullptr;
  // Selection pointers are cleared before the tabs are deleted, so none outlives its tab.
  fTabStrip->DeleteAllSubpanes();
  InvalidateFrame();
  ResetTabCounter();
}

void TVerticalTabsView::LoadTabList(SInt16 resourceId, SInt32 select) {
  Handle h = GetResource(kTabListType, resourceId);
  if (!h) return;
  // Resources under 4 bytes are released and ignored.
  if (GetHandleSize(h) < 4) {
    ReleaseResource(h);
    return;
  }
  const auto entries =
      ReadTabListRecord(reinterpret_cast<const UInt8*>(*h), SInt32(GetHandleSize(h)));
  ReleaseResource(h);
  SetMinValue(1);
  // Only the value range follows the entry count; a positive select also selects that tab.
  SetMaxValue(SInt32(entries.size()));
  if (select > 0) SelectTabByIndex(select, true);
}

void TVerticalTabsView::StretchLastTab() {
  const SInt32 count = CountTabs();
  // The last tab grows by 2000 pixels to run on down the strip.
  if (count > 0) fTabStrip->GetSubpanes().ItemAt(count)->ResizeBy(0, 2000, true);
}

TArray<LPane*>* TVerticalTabsView::GetTabButtons() {
  return fTabStrip ? &fTabStrip->GetSubpanes() : nullptr;
}

SInt32 TVerticalTabsView::GetSelectedTabIndex() {
  if (!fSelectedTab || !fTabStrip) return 0;
  // The position among the strip's subpanes, counted from 1; 0 when nothing is selected.
  return fTabStrip->GetSubpanes().IndexOf(fSelectedTab);
}

TVerticalTabButton* TVerticalTabsView::GetTabAt(SInt32 index) {
  if (index < 1 || index > CountTabs()) return nullptr;
  // Also null for a subpane that is not a tab button.
  return dynamic_cast<TVerticalTabButton*>(fTabStrip->GetSubpanes().ItemAt(index));
}

TVerticalTabButton* TVerticalTabsView::FindTabByTitle(const LString& title) {
  const SInt32 index = FindTabIndexByTitle(title);
  return index ? GetTabAt(index) : nullptr;
}

SInt32 TVerticalTabsView::FindTabIndexByTitle(const LString& title) {
  // The first exact title match wins; 0 when none matches.
  for (SInt32 i = 1; i <= CountTabs(); ++i) {
    LStr255 each;
    if (GetTabTitle(each, i) && each.CompareTo(title) == 0) return i;
  }
  return 0;
}

bool TVerticalTabsView::GetTabTitle(LString& title, SInt32 index) {
  TVerticalTabButton* tab = GetTabAt(index);
  if (!tab) return false;
  tab->GetTitleText(title);
  return true;
}

void TVerticalTabsView::SelectTab(TVerticalTabButton* tab, bool updateButtons, bool silent) {
  // Null or already-selected tabs are ignored, so reselecting causes no resize.
  if (!tab || tab == fSelectedTab) return;
  // The old button goes off before fSelectedTab changes; the new one goes on after any resize.
  if (fSelectedTab && updateButtons) SetTabButtonState(fSelectedTab, false, silent);
  fSelectedTab = tab;
  // Resizes to the tab's panel width only while the pane is open and the fixed-width preference is
  // off; the animation follows its own preference.
  if (!IsCollapsed() && !IsFixedPanelWidthOn())
    ResizeForPanel(tab->GetPanelWidth(), IsPanelAnimationOn());
  if (updateButtons) SetTabButtonState(tab, true, silent);
}

void TVerticalTabsView::SelectTabByIndex(SInt32 index, bool silent) {
  if (TVerticalTabButton* tab = GetTabAt(index)) SelectTab(tab, true, silent);
}

void TVerticalTabsView::SetTabButtonState(TVerticalTabButton* tab, bool on, bool silent) {
  if (!tab || tab->IsSelected() == on) return;
  // The value message is 0 during the change, so the tab's broadcast cannot name it to OnMessage,
  // which finds tabs by that number.
  if (silent) {
    const SInt32 message = tab->GetValueMessage();
    tab->SetValueMessage(0);
    tab->SetNumericValue(on ? 1 : 0);
    tab->SetValueMessage(message);
  } else {
    tab->SetNumericValue(on ? 1 : 0);
  }
  // Drawn at once instead of waiting for an update.
  if (tab->IsShown()) tab->DrawClipped(nullptr, 1, true);
}

void TVerticalTabsView::SaveTabState() {
  fSavedTab = fSelectedTab;
  fSavedCollapsed = IsCollapsed();
}

void TVerticalTabsView::RestoreTabState() {
  if (!fSavedTab) return;
  // When the open state matches, only the tab is reselected. Otherwise only the open state is
  // restored and the selection is left as it is.
  if (IsCollapsed() == fSavedCollapsed) {
    if (fSelectedTab != fSavedTab) SelectTab(fSavedTab, true, false);
  } else if (fSavedCollapsed) {
    Collapse(IsPanelAnimationOn());
  } else {
    Expand(IsPanelAnimationOn());
  }
}

void TVerticalTabsView::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  if (number == kTabToggleMessage) {
    if (IsCollapsed())
      Expand(IsPanelAnimationOn());
    else
      Collapse(IsPanelAnimationOn());
    return;
  }
  if (number == kTabClickedMessage) {
    // Any release clears the saved tab, so after a click RestoreTabState does nothing.
    fSavedTab = nullptr;
    return;
  }
  // Any other message counts only as a tab turning on (parameter 1), and its number is that tab's
  // pane id.
  if (!fTabStrip || message.GetParam() != 1) return;
  auto* tab =
      dynamic_cast<TVerticalTabButton*>(fTabStrip->FindPaneWithIdInside(FourCharCode(number)));
  // Only a direct subpane of the strip is accepted.
  if (!tab || tab->GetSuperView() != fTabStrip) return;
  // The tab has already turned itself on, so only the old tab is switched off, and SelectTab
  // leaves the buttons alone.
  if (fSelectedTab && fSelectedTab != tab) SetTabButtonState(fSelectedTab, false, true);
  SelectTab(tab, false, true);
  // The view's value follows, which broadcasts the new index to listeners such as the multi-panel
  // view.
  SetNumericValue(GetSelectedTabIndex());
  // Clicking a tab of a collapsed pane opens it.
  if (IsCollapsed()) Expand(IsPanelAnimationOn());
}

bool TVerticalTabsView::CanResizeWithGrip() {
  return !IsCollapsed() && fSelectedTab && fSelectedTab->IsResizable();
}

bool TVerticalTabsView::IsInGripBand(QDPoint localPoint) {
  QDRect frame;
  GetLocalFrameRect(frame);
  const SInt32 left = frame.right - kStripWidth - kGripBandWidth;
  // The band is the kGripBandWidth columns just left of the strip; its left edge is inside and its
  // right edge outside.
  return localPoint.h >= left && localPoint.h < left + kGripBandWidth &&
         localPoint.v >= frame.top && localPoint.v < frame.bottom;
}

void TVerticalTabsView::OnClick(const SMouseDownRecord& record) {
  if (!CanResizeWithGrip() || !IsInGripBand(record.localPoint)) {
    LView::OnClick(record);
    return;
  }
  PrepareDrawing(this);
  LMultiPanelView* mpv = GetMultiPanelView();
  // The drag starts from the multi-panel view's current width, or else from the tab's stored panel
  // width.
  fWidthAtGripPress = mpv ? mpv->GetPaneSize().width : SInt16(fSelectedTab->GetPanelWidth());
  fGripPressPoint = record.localPoint;
  for (;;) {
    PrepareDrawing(this);
    QDPoint mouse;
    // Tracking continues until gOS.GetMouse leaves button at 2.
    SInt16 button = 2;
    gOS.GetMouse(this, mouse, button);
    // The width follows the horizontal drag, clamped to the tab's limits. For example, a start of
    // 250, a press at 100 and the mouse at 60 give 210, raised to 280 while the fixed width is on.
    SInt32 width = fWidthAtGripPress + mouse.h - fGripPressPoint.h;
    const SInt16 low = fSelectedTab->GetMinPanelWidth();
    const SInt16 high = fSelectedTab->GetMaxPanelWidth();
    if (width < low)
      width = low;
    else if (width > high)
      width = high;
    fSelectedTab->SetPanelWidth(SInt16(width));
    // Resized without animation on every pass, so the pane follows the mouse.
    ResizeForPanel(SInt16(width), false);
    RedrawWindowNow();
    if (button == 2) break;
  }
}

void TVerticalTabsView::ChooseCursor(QDPoint portPoint, const SEventRecord&, RgnHandle) {
  QDPoint local = portPoint;
  ConvertPortToLocal(local);
  // The resize cursor appears exactly where OnClick would start a grip drag.
  SetCursorByID(CanResizeWithGrip() && IsInGripBand(local) ? kCursorSizeWE3 : kCursorArrow);
}

void TVerticalTabsView::DrawGripBand(SInt32 h) {
  QDRect frame;
  GetLocalFrameRect(frame);
  // The inactive colours are used when the view is disabled or its window is inactive.
  const QDColour* colours = IsEnabledAndShown() && IsActiveAndShown() ? kActiveBand : kInactiveBand;
  gGDI.SetPenSize(1, 1);
  for (SInt32 i = 0; i < 6; ++i) {
    gGDI.SetForeColour(colours[i]);
    // Six one-pixel columns, one colour each, from h rightward.
    Line(h + i, frame.top, h + i, frame.bottom - 1);
  }
  gGDI.SetForeColour(colours[5]);
  Line(h, frame.top, h + 5, frame.top);
  Line(h, frame.bottom - 1, h + 5, frame.bottom - 1);
  if (CanResizeWithGrip()) {
    // Two 16-pixel lines centred vertically, e.g. a frame of 0..400 puts them at 192..207; drawn
    // only when a drag would work.
    const SInt32 y = frame.top + (frame.bottom - frame.top) / 2 - 8;
    gGDI.SetForeColour(QDColour(0x8080, 0x8080, 0x8080));
    Line(h + 2, y, h + 2, y + 15);
    gGDI.SetForeColour(QDColour(0xAAAA, 0xAAAA, 0xAAAA));
    Line(h + 3, y, h + 3, y + 15);
  }
}

void TVerticalTabsView::OnDraw() {
  StPenAndColourSaver pen;
  QDRect frame;
  GetLocalFrameRect(frame);
  // Only the band is drawn here; the strip and tabs draw themselves.
  DrawGripBand(frame.right - kStripWidth - kGripBandWidth);
}

void TVerticalTabsView::OnActivated() {
  // The band's colours depend on the active and enabled states, so each change redraws the frame.
  InvalidateFrame();
}

void TVerticalTabsView::OnDeactivated() {
  InvalidateFrame();
}

void TVerticalTabsView::OnEnabled() {
  InvalidateFrame();
}

void TVerticalTabsView::OnDisabled() {
  InvalidateFrame();
}
