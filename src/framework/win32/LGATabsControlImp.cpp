#include "framework/win32/LGATabsControlImp.h"

#include <cstring>
#include <string>

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/win32/LControlView.h"
#include "framework/win32/LGATabsButton.h"
#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTabListRecords.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UFonts.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTRegions.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinMetrics.h"

namespace {

constexpr FourCharCode kEnableTag = 'enab';
constexpr FourCharCode kRectTag = 'rect';
constexpr SInt32 kHighestTabNumber = 99;
constexpr SInt16 kNoIconId = 0x7FFF;
constexpr SInt16 kPartRectInset = 4;
constexpr SInt16 kStripHeight = 3;
constexpr SInt16 kStripEndInset = 6;
const QDColour kPanelOutline{32639, 35466, 35466};

QDColour WindowColour() {
  QDColour c;
  c.FromCOLORREF(GetSysColor(COLOR_WINDOW));
  return c;
}

bool HasIcon(SInt16 iconId) {
  return iconId != 0 && iconId != kNoIconId;
}

SInt32 PaneRight(LPane* pane) {
  return SaturatedCoord(SInt64(pane->GetFrameLocation().h) + pane->GetPaneSize().width);
}

}  // namespace

SInt16 TabHeight(bool large) {
  return large ? 23 : 19;
}

SInt16 TabPanelOffset(bool large) {
  return large ? 22 : 18;
}

SInt32 TabWidthForTitleWidth(SInt32 titleWidth, bool large, bool hasIcon) {
  return titleWidth + (large ? 24 : 20) + (hasIcon ? 20 : 0);
}

FourCharCode TabPaneId(SInt32 number) {
  FourCharCode code = FourCharCode('t') << 8 | FourCharCode('b');
  const std::string digits = std::to_string(number);
  for (size_t i = 0; i < digits.size() && i < 2; ++i) code = code << 8 | FourCharCode(digits[i]);
  return code;
}

SInt16 TabTitleTraits(SInt16 id, bool verdanaInstalled) {
  if (id == 0 || verdanaInstalled) return id;
  STextTraits traits;
  LoadTextTraits(id, traits);
  const std::string name(reinterpret_cast<const char*>(traits.fontName + 1), traits.fontName[0]);
  return name == "Verdana" ? SInt16(id + 1) : id;
}

LGATabsControlImp::~LGATabsControlImp() {
  if (fOwnsTabsView) delete fTabsView;
}

void LGATabsControlImp::Init(LControlPane* pane, SInt16 kind, const LString& title,
                             SInt16 textTraitsId, bool flag) {
  LControlImp::Init(pane, kind, title, textTraitsId, flag);
  SetTextTraitsId(textTraitsId);
  fLarge = kind == kLargeTabsKind;
  fTabListId = SInt16(pane->LControl::GetNumericValue());
  MakeTabsView();
  LoadTabs(fTabListId, 1);
  EnableListening();
}

void LGATabsControlImp::InitFromStream(LControlPane* pane, LStream* stream) {
  const SInt16 kind = stream->ReadInt16();
  const SInt16 traits = stream->ReadInt16();
  LStr255 title;
  stream->ReadPString(title);
  Init(pane, kind, title, traits, false);
}

void LGATabsControlImp::WillSetValue(SInt32 value) {
  if (value != GetSelectedIndex()) SelectTab(value, true);
}

void LGATabsControlImp::DidSetValue() {
  if (fPane) fPane->StoreValue(GetSelectedIndex());
}

void LGATabsControlImp::Draw() {
  if (!fPane) return;
  StPenAndColourSaver saved;
  ResetDrawingColours();
  StClipSaver clip;
  QDRect panel;
  GetPanelRect(panel);
  // The band under the tabs is filled too, so that the selected tab opens into the panel.
  gGDI.SetForeColour(WindowColour());
  gGDI.FillRect(FRect(panel));
  QDRect strip;
  GetStripRect(strip);
  if (!strip.IsEmpty()) {
    RgnHandle region = NewRgn();
    RgnHandle band = NewRgn();
    GetClip(region);
    const Rect r{strip.top, strip.left, strip.bottom, strip.right};
    RectRgn(band, &r);
    DiffRgn(region, band, region);
    SetClip(region);
    DisposeRgn(band);
    DisposeRgn(region);
  }
  DrawPanel();
}

void LGATabsControlImp::DrawPanel() {
  QDRect panel;
  GetPanelRect(panel);
  gGDI.SetForeColour(WindowColour());
  gGDI.FillRect(FRect(panel));
  gGDI.SetForeColour(kPanelOutline);
  gGDI.OutlineRect(FRect(panel));
}

