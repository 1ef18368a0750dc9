// Controls: panes that carry a 32-bit value bounded by a minimum and a maximum, and broadcast
// their value message to their listeners when the value changes. A control is divided into
// parts that the user clicks: the part under the mouse is highlighted while the button is held
// inside it, and a release inside clicks it.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LPane.h"

// GetPartData of a control that keeps no part data.
inline constexpr SInt32 kControlNoPartDataErr = -30581;

class LControl : public LPane, public LBroadcaster {
 public:
  // The pane record, then value message, value, minimum and maximum, stored as read: the value
  // is neither clamped nor broadcast.
  explicit LControl(LStream* stream);
  LControl(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, SInt32 minimum,
           SInt32 maximum);
  // A record built in code, inside the given view.
  LControl(const SPaneRecord& pane, LView* superView, SInt32 valueMessage, SInt32 value,
           SInt32 minimum, SInt32 maximum);

  SInt32 GetMinValue() const { return fMinValue; }
  SInt32 GetMaxValue() const { return fMaxValue; }
  SInt32 GetValueMessage() const { return fValueMessage; }
  void SetValueMessage(SInt32 message) { fValueMessage = message; }

  SInt32 GetNumericValue() override;
  // Clamps (lower bound first) and, when the value changes, stores it and broadcasts it.
  void SetNumericValue(SInt32 value) override;
  // Finds the part, tracks the mouse in it and clicks it when released inside.
  void OnClick(const SMouseDownRecord& record) override;

  virtual void AddToValue(SInt32 delta);
  // Stores the bound; a value beyond it moves to it (and is broadcast).
  virtual void SetMinimum(SInt32 minimum);
  virtual void SetMaximum(SInt32 maximum);
  virtual void SetPartData(SInt16 part, FourCharCode tag, SInt32 size, const void* data);
  // Throws LException kControlNoPartDataErr.
  virtual void GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                           SInt32* written);
  // A click made by the keyboard: the part is shown pressed for 8 ticks, then clicked. False
  // (and nothing happens) unless the control is enabled, active and shown.
  virtual bool SimulatePartClick(SInt16 part);
  virtual void OnPartClicked(SInt16 part);
  // Parts below 1 are no part; the base control is one part, 1.
  virtual SInt16 FindPartAt(QDPoint localPoint);
  virtual bool IsPointInPart(QDPoint localPoint, SInt16 part);
  // Follows the mouse while the primary button is down; answers whether it was let go inside.
  virtual bool TrackMouseInPart(SInt16 part, QDPoint localPoint, UInt16 modifiers);
  virtual void HighlightPart(SInt16 part, bool inside, bool insideBefore);
  virtual void UnhighlightPart(SInt16 part, bool inside);
  // Broadcasts the value message (when not 0) with the value, the control as sender.
  virtual void BroadcastValue();

 protected:
  SInt32 fValueMessage = 0;
  SInt32 fValue = 0;
  SInt32 fMinValue = 0;
  SInt32 fMaxValue = 0;
};

// The view a pane built in code goes into: the given one, else the default view when the
// record asks for it (superview -1).
LView* PaneSuperView(const SPaneRecord& record, LView* superView);

// The value clamped the way controls clamp it: below the minimum becomes the minimum, else
// above the maximum becomes the maximum (so with the minimum above the maximum, any value at
// or above the minimum becomes the maximum).
SInt32 ClampControlValue(SInt32 value, SInt32 minimum, SInt32 maximum);
