// Themed buttons: the face is cut from the theme's button strip and stretched to any width, the
// content is a title or an icon, and an off button lights up while the mouse is over it.
#pragma once

#include "widgets/ZBaseButton.h"

class TChoiceButton : public ZBaseButton {
 public:
  // The button record, a reserved byte, icon name, title, fit to title, alternate start and
  // end caps ('cTog').
  explicit TChoiceButton(LStream* stream);

  void GetTitleText(LString& text) override { text = fTitle; }
  void SetTitleText(const LString& text) override;
  void OnMouseMoved(QDPoint portPoint, const SEventRecord& event) override;
  void OnMouseLeft() override;
  void DrawNormalFace(QDRect frame) override;
  void DrawDimmedFace(QDRect frame) override;
  void DrawPressedFace(QDRect frame) override;

  // A different name unloads the icon so the new one loads at the next drawing.
  virtual void SetIconName(const LString& name);
  virtual void DrawHoverFace();
  virtual void DrawContent(QDRect rect, bool on);

  // The rectangle the face and the content are drawn in.
  void GetContentRect(QDRect& rect);

 protected:
  // Look kind 0 dimmed, 1 normal, 2 pressed, 6 hover.
  void DrawFace(SInt16 lookKind, bool on);

  TUITexture* fThemeTexture = nullptr;
  LStr255 fThemeTextureName;
  TUITexture fIcon;
  LStr255 fIconName;
  LStr255 fTitle;
  bool fFitToTitle = false;
  bool fAltStartCap = false;
  bool fAltEndCap = false;
};

// The same button with its title in the theme's title colours ('cTTg').
class TChoiceTitleButton : public TChoiceButton {
 public:
  using TChoiceButton::TChoiceButton;
  void DrawContent(QDRect rect, bool on) override;
};