void LGATabsControlImp::OnActivated() {
  if (fPane && fPane->IsActiveAndShown()) fPane->InvalidateFrame();
}

void LGATabsControlImp::OnDeactivated() {
  if (fPane && !fPane->IsActiveAndShown()) fPane->InvalidateFrame();
}

void LGATabsControlImp::OnEnabled() {
  if (fPane && fPane->IsEnabledAndShown()) fPane->InvalidateFrame();
}

void LGATabsControlImp::OnDisabled() {
  if (fPane && !fPane->IsEnabledAndShown()) fPane->InvalidateFrame();
}

void LGATabsControlImp::SetPartData(SInt16 part, FourCharCode tag, SInt32 size, const void* data) {
  if (tag != kEnableTag || !data || size < 1) return;
  LGATabsButton* button = GetTabButton(part);
  if (!button) return;
  if (*static_cast<const UInt8*>(data) != 0)
    button->EnablePane();
  else
    button->DisablePane();
}

void LGATabsControlImp::GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                                    SInt32* written) {
  if (written) *written = 0;
  if (tag == kEnableTag) {
    LGATabsButton* button = GetTabButton(part);
    if (!button) throw LException(kControlNoPartDataErr);
    if (!buffer || bufferSize < 1) throw LException(paramErr);
    *static_cast<UInt8*>(buffer) = button->GetEnabledState() != kTriStateOff;
    if (written) *written = 1;
  } else if (tag == kRectTag) {
    if (!buffer || bufferSize < SInt32(sizeof(Rect))) throw LException(paramErr);
    QDRect panel;
    GetPanelRect(panel);
    const Rect inset{SInt16(panel.top + kPartRectInset), SInt16(panel.left + kPartRectInset),
                     SInt16(panel.bottom - kPartRectInset), SInt16(panel.right - kPartRectInset)};
    std::memcpy(buffer, &inset, sizeof inset);
    if (written) *written = sizeof inset;
  }
}

void LGATabsControlImp::SetTextTraitsId(SInt16 id) {
  fTextTraitsId = TabTitleTraits(id, id == 0 || FontExists(LStr255("Verdana")));
}

bool LGATabsControlImp::GetForeAndBackColours(QDColour& foreground, QDColour& background) {
  foreground = QDColour{0, 0, 0};
  background = WindowColour();
  return true;
}

void LGATabsControlImp::OnMessage(const TMessage& message) {
  // A button being destroyed is half gone: it is not looked at.
  if (message.GetMessageNumber() == kMsgBroadcasterGone) return;
  if (message.GetParam() != 1 || !fTabsView) return;
  LGATabsButton* pressed = nullptr;
  TArrayIterator<LPane*> it(fTabsView->GetSubpanes());
  LPane* pane;
  while (it.Next(pane)) {
    auto* button = dynamic_cast<LGATabsButton*>(pane);
    if (button && static_cast<LControl*>(button) == message.GetSender()) pressed = button;
  }
  if (!pressed) return;
  if (fSelectedButton && fSelectedButton != pressed) SetButtonState(fSelectedButton, false, true);
  fSelectedButton = pressed;
  const SInt32 index = GetSelectedIndex();
  if (auto* view = dynamic_cast<LControlView*>(fPane->GetSuperView()))
    view->SetNumericValue(index);
  else
    fPane->SetNumericValue(index);
}

TArray<LPane*>* LGATabsControlImp::GetTabButtons() {
  return fTabsView ? &fTabsView->GetSubpanes() : nullptr;
}

SInt32 LGATabsControlImp::GetSelectedIndex() {
  TArray<LPane*>* buttons = GetTabButtons();
  if (!buttons || !fSelectedButton) return 0;
  return buttons->IndexOf(static_cast<LPane*>(fSelectedButton));
}

SInt32 LGATabsControlImp::IndexOfTabWithTitle(const LString& title) {
  const SInt32 count = GetTabCount();
  for (SInt32 i = 1; i <= count; ++i) {
    LStr255 each;
    if (GetTabTitle(each, i) && each == title) return i;
  }
  return 0;
}

LGATabsButton* LGATabsControlImp::GetTabButton(SInt32 index) {
  TArray<LPane*>* buttons = GetTabButtons();
  if (!buttons || index < 1 || index > buttons->GetCount()) return nullptr;
  return dynamic_cast<LGATabsButton*>(buttons->ItemAt(index));
}

