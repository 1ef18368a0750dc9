/*
 * Lends a pane to this view. InstallOccupant saves the pane's frame into a handle, remembers its
 * former superview, moves it inside and places or stretches it by the alignment. RemoveOccupant
 * undoes those steps in reverse. There is one occupant at a time: installing a new one gives back
 * the present one first, and the destructor gives back any occupant still held.
 */
#include "framework/win32/LPlaceHolder.h"

#include "framework/core/LHandleStream.h"
#include "framework/core/LStream.h"
#include "framework/win32/LControl.h"
#include "platform/quicktime/QTMemory.h"

LPlaceHolder::LPlaceHolder(LStream* stream) : LView(stream) {
  fDefaultAlignment = stream->ReadInt16();
}

LPlaceHolder::LPlaceHolder(const SPaneRecord& pane, const SViewRecord& view,
                           SInt16 defaultAlignment, LView* superView)
    : LView(pane, view, PaneSuperView(pane, superView)), fDefaultAlignment(defaultAlignment) {}

LPlaceHolder::~LPlaceHolder() {
  RemoveOccupant();
}

// Example with a 200 x 100 placeholder and a 50 x 20 pane: alignment 0x05 places it at (75, 40)
// without resizing. Alignment 0 places it at (0, 0) and stretches it to 200 x 100. A null pane
// only empties the placeholder.
void LPlaceHolder::InstallOccupant(LPane* pane, SInt16 alignment) {
  if (fOccupant) RemoveOccupant();
  if (!pane) return;
  if (alignment == kUseDefaultAlignment) alignment = fDefaultAlignment;
  {
    LHandleStream frame;
    // The frame is written before PutInside, so it records the pane's place in its former
    // superview.
    pane->WriteFrame(frame);
    fSavedFrame = frame.DetachHandle();
  }
  fOccupant = pane;
  fOccupantSuperView = pane->GetSuperView();
  pane->PutInside(this);
  const SInt32 W = fWidth, H = fHeight;
  const SDimension16 size = pane->GetPaneSize();
  const SInt32 w = size.width, h = size.height;
  SInt32 x = 0, y = 0;
  bool stretchH = false, stretchV = false;
  switch (alignment & 0x0C) {
    case 0x0C:
      x = W - w;
      break;
    case 0x08:
      x = 0;
      break;
    case 0x04:
      x = (W - w) / 2;
      break;
    default:
      stretchH = true;
  }
  switch (alignment & 0x03) {
    case 0x03:
      y = H - h;
      break;
    case 0x02:
      y = 0;
      break;
    case 0x01:
      y = (H - h) / 2;
      break;
    default:
      stretchV = true;
  }
  pane->PlaceAt(x, y, false);
  if (stretchH || stretchV)
    pane->ResizeTo(SInt16(stretchH ? W : w), SInt16(stretchV ? H : h), false);
}

void LPlaceHolder::RemoveOccupant() {
  if (!fOccupant) return;
  LPane* occupant = fOccupant;
  LView* home = fOccupantSuperView;
  fOccupant = nullptr;
  fOccupantSuperView = nullptr;
  // The saved frame is read only after the move back, so it is applied in the home view's
  // coordinates. States are not adopted during the move; AdoptSubpaneStates applies the home
  // view's states afterwards.
  occupant->PutInside(home, false);
  if (fSavedFrame) {
    LHandleStream frame(fSavedFrame);  // takes the handle and frees it
    fSavedFrame = nullptr;
    occupant->ReadFrame(frame);
  }
  if (home) home->AdoptSubpaneStates(occupant);
}

void LPlaceHolder::CountPanels(SInt32& horizontal, SInt32& vertical) {
  horizontal = vertical = 1;
  if (fOccupant) fOccupant->CountPanels(horizontal, vertical);
}

bool LPlaceHolder::ScrollToPanel(const SPanelSpec& panel) {
  return fOccupant ? fOccupant->ScrollToPanel(panel) : false;
}
