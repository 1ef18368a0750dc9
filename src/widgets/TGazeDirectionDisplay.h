// The toolbar read-out of the direction of the view's centre, in one of five frames.
#pragma once

#include "scene/TSceneAssociationMixin.h"
#include "widgets/TLCDDisplay.h"

class TGazeDirectionDisplay : public TLCDDisplay, public TSceneAssociationMixin {
 public:
  enum : FourCharCode { kClassID = 'gAzE' };

  explicit TGazeDirectionDisplay(LStream* stream) : TLCDDisplay(stream) {}
  explicit TGazeDirectionDisplay(const SPaneRecord& record, bool hasMenu = false)
      : TLCDDisplay(record, hasMenu) {}

  // 0 local (initial), 1 frame 4, 2 equatorial, 3 ecliptic, 4 galactic.
  void SetMode(SInt32 mode) { fMode = mode; }
  SInt32 GetMode() const { return fMode; }

  void OnClick(const SMouseDownRecord& record) override;
  void SetScene(TScene* scene) override;
  // FormatGazeText; true when the text changed.
  virtual bool UpdateText();

 private:
  SInt32 fMode = 0;
};

// The direction of the centre of the scene's view, as the display mode shows it; empty without
// a scene.
void FormatGazeText(TScene* scene, SInt32 mode, LString& out);