SInt32 LGATabsControlImp::GetTabWidth(const LString& title, bool hasIcon) {
  StTextStateSaver text;
  StPenAndColourSaver pen;
  ApplyTextTraits(fTextTraitsId);
  return TabWidthForTitleWidth(gGDI.GetTextWidth(title), IsLarge(), hasIcon);
}

void LGATabsControlImp::GetPanelRect(QDRect& rect) {
  if (fPane) fPane->GetLocalFrameRect(rect);
  rect.top = SInt16(rect.top + TabPanelOffset(IsLarge()));
}

void LGATabsControlImp::GetStripRect(QDRect& rect) {
  QDRect panel;
  GetPanelRect(panel);
  rect = panel;
  rect.bottom = SInt16(panel.top + kStripHeight);
  rect.right = SInt16(panel.left + GetTabsRightEdge() - kStripEndInset);
}

void LGATabsControlImp::SetSelectedButton(LGATabsButton* button, bool update, bool quietly) {
  if (button == fSelectedButton) return;
  if (update && fSelectedButton) SetButtonState(fSelectedButton, false, quietly);
  fSelectedButton = button;
  if (update && button) SetButtonState(button, true, quietly);
}

void LGATabsControlImp::SelectTab(SInt32 index, bool quietly) {
  LGATabsButton* button = GetTabButton(index);
  if (button) SetSelectedButton(button, true, quietly);
}

void LGATabsControlImp::SetButtonState(LGATabsButton* button, bool on, bool quietly) {
  if (!button || button->GetNumericValue() == (on ? 1 : 0)) return;
  const bool broadcasting = button->IsBroadcasting();
  if (quietly) button->StopBroadcasting();
  button->SetNumericValue(on ? 1 : 0);  // drawn at once
  if (quietly && broadcasting) button->StartBroadcasting();
}

FourCharCode LGATabsControlImp::NextFreePaneId() {
  if (GetTabNumber() >= kHighestTabNumber) RenumberTabs();
  return MakeTabPaneId();
}

void LGATabsControlImp::SyncHostRange() {
  if (!fPane) return;
  const SInt32 count = GetTabCount();
  if (count < 1) return;
  fPane->SetMinimum(1);
  fPane->SetMaximum(count);
}

void LGATabsControlImp::AddTab(const LString& title, SInt16 iconId, bool select) {
  if (!fTabsView) return;
  const FourCharCode id = NextFreePaneId();
  const SInt32 width = GetTabWidth(title, HasIcon(iconId));
  CreateTabButton(title, iconId, id, SInt16(width), TabHeight(IsLarge()), GetTabsRightEdge(), 0,
                  select);
  SyncHostRange();
}

void LGATabsControlImp::InsertTab(const LString& title, SInt16 iconId, SInt32 index) {
  const SInt32 count = GetTabCount();
  if (index < 1 || !fTabsView) return;
  if (index > count) {
    AddTab(title, iconId, false);
    return;
  }
  LGATabsButton* displaced = GetTabButton(index);
  const SInt32 left =
      SaturatedCoord(SInt64(displaced->GetFrameLocation().h) - fTabsView->GetFrameLocation().h);
  const SInt32 width = GetTabWidth(title, HasIcon(iconId));
  const bool renumber = GetTabNumber() >= kHighestTabNumber;
  LGATabsButton* made = CreateTabButton(title, iconId, MakeTabPaneId(), SInt16(width),
                                        TabHeight(IsLarge()), left, 0, false);
  TArray<LPane*>& buttons = fTabsView->GetSubpanes();
  buttons.Move(buttons.IndexOf(static_cast<LPane*>(made)), index);
  if (renumber) RenumberTabs();  // in the new order
  for (SInt32 i = index + 1; i <= buttons.GetCount(); ++i)
    buttons.ItemAt(i)->OffsetBy(width, 0, false);
  if (displaced == fSelectedButton)
    SelectTab(index, true);
  else if (fPane)
    fPane->StoreValue(GetSelectedIndex());  // the selected tab moved along
  fTabsView->InvalidateFrame();
  SyncHostRange();
}

