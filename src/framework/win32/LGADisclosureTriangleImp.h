// The disclosure triangle's implementation: a 12 x 12 triangle drawn from built-in pixel masks,
// pointing right (or left) when closed and down when open, darker while pushed, with a
// half-turned step when it changes.
#pragma once

#include "framework/win32/LGAControlImp.h"

inline constexpr int kDisclosureMaskCount = 19;
inline constexpr int kDisclosureMaskSize = 12;
// Each byte is -1 (transparent) or an entry of the drawn controls' colour ramp.
typedef SInt8 DisclosureMask[kDisclosureMaskSize][kDisclosureMaskSize];

// Masks 0-10 are for colour screens (depth 4 or more), 11-18 for monochrome ones.
enum : SInt16 {
  kMaskRight = 0,
  kMaskRightPushed = 1,
  kMaskHalfTurned = 2,
  kMaskDownPushed = 3,
  kMaskDown = 4,
  kMaskLeft = 5,
  kMaskLeftPushed = 6,
  kMaskHalfTurnedLeft = 7,
  kMaskRightDisabled = 8,
  kMaskDownDisabled = 9,
  kMaskLeftDisabled = 10,
  kMonoMaskRight = 11,
  kMonoMaskRightPushed = 12,
  kMonoMaskHalfTurned = 13,
  kMonoMaskDownPushed = 14,
  kMonoMaskDown = 15,
  kMonoMaskLeft = 16,
  kMonoMaskLeftPushed = 17,
  kMonoMaskHalfTurnedLeft = 18,
};

// Mask 0 to 18; null outside.
const DisclosureMask* GetDisclosureMask(SInt16 number);
// The 12 x 12 square centred in the frame.
QDRect CentredTriangleRect(const QDRect& frame);

// The mask a triangle shows at a screen depth, and whether it is drawn with the grey pen
// pattern (disabled or inactive on a monochrome screen).
struct STriangleLook {
  bool pushed = false;
  bool expanded = false;
  bool leftFacing = false;
  bool live = true;  // enabled and active
};
SInt16 ChooseDisclosureMask(const STriangleLook& look, SInt16 depth, bool& greyPattern);

class LGADisclosureTriangleImp : public LGAControlImp {
 public:
  explicit LGADisclosureTriangleImp(LStream* = nullptr) {}

  // Kinds 65 and 67 face left; a maximum below 1 becomes 1.
  void Init(LControlPane* pane, SInt16 kind, const LString& title, SInt16 textTraitsId,
            bool flag) override;
  // Kind, text traits id and title, then Init.
  void InitFromStream(LControlPane* pane, LStream* stream) override;
  void WillSetValue(SInt32 value) override;
  // Shows the turn, then draws the new state.
  void DidSetValue() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void Draw() override;
  // 'last': the value as a 16-bit datum; other tags are ignored.
  void SetPartData(SInt16 part, FourCharCode tag, SInt32 size, const void* data) override;
  void GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                   SInt32* written) override;
  // Stores the flag only: the caller draws.
  void SetPushed(bool pushed) override;

  virtual bool IsExpanded();
  virtual bool IsLeftFacing() { return fLeftFacing != 0; }
  virtual bool IsTracking() { return fTracking != 0; }
  virtual void GetTriangleRect(QDRect& rect);
  virtual void AnimateTurn();
  virtual void EraseTriangle();
  virtual void DrawMask(SInt16 number);

 protected:
  UInt8 fLeftFacing = 0;
  UInt8 fTracking = 1;
};
