// The toolbar read-outs of the scene's field of view and of its gaze direction.
#pragma once

#include "scene/TSceneAssociationMixin.h"
#include "widgets/TLCDDisplay.h"

class TFOVDisplay : public TLCDDisplay, public TSceneAssociationMixin {
 public:
  enum : FourCharCode { kClassID = 'FOVd' };

  explicit TFOVDisplay(LStream* stream) : TLCDDisplay(stream) {}
  explicit TFOVDisplay(const SPaneRecord& record, bool hasMenu = false)
      : TLCDDisplay(record, hasMenu) {}

  void OnClick(const SMouseDownRecord& record) override;
  // Joins the scene, then recomputes the text.
  void SetScene(TScene* scene) override;
  // Width by height, or the magnification in the edition 'k'; true when the text changed.
  virtual bool UpdateText();
};

// The text of the field of view of a scene in the edition (empty without a scene).
void FormatFieldOfViewText(TScene* scene, LString& out);
// The magnification shown for a field of view of that width (degrees): 1 for none.
double MagnificationForField(double widthDegrees);
