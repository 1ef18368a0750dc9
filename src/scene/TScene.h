// The sky scene view, as far as the lower subsystems read it.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TScene {
 public:
  TScene() = default;
  virtual ~TScene() = default;
  TScene(const TScene&) = delete;
  TScene& operator=(const TScene&) = delete;

  // When set, frames advance in fixed steps of 1/30 s (rendering movies frame by frame).
  bool UsesFixedStep() const { return fFixedStep != 0; }
  void SetFixedStep(bool fixedStep) { fFixedStep = fixedStep ? 1 : 0; }

  // The reaction to the space key (time flow); nothing in this stand-in.
  virtual void OnSpaceKey() {}

  double fDrawingScale = 1;

 private:
  UInt8 fFixedStep = 0;
};

// The scene view that last had the focus, or null.
extern TScene* gCurrentScene;
