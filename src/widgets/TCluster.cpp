/*
 * Builds framed clusters whose title is a child control made at load time. Each stream constructor
 * reads its fields after the view record, applies the text traits, and creates the title control
 * at TitleRecord's place with the cluster's own pane id. It then puts the control inside the
 * cluster, completes it, subscribes the cluster to it, and sets the initial value, which also runs
 * OnTitleValueChanged. Messages from the title control come back through OnMessage, which runs the
 * same hook and then re-broadcasts the message to the cluster's listeners. OnDraw draws an etched
 * frame whose top edge leaves a gap as wide as the title control.
 */
#include "widgets/TCluster.h"

#include "framework/core/LStream.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LPopupButton.h"
#include "framework/win32/LPushButton.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"

namespace {

// Shared by both constructors, so popup and check box titles are read and translated the same way.
LStr255 ReadTitle(LStream* stream) {
  LStr255 title;
  stream->ReadPString(title);
  title.TranslateWithTable129();
  return title;
}

}  // namespace

// ---- TCluster

SInt32 TCluster::GetNumericValue() {
  // Returns 0 until a constructor has set the title control.
  return fTitleControl ? fTitleControl->GetNumericValue() : 0;
}

void TCluster::SetNumericValue(SInt32 value) {
  if (fTitleControl) fTitleControl->SetNumericValue(value);
  OnTitleValueChanged();
}

SInt32 TCluster::GetTitleMaxValue() {
  // The title control can be a pane that is not an LControl; in that case the maximum is 0.
  auto* control = dynamic_cast<LControl*>(fTitleControl);
  return control ? control->GetMaxValue() : 0;
}

SPaneRecord TCluster::TitleRecord(SInt16 width) const {
  SPaneRecord record;
  record.paneID = fPaneID;
  record.width = width;
  record.height = 20;
  record.visible = true;
  record.enabled = true;
  record.left = 11;
  record.top = 0;
  record.userCon = 0;
  return record;
}

void TCluster::OnDraw() {
  gGDI.ResetPen();
  ApplyTextTraits(SInt16(fTextTraitsId));
  FontInfo font{};
  gGDI.GetFontMetrics(font);
  SInt32 w = 0;
  if (fTitleControl) {
    QDRect title;
    fTitleControl->GetLocalFrameRect(title);
    w = title.right - title.left;
  }
  QDRect frame;
  CalcLocalFrameRect(frame);
  // The top edge sits one font ascent below the frame top, so the line runs through the title
  // control rather than above it.
  const SInt32 l = frame.left, t = frame.top + font.ascent, r = frame.right - 1,
               b = frame.bottom - 1;
  // The grey pass and the white pass below it, offset by one pixel, together give the etched look.
  // Both stop at l + 9 and restart at l + w + 9. Example: with a title 80 wide, the top edge
  // covers 0–9 and 89–r.
  gGDI.SetForeColour(QDColour{37000, 37000, 37000});
  gGDI.MoveTo(l + 9, t);
  gGDI.LineTo(l, t);
  gGDI.LineTo(l, b);
  gGDI.LineTo(r, b);
  gGDI.LineTo(r, t);
  gGDI.LineTo(l + w + 9, t);
  gGDI.SetForeColour(kWhiteQDColour);
  gGDI.MoveTo(l + 9, t + 1);
  gGDI.LineTo(l + 1, t + 1);
  gGDI.LineTo(l + 1, b - 1);
  gGDI.MoveTo(l, b + 1);
  gGDI.LineTo(r + 1, b + 1);
  gGDI.LineTo(r + 1, t);
  gGDI.MoveTo(r - 1, t + 1);
  gGDI.LineTo(l + w + 9, t + 1);
}

// ---- TClusteredPopup

TClusteredPopup::TClusteredPopup(LStream* stream) : TCluster(stream) {
  const SInt32 initial = stream->ReadBool() ? 1 : 0;
  fTextTraitsId = stream->ReadUInt16();
  const LStr255 title = ReadTitle(stream);
  const SInt16 menuId = SInt16(stream->ReadUInt16());
  const SInt16 width = SInt16(stream->ReadUInt16());
  ApplyTextTraits(SInt16(fTextTraitsId));
  // The list carries the cluster's pane id, and OnMessage accepts only messages with that number.
  auto* list = new LPopupButton(TitleRecord(width), SInt32(fPaneID), 0, menuId, -1, 0x191,
                                SInt16(fTextTraitsId), title, 0, 1);
  list->PutInside(this);
  list->CompleteCreation();
  list->Subscribe(this);
  fTitleControl = list;
  // Runs after fTitleControl is set, so the initial value reaches the list and the hook sees it.
  SetNumericValue(initial);
}

void TClusteredPopup::OnMessage(const TMessage& message) {
  if (message.GetMessageNumber() != SInt32(fPaneID)) return;
  OnTitleValueChanged();
  Broadcast(message);
}

// ---- TClusteredCheckBox

TClusteredCheckBox::TClusteredCheckBox(LStream* stream) : TCluster(stream) {
  const SInt32 initial = stream->ReadBool() ? 1 : 0;
  fTextTraitsId = stream->ReadUInt16();
  const LStr255 title = ReadTitle(stream);
  ApplyTextTraits(SInt16(fTextTraitsId));
  // The text traits are applied first so the title is measured in its own font. Example: a title
  // 60 wide gives a box 80 wide.
  const SInt16 width = SInt16(gGDI.GetTextWidth(title) + 20);
  auto* box =
      new LCheckBox(TitleRecord(width), SInt32(fPaneID), initial, title, SInt16(fTextTraitsId));
  box->PutInside(this);
  box->CompleteCreation();
  box->Subscribe(this);
  fTitleControl = box;
  SetNumericValue(initial);
}

void TClusteredCheckBox::OnTitleValueChanged() {
  if (!fTitleControl) return;
  const bool on = fTitleControl->GetNumericValue() == 1;
  TArray<LPane*>& panes = GetSubpanes();
  // Walks the subpanes from last to first and skips the box itself. Every other subpane is enabled
  // only when the box's value is exactly 1.
  for (SInt32 i = panes.GetCount(); i >= 1; --i) {
    LPane* pane = panes.ItemAt(i);
    if (pane == fTitleControl) continue;
    if (on)
      pane->EnablePane();
    else
      pane->DisablePane();
  }
}

void TClusteredCheckBox::OnMessage(const TMessage& message) {
  if (message.GetMessageNumber() != SInt32(fPaneID)) return;
  OnTitleValueChanged();
  Broadcast(message);
}

// ---- TWellView

void TWellView::OnDraw() {
  // Erasing the whole local frame gives the subpanes, which draw afterwards, a plain background.
  QDRect frame;
  CalcLocalFrameRect(frame);
  EraseRect(frame);
}