void LGATabsControlImp::RemoveTab(SInt32 index) {
  LGATabsButton* button = GetTabButton(index);
  if (!button) return;
  const bool wasSelected = button == fSelectedButton;
  const SInt32 width = button->GetPaneSize().width;
  button->InvalidateFrame();
  button->HidePane();
  if (wasSelected) fSelectedButton = nullptr;
  button->PutInside(nullptr, false);
  delete button;
  TArray<LPane*>& buttons = fTabsView->GetSubpanes();
  for (SInt32 i = index; i <= buttons.GetCount(); ++i)
    buttons.ItemAt(i)->OffsetBy(-width, 0, false);
  const SInt32 count = buttons.GetCount();
  if (wasSelected)
    SelectTab(index <= count ? index : count, false);
  else if (fPane)
    fPane->StoreValue(GetSelectedIndex());  // the selected tab moved along
  if (fPane && count >= 1) fPane->SetMaximum(count);
  fTabsView->InvalidateFrame();
}

LGATabsButton* LGATabsControlImp::CreateTabButton(const LString& title, SInt16, FourCharCode paneId,
                                                  SInt16 width, SInt16 height, SInt32 left,
                                                  SInt32 top, bool select) {
  SPaneRecord record;
  record.paneID = paneId;
  record.width = width;
  record.height = height;
  record.visible = true;
  record.enabled = true;
  record.left = left;
  record.top = top;
  record.superView = 0;
  auto* button = new LGATabsButton(record, fTabsView, SInt32(paneId), select ? 1 : 0, 0, 1, title,
                                   1, fTextTraitsId, IsLarge());
  button->CompleteCreation();
  button->Subscribe(this);
  if (select) {
    if (fSelectedButton) SetButtonState(fSelectedButton, false, true);
    fSelectedButton = button;
  }
  return button;
}

SInt32 LGATabsControlImp::GetTabCount() {
  TArray<LPane*>* buttons = GetTabButtons();
  return buttons ? buttons->GetCount() : 0;
}

SInt32 LGATabsControlImp::GetTabsRightEdge() {
  const SInt32 count = GetTabCount();
  if (count < 1) return 0;
  return SaturatedCoord(SInt64(PaneRight(GetTabButtons()->ItemAt(count))) -
                        fTabsView->GetFrameLocation().h);
}

void LGATabsControlImp::RemoveAllTabs() {
  fSelectedButton = nullptr;
  if (fTabsView) fTabsView->DeleteAllSubpanes();
  if (fPane) fPane->InvalidateFrame();
  ResetTabNumbers();
}

void LGATabsControlImp::LoadTabs(SInt16 listId, SInt32 initialIndex) {
  std::vector<STabListEntry> entries;
  if (Handle h = GetResource(kTabListType, listId)) {
    entries = ReadTabListRecord(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h));
    ReleaseResource(h);
  }
  for (const STabListEntry& entry : entries)
    AddTab(LStr255(entry.title.data(), uchar(entry.title.size())), entry.iconId, false);
  SyncHostRange();
  if (initialIndex > 0) SelectTab(initialIndex, true);
}

void LGATabsControlImp::MakeTabsView() {
  if (!fPane || fTabsView) return;
  LView* enclosing = fPane->GetSuperView();
  SPaneRecord record;
  record.paneID = kTabsViewId;
  record.width = fPane->GetPaneSize().width;
  record.height = TabHeight(IsLarge());
  record.visible = true;
  record.enabled = true;
  record.bindLeft = true;
  record.bindRight = true;
  record.superView = 0;
  LView* defaultView = GetDefaultView();
  fTabsView = new LView(record, SViewRecord(), enclosing);
  SetDefaultView(defaultView);
  fOwnsTabsView = enclosing == nullptr;
  const SPoint32 host = fPane->GetFrameLocation();
  const SPoint32 at = enclosing ? enclosing->GetFrameLocation() : SPoint32{0, 0};
  fTabsView->PlaceInSuperFrameAt(SaturatedCoord(SInt64(host.h) - at.h),
                                 SaturatedCoord(SInt64(host.v) - at.v), false);
}

LGATabsButton* LGATabsControlImp::FindTabByTitle(const LString& title) {
  return GetTabButton(IndexOfTabWithTitle(title));
}

bool LGATabsControlImp::GetTabTitle(LString& title, SInt32 index) {
  LGATabsButton* button = GetTabButton(index);
  if (!button) return false;
  button->GetTitleText(title);
  return true;
}

FourCharCode LGATabsControlImp::MakeTabPaneId() {
  return TabPaneId(NextTabNumber());
}

void LGATabsControlImp::RenumberTabs() {
  ResetTabNumbers();
  const SInt32 count = GetTabCount();
  for (SInt32 i = 1; i <= count; ++i) {
    LGATabsButton* button = GetTabButton(i);
    const FourCharCode id = MakeTabPaneId();
    button->SetPaneId(id);
    button->SetValueMessage(SInt32(id));
  }
}
