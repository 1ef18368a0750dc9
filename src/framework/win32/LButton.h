// Drawn buttons: picture buttons (and their radio variant), toggle buttons with a picture per
// state and colour-icon buttons. A graphic id of 0x7FFF means no graphic: a grey-patterned,
// outlined frame is drawn instead.
#pragma once

#include "framework/win32/LControl.h"

inline constexpr SInt16 kNoGraphicId = 0x7FFF;
inline constexpr SInt32 kPlainButtonUserCon = 999;

class LButton : public LControl {
 public:
  // Control record, graphic kind ('ICN#', 'ICON', 'PICT' or an image file), normal and pushed
  // graphic ids.
  explicit LButton(LStream* stream);
  // Value 0, minimum 0, maximum 1.
  LButton(const SPaneRecord& pane, SInt32 valueMessage, FourCharCode graphicKind, SInt16 normalId,
          SInt16 pushedId, LView* superView = nullptr);

  virtual void SetGraphicKind(FourCharCode kind) { fGraphicKind = kind; }
  virtual void SetGraphicIds(SInt16 normalId, SInt16 pushedId);
  virtual void DrawGraphic(SInt16 id);

  void OnDraw() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  // Shown released, then the value message is broadcast.
  void OnPartClicked(SInt16 part) override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  FourCharCode GetGraphicKind() const { return fGraphicKind; }

 protected:
  // Draws the frame now and takes it out of the update area.
  void RedrawNow();

  FourCharCode fGraphicKind = 0;
  SInt16 fNormalId = kNoGraphicId;
  SInt16 fPushedId = kNoGraphicId;
};

// A picture button that stays pushed while on and tells its radio group (203) when turned on;
// with user constant 999 it behaves as a plain picture button.
class TRadioButton : public LButton {
 public:
  using LButton::LButton;

  void OnDraw() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void OnPartClicked(SInt16 part) override;
  void SetNumericValue(SInt32 value) override;

 private:
  bool IsPlain() const { return fUserCon == kPlainButtonUserCon; }
};

class LToggleButton : public LControl {
 public:
  // Control record, graphic kind, then the on, on pushed, off, off pushed and transition ids.
  explicit LToggleButton(LStream* stream);

  virtual void SetGraphicKind(FourCharCode kind) { fGraphicKind = kind; }
  virtual void SetGraphicIds(SInt16 on, SInt16 onPushed, SInt16 off, SInt16 offPushed,
                             SInt16 transition);
  virtual void DrawGraphic(SInt16 id);

  void SetNumericValue(SInt32 value) override;
  void OnDraw() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  // The transition picture for 6 ticks (unless it is 0x7FFF), then the other state.
  void OnPartClicked(SInt16 part) override;

 protected:
  FourCharCode fGraphicKind = 0;
  SInt16 fOn = kNoGraphicId;
  SInt16 fOnPushed = kNoGraphicId;
  SInt16 fOff = kNoGraphicId;
  SInt16 fOffPushed = kNoGraphicId;
  SInt16 fTransition = kNoGraphicId;
};

struct CIcon;
typedef CIcon** CIconHandle;

class LCicnButton : public LControl {
 public:
  // Control record, normal and pushed colour icon ids (0, 1 and 2 stand for 3000 to 3002).
  explicit LCicnButton(LStream* stream);
  ~LCicnButton() override;

  // Forgets the loaded icons, so that the new ones load.
  virtual void SetIconIds(SInt16 normalId, SInt16 pushedId);

  void OnDraw() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void OnPartClicked(SInt16 part) override;

  SInt16 GetNormalIconId() const { return fNormalId; }
  SInt16 GetPushedIconId() const { return fPushedId; }

 protected:
  void DisposeIcons();

  SInt16 fNormalId = 0;
  SInt16 fPushedId = 0;
  CIconHandle fNormalIcon = nullptr;
  CIconHandle fPushedIcon = nullptr;
};

// The icon id of a colour-icon button's record: 0, 1 and 2 stand for 3000, 3001 and 3002.
SInt16 CicnButtonIconId(SInt16 recorded);
