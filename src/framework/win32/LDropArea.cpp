/*
 * Keeps every drop area in one global list and supplies the default steps of a drag over an area.
 * Each step first focuses the area and then calls the hook that accepts, hilites, unhilites or
 * receives. LDragAndDrop ties an area to a pane: it tests screen points against the pane and
 * focuses by preparing the pane for drawing.
 */
#include "framework/win32/LDropArea.h"

#include "framework/win32/LView.h"

TArray<SDropAreaItem>* gDropAreaList = nullptr;
LDropArea* gCurrentDropArea = nullptr;

LDropArea::LDropArea(void* windowReference) : fWindowReference(windowReference) {
  if (!gDropAreaList) gDropAreaList = new TArray<SDropAreaItem>;
  gDropAreaList->Append(SDropAreaItem{this, windowReference});
}

LDropArea::~LDropArea() {
  if (gDropAreaList) {
    // Walking from the last index down to 1 keeps the indices still to be visited valid when an
    // entry is removed.
    for (SInt32 i = gDropAreaList->GetCount(); i >= 1; --i)
      if (gDropAreaList->ItemAt(i).area == this) gDropAreaList->RemoveAt(1, i);
  }
  if (gCurrentDropArea == this) gCurrentDropArea = nullptr;
}

bool LDropArea::AcceptsDrag(IDataObject* data) {
  FocusArea();
  return AcceptsItem(data, 0);
}

void LDropArea::EnterArea(IDataObject* data, bool mayHilite) {
  if (!mayHilite) return;
  FocusArea();
  fHilited = true;
  HiliteArea(data);
}

void LDropArea::LeaveArea(IDataObject* data) {
  if (fHilited) {
    FocusArea();
    fHilited = false;
    UnhiliteArea(data);
  }
  fAccepting = false;
}

void LDropArea::ReceiveDrop(IDataObject* data) {
  FocusArea();
  ReceiveItem(data, 0, 0, QDPoint(0, 0));
}

LDragAndDrop::LDragAndDrop(void* windowReference, LView* pane)
    : LDropArea(windowReference), fPane(pane) {
  if (fPane) fPane->GetDropTargetPane();
}

bool LDragAndDrop::PointInArea(QDPoint screenPoint) {
  if (!fPane) return false;
  QDPoint port = screenPoint;
  fPane->GlobalToPort(port);
  return fPane->IsHitAt(port.h, port.v);
}

void LDragAndDrop::FocusArea() {
  if (fPane) fPane->PrepareDrawing(fPane);
}
