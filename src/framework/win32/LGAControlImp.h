// The base of the framework's own drawn control implementations: a pushed state, shown while
// the mouse is held inside the control's frame.
#pragma once

#include "framework/win32/LControlPane.h"

class LGAControlImp : public LControlImp {
 public:
  explicit LGAControlImp(LStream* = nullptr) {}

  // Left and top edges inclusive.
  bool IsPointInPart(QDPoint localPoint, SInt16 part) override;
  // Follows the mouse until the button is up, inside meaning in the frame and in the clipping
  // region; answers whether it was let go inside.
  bool TrackMouseInPart(SInt16 part, QDPoint localPoint, UInt16 modifiers) override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  virtual bool IsPushed() { return fPushed != 0; }
  // A change is drawn at once.
  virtual void SetPushed(bool pushed);

 protected:
  // Draws the host now when it shows.
  void RedrawHost();

  UInt8 fPushed = 0;
};
