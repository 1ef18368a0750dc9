// Pictures and colour icons of the resource file.
#pragma once

#include "platform/quicktime/QTQuickDraw.h"

struct Picture {
  SInt16 picSize;
  Rect picFrame;
};
typedef Picture* PicPtr;
typedef PicPtr* PicHandle;

struct CIcon;
typedef CIcon** CIconHandle;

// The 'PICT' resource with that id, or null.
PicHandle GetPicture(SInt16 id);
// Draws the picture scaled into the rectangle of the current port.
void DrawPicture(PicHandle picture, const Rect* rect);
void KillPicture(PicHandle picture);

// The 'cicn' resource with that id, or null (also for a malformed one); QTColorIcons.h has
// its record.
CIconHandle GetCIcon(SInt16 id);
void PlotCIcon(const Rect* rect, CIconHandle icon);
void DisposeCIcon(CIconHandle icon);
