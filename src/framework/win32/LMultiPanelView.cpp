/*
 * Keeps a 1-based list of panel entries, each a layout id plus a pane that GetPanel builds on
 * first need. It also keeps the index of the shown panel, where 0 means none. Switching hides the
 * current pane, and deletes it if asked, then repaints and shows the new one. Adding or removing
 * entries shifts the current index so it keeps naming the same panel.
 */
#include "framework/win32/LMultiPanelView.h"

#include "framework/core/LCommander.h"
#include "framework/core/LStream.h"
#include "framework/core/LStreamReader.h"

LMultiPanelView::LMultiPanelView(LStream* stream) : LView(stream) {
  const SInt16 count = stream->ReadInt16();
  for (SInt16 i = 0; i < count; ++i) {
    SPanelAndID entry;
    entry.layoutId = stream->ReadUInt16();
    fPanels.Append(entry);
  }
  SInt16 initial = stream->ReadInt16();
  // An initial index past the end is clamped to the last panel, and a negative one becomes 0
  // (none); 5 with three panels gives 3.
  if (initial > GetPanelCount()) initial = static_cast<SInt16>(GetPanelCount());
  fCurrentIndex = initial < 0 ? 0 : static_cast<UInt16>(initial);
  fSwitchMessage = stream->ReadUInt32();
  const UInt8 listen = stream->ReadUInt8();
  // Subscribes only when the superview is a broadcaster; otherwise the flag has no effect.
  if (listen != 0) {
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(GetSuperView()))
      broadcaster->Subscribe(this);
  }
}

LMultiPanelView::LMultiPanelView(const SPaneRecord& pane, const SViewRecord& view,
                                 UInt32 switchMessage)
    : LView(pane, view), fSwitchMessage(switchMessage) {}

LMultiPanelView::~LMultiPanelView() = default;

LPane* LMultiPanelView::GetPanelAt(UInt16 index) const {
  if (index == 0 || index > GetPanelCount()) return nullptr;
  return fPanels.ItemAt(index).pane;
}

LPane* LMultiPanelView::FindPanelWithLayoutId(UInt16 layoutId) const {
  for (SInt32 i = 1; i <= GetPanelCount(); ++i)
    if (fPanels.ItemAt(i).layoutId == layoutId) return fPanels.ItemAt(i).pane;
  return nullptr;
}

void LMultiPanelView::OnCreationComplete() {
  if (fCurrentIndex != 0) ShowPanel(fCurrentIndex);
}

void LMultiPanelView::OnMessage(const TMessage& message) {
  if (static_cast<UInt32>(message.GetMessageNumber()) == fSwitchMessage)
    SwitchToPanel(static_cast<UInt16>(message.GetParam()), false);
}

UInt16 LMultiPanelView::AddPanel(UInt16 layoutId, LPane* pane, UInt16 position) {
  SPanelAndID entry;
  entry.pane = pane;
  entry.layoutId = layoutId;
  SInt32 index;
  // Position 0 inserts at the front like 1; kPanelAtEnd or any position past the count appends.
  if (position == kPanelAtEnd || position > GetPanelCount())
    index = fPanels.Append(entry);
  else
    index = fPanels.InsertItemsAt(1, position == 0 ? 1 : position, entry);
  // An entry inserted at or before the shown one pushes it down: with panel 2 shown, inserting at
  // 1 makes the current index 3.
  if (fCurrentIndex != 0 && index <= fCurrentIndex) ++fCurrentIndex;
  return static_cast<UInt16>(index);
}

LPane* LMultiPanelView::RemovePanel(UInt16 index) {
  if (index == 0 || index > GetPanelCount()) return nullptr;
  LPane* pane = fPanels.ItemAt(index).pane;
  fPanels.RemoveAt(1, index);
  // Removing an entry before the shown one lowers its index by one, so it still names the same
  // panel.
  if (index < fCurrentIndex) {
    --fCurrentIndex;
  } else if (index == fCurrentIndex) {
    // The removed panel is the caller's now, as it was; the view shows none.
    fCurrentIndex = 0;
    DrawClipped(nullptr, 1, true);
  }
  return pane;
}

void LMultiPanelView::SwitchToPanel(UInt16 index, bool deleteOld) {
  // Index 0 passes this test; it hides the current panel and leaves none shown.
  if (index > GetPanelCount() || index == fCurrentIndex) return;
  if (fCurrentIndex != 0) {
    SPanelAndID& entry = fPanels.ItemAt(fCurrentIndex);
    if (entry.pane) {
      entry.pane->HidePane();
      if (deleteOld) {
        delete entry.pane;
        entry.pane = nullptr;
      }
    }
  }
  // Repaint the hidden panel's area before the next one shows.
  DrawClipped(nullptr, 1, true);
  fCurrentIndex = index;
  if (fCurrentIndex != 0) ShowPanel(fCurrentIndex);
}

LPane* LMultiPanelView::GetPanel(UInt16 index) {
  if (index == 0 || index > GetPanelCount()) return nullptr;
  SPanelAndID& entry = fPanels.ItemAt(index);
  // A pane is built only once and only from a non-zero layout id; an entry with layout 0 and no
  // pane answers null.
  if (!entry.pane && entry.layoutId != 0) {
    try {
      LPane* built = BuildPaneFromPPob(static_cast<SInt16>(entry.layoutId), this,
                                       LCommander::GetNewCommanderParent());
      // The list may have moved while the layout was built.
      fPanels.ItemAt(index).pane = built;
    } catch (...) {
      // The entry stays without a pane; showing it does nothing.
    }
  }
  return fPanels.ItemAt(index).pane;
}

SInt32 LMultiPanelView::CreateAllPanels() {
  LCommander* superior = LCommander::GetNewCommanderParent();
  for (SInt32 i = 1; i <= GetPanelCount(); ++i) {
    GetPanel(static_cast<UInt16>(i));
    // Restores the commander parent after each build, so every panel is built under the same
    // parent even if a build changed it.
    LCommander::SetNewCommanderParent(superior);
  }
  return GetPanelCount();
}

void LMultiPanelView::SetPanel(UInt16 layoutId, LPane* pane, UInt16 index, bool deleteOld) {
  if (index == 0 || index > GetPanelCount()) return;
  SPanelAndID& entry = fPanels.ItemAt(index);
  LPane* old = entry.pane;
  entry.pane = pane;
  entry.layoutId = layoutId;
  // The old pane is deleted only when asked and only when it differs from the new one, so setting
  // the same pane again keeps it.
  if (deleteOld && old != pane) {
    delete old;
    old = nullptr;
  }
  if (index == fCurrentIndex) {
    // For the shown entry, a kept old pane is hidden and the new one shown; a deleted old pane is
    // null here and is not touched.
    if (old && old != pane) old->HidePane();
    if (pane) pane->ShowPane();
  }
}

void LMultiPanelView::ShowPanel(UInt16 index) {
  if (LPane* pane = GetPanel(index)) pane->ShowPane();
}
