#include "platform/quicktime/QTPictures.h"

#include "platform/quicktime/QTResources.h"

PicHandle GetPicture(SInt16 id) {
  return reinterpret_cast<PicHandle>(GetResource('PICT', id));
}

void DrawPicture(PicHandle, const Rect*) {}

void KillPicture(PicHandle) {}

CIconHandle GetCIcon(SInt16 id) {
  return reinterpret_cast<CIconHandle>(GetResource('cicn', id));
}

void PlotCIcon(const Rect*, CIconHandle) {}

void DisposeCIcon(CIconHandle) {}
