// Buttons that draw themselves: push buttons, check boxes and radio buttons with a normal, a
// dimmed and a pressed look, each drawn as a face and then a label, with an optional
// auto-repeat while held. The base draws nothing: its subclasses fill the six looks.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"
#include "graphics/TUITexture.h"

inline constexpr FourCharCode kRadioButtonKind = 'radi';
inline constexpr FourCharCode kCheckBoxKind = 'chec';
// Broadcast (with the value, 1) when a radio button turns on.
inline constexpr SInt32 msg_RadioButtonOn = 203;

class ZBaseButton : public LControl {
 public:
  // Minimum 0, maximum 1.
  ZBaseButton(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, FourCharCode kind,
              bool autoRepeat, LView* superView = nullptr);
  // Control record, kind (32-bit), auto-repeat (byte).
  explicit ZBaseButton(LStream* stream);

  bool IsOn() { return GetNumericValue() == 1; }
  bool IsRadio() const { return fKind == kRadioButtonKind; }
  bool IsCheckBox() const { return fKind == kCheckBoxKind; }
  FourCharCode GetKind() const { return fKind; }

  void SetNumericValue(SInt32 value) override;
  void OnDraw() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnPartClicked(SInt16 part) override;
  bool TrackMouseInPart(SInt16 part, QDPoint localPoint, UInt16 modifiers) override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void UnhighlightPart(SInt16 part, bool inside) override;

  virtual void DrawNormalFace(QDRect) {}
  virtual void DrawNormalLabel(QDRect) {}
  virtual void DrawDimmedFace(QDRect) {}
  virtual void DrawDimmedLabel(QDRect) {}
  virtual void DrawPressedFace(QDRect) {}
  virtual void DrawPressedLabel(QDRect) {}

 protected:
  // Draws the pressed or the normal look straight into the window.
  void DrawLookNow(bool pressed);

  bool fAutoRepeat = false;
  UInt8 fRepeatDelay = 60;
  UInt32 fNextRepeatTime = 0;
  FourCharCode fKind = 0;
};

// A grey bevelled face.
class ZBasicButton : public ZBaseButton {
 public:
  using ZBaseButton::ZBaseButton;
  void DrawNormalFace(QDRect frame) override;
  void DrawDimmedFace(QDRect frame) override;
  void DrawPressedFace(QDRect frame) override;
};

// A grey face with a centred title ('ZTex').
class ZBasicTextButton : public ZBasicButton {
 public:
  // The button record, text traits id, title (mapped through translation table 129).
  explicit ZBasicTextButton(LStream* stream);

  void GetTitleText(LString& text) override { text = fTitle; }
  void SetTitleText(const LString& text) override;
  void DrawNormalLabel(QDRect frame) override;
  void DrawDimmedLabel(QDRect frame) override;
  void DrawPressedLabel(QDRect frame) override;

 private:
  void DrawTitle(const QDRect& frame, const QDColour& colour);

  LStr255 fTitle;
  UInt16 fTextTraitsId = 0;
};

// Three pictures, one for each look, centred at their own size ('TTeB').
class TTextureButton : public ZBaseButton {
 public:
  // The button record, then the normal, pressed and dimmed picture names.
  explicit TTextureButton(LStream* stream);

  void DrawNormalFace(QDRect frame) override;
  void DrawDimmedFace(QDRect frame) override;
  void DrawPressedFace(QDRect frame) override;

 private:
  LStr255 fNormalName;
  TUITexture fNormal;
  LStr255 fPressedName;
  TUITexture fPressed;
  LStr255 fDimmedName;
  TUITexture fDimmed;
};

// A check box drawn with an on and an off picture ('TTeC').
class TTextureCheckbox : public ZBaseButton {
 public:
  // The button record, then the on and the off picture names.
  explicit TTextureCheckbox(LStream* stream);
  TTextureCheckbox(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value,
                   const LString& onName, const LString& offName, bool autoRepeat,
                   LView* superView = nullptr);

  void DrawNormalFace(QDRect frame) override;
  void DrawDimmedFace(QDRect frame) override;
  void DrawPressedFace(QDRect frame) override;

 private:
  LStr255 fOnName;
  TUITexture fOn;
  LStr255 fOffName;
  TUITexture fOff;
};

// Draws the picture centred in the frame at its own size, loading it by name when needed.
void DrawTextureCentred(TUITexture& picture, const LString& name, const QDRect& frame);
