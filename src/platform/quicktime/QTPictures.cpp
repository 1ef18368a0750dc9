#include "platform/quicktime/QTPictures.h"

#include "platform/quicktime/QTResources.h"

PicHandle GetPicture(SInt16 id) {
  return reinterpret_cast<PicHandle>(GetResource('PICT', id));
}

void DrawPicture(PicHandle, const Rect*) {}

void KillPicture(PicHandle) {}

// The colour icons are in QTColorIcons.cpp.
