// A list of labels a layer or a selection hands to the scene for one frame: the font, colour,
// kind, layer and pass class they share, and each label's point, text and placement hints.
#pragma once

#include <vector>

#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "graphics/TFontFace.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

class TNameList {
 public:
  struct SName {
    FPoint point;
    LStr255 text;
    SInt32 priority;
    bool symbolFont;
    double radius;
    UInt32 key;
    SInt32 sizeReduction;
    bool mayMove;
    double sizeFactor;
  };

  TNameList(SInt32 maxCount, const TFontFace* font, const QDColour& colour, SInt32 kind,
            SInt32 layerID, SInt32 passClass);

  // Labels beyond the maximum count are dropped.
  void AddName(const FPoint& point, const LString& text, SInt32 priority, bool symbolFont,
               double radius, UInt32 key, SInt32 sizeReduction, bool mayMove, double sizeFactor);

  const std::vector<SName>& GetNames() const { return fNames; }
  const TFontFace& GetFont() const { return fFont; }
  const QDColour& GetColour() const { return fColour; }
  SInt32 GetKind() const { return fKind; }
  SInt32 GetLayerID() const { return fLayerID; }
  SInt32 GetPassClass() const { return fPassClass; }
  SInt32 GetMaxCount() const { return fMaxCount; }

 private:
  SInt32 fMaxCount;
  TFontFace fFont;
  QDColour fColour;
  SInt32 fKind;
  SInt32 fLayerID;
  SInt32 fPassClass;
  std::vector<SName> fNames;
};
