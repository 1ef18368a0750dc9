// Colour controls: the swatch, a raised square of the chosen colour that opens the colour
// picker when clicked ('ncoS'), and a 16-column grid of a colour table's entries ('TcoS').
#pragma once

#include "framework/win32/LGAColorSwatchControl.h"

class TColourSwatchControl : public LGAColorSwatchControl {
 public:
  // Control record, colour (three 16-bit channels), prompt.
  explicit TColourSwatchControl(LStream* stream) : LGAColorSwatchControl(stream) {}

  const QDColour& GetSwatchColour() const { return fColour; }
  bool IsHilited() const { return fPressed != 0; }
  // A different colour is stored, drawn at once and broadcast in a colour message.
  void SetSwatchColour(const QDColour& colour) { SetColour(colour); }
  void SetHilite(bool on) { SetPressed(on); }

  void OnDraw() override;
  void OnActivated() override;
  void OnDeactivated() override;
};

class TColourTableView : public LControl {
 public:
  explicit TColourTableView(LStream* stream) : LControl(stream) {}
  void OnDraw() override;

  static constexpr SInt16 kTableId = 1000;
};
