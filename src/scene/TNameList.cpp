#include "scene/TNameList.h"

TNameList::TNameList(SInt32 maxCount, const TFontFace* font, const QDColour& colour, SInt32 kind,
                     SInt32 layerID, SInt32 passClass)
    : fMaxCount(maxCount), fColour(colour), fKind(kind), fLayerID(layerID), fPassClass(passClass) {
  if (font) fFont.CopyFrom(font);
}

void TNameList::AddName(const FPoint& point, const LString& text, SInt32 priority, bool symbolFont,
                        double radius, UInt32 key, SInt32 sizeReduction, bool mayMove,
                        double sizeFactor) {
  if (SInt32(fNames.size()) >= fMaxCount) return;
  fNames.push_back({point, LStr255(text), priority, symbolFont, radius, key, sizeReduction, mayMove,
                    sizeFactor});
}
