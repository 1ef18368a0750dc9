/*
 * Draws an icon resource, whose id comes after the pane record in the stream or from the
 * constructor, into the pane's frame, after setting a grey foreground for kGreyIconPane panes.
 */
#include "framework/win32/LIconPane.h"

#include "framework/core/LStream.h"
#include "framework/win32/LControl.h"
#include "graphics/TTavroGDI.h"

LIconPane::LIconPane(LStream* stream) : LPane(stream) {
  fIconID = stream->ReadInt16();
}

LIconPane::LIconPane(const SPaneRecord& record, LView* superView, SInt16 iconID)
    : LPane(record, PaneSuperView(record, superView)), fIconID(iconID) {}

void LIconPane::OnDraw() {
  if (GetUserData() == kGreyIconPane) gGDI.SetForeColour(QDColour{51881, 51881, 51881});
  QDRect frame;
  GetLocalFrameRect(frame);
  gGDI.DrawIcon(fIconID, FRect(frame), 0, 0);
}
