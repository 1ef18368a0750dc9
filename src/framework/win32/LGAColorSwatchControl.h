// The colour swatch: a drawn control showing a colour; a click opens the colour picker with
// the swatch's prompt, and a newly chosen colour is broadcast in a colour message.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"

class LGAColorSwatchControl : public LControl {
 public:
  // Control record, colour (three 16-bit channels), prompt.
  explicit LGAColorSwatchControl(LStream* stream);
  LGAColorSwatchControl(const SPaneRecord& pane, SInt32 valueMessage, const QDColour& colour,
                        const LString& prompt, LView* superView = nullptr);

  // A different colour is stored, drawn at once and broadcast.
  virtual void SetColour(const QDColour& colour);
  virtual void SetPressed(bool pressed);
  const QDColour& GetColour() const { return fColour; }
  bool IsPressed() const { return fPressed != 0; }

  // The prompt; setting it does not redraw.
  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  void OnDraw() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  // Released inside: the picker, with the other windows disabled while it is open.
  void UnhighlightPart(SInt16 part, bool inside) override;
  // A colour message with the value message, when that is not 0.
  void BroadcastValue() override;
  void OnActivated() override { InvalidateFrame(); }
  void OnDeactivated() override { InvalidateFrame(); }
  void OnEnabled() override { RedrawNow(); }
  void OnDisabled() override { RedrawNow(); }

 protected:
  void RedrawNow();

  QDColour fColour;
  LStr255 fPrompt;
  UInt8 fPressed = 0;
};
