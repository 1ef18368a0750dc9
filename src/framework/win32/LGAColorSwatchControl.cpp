/*
 * Draws a swatch of its colour over a shadow of two offsets and follows the press state through
 * the highlight calls made while tracking. Releasing inside opens the colour picker, and a colour
 * that differs from the current one is stored, drawn at once and broadcast as a colour message.
 */
#include "framework/win32/LGAColorSwatchControl.h"

#include "framework/core/LStream.h"
#include "framework/win32/UControlColours.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UModalWindows.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "platform/quicktime/QTColorPicker.h"

LGAColorSwatchControl::LGAColorSwatchControl(LStream* stream) : LControl(stream) {
  fColour = stream->ReadRGBColor();
  stream->ReadPString(fPrompt);
}

LGAColorSwatchControl::LGAColorSwatchControl(const SPaneRecord& pane, SInt32 valueMessage,
                                             const QDColour& colour, const LString& prompt,
                                             LView* superView)
    : LControl(pane, superView, valueMessage, 0, 0, 0), fColour(colour), fPrompt(prompt) {}

void LGAColorSwatchControl::GetTitleText(LString& text) {
  text = fPrompt.CharAt(0);
}

void LGAColorSwatchControl::SetTitleText(const LString& text) {
  fPrompt = text.CharAt(0);
}

void LGAColorSwatchControl::RedrawNow() {
  // When the pane cannot be prepared as revealed, the method returns without drawing.
  if (!PrepareDrawingIfRevealed(false)) return;
  QDRect frame;
  GetLocalFrameRect(frame);
  DrawWithAttachments(frame);
}

void LGAColorSwatchControl::OnDraw() {
  StPenAndColourSaver saved;
  gGDI.ResetPen();
  ApplyDefaultBackground();
  QDRect frame;
  GetLocalFrameRect(frame);
  EraseRect(frame);
  const bool active = IsEnabledAndShown() && IsActiveAndShown();
  QDRect r = frame;
  // Example for a frame of 0,0,20,20: shadows fill 2,2,20,20 and 1,1,19,19, and the swatch goes at
  // 0,0,18,18.
  InsetQDRect(r, 1, 1);
  OffsetQDRect(r, 1, 1);
  gGDI.SetForeColour(GetRampColour(active ? 6 : 4));
  gGDI.FillRect(FRect(r));
  OffsetQDRect(r, -1, -1);
  gGDI.FillRect(FRect(r));
  OffsetQDRect(r, -1, -1);
  QDColour colour = fColour;
  if (IsEnabledAndShown() && fPressed) {
    // Pressed, the swatch moves onto the deeper shadow (2,2,20,20 in the example); black shows as
    // white and other colours are darkened.
    OffsetQDRect(r, 2, 2);
    colour = fColour == QDColour{0, 0, 0} ? kWhiteQDColour : QDColour::Darken(fColour);
  } else if (!active) {
    colour = QDColour::Lighten(fColour);
  }
  gGDI.SetForeColour(colour);
  gGDI.FillRect(FRect(r));
  gGDI.SetForeColour(active ? QDColour{0, 0, 0} : GetRampColour(7));
  gGDI.OutlineRect(FRect(r));
}

void LGAColorSwatchControl::SetPressed(bool pressed) {
  // An unchanged state returns without redrawing.
  if (pressed == (fPressed != 0)) return;
  fPressed = pressed;
  RedrawNow();
}

// Only a crossing of the edge changes the pressed state, so tracking does not redraw on every
// step.
void LGAColorSwatchControl::HighlightPart(SInt16, bool inside, bool insideBefore) {
  if (inside != insideBefore) SetPressed(inside);
}

void LGAColorSwatchControl::UnhighlightPart(SInt16, bool inside) {
  SetPressed(false);
  if (!inside) return;
  StModalWindowsDisabler modal;
  // The picker starts from the current colour; a cancelled pick leaves it unchanged, and SetColour
  // ignores an equal colour.
  const RGBColor start{fColour.red, fColour.green, fColour.blue};
  RGBColor chosen = start;
  if (GetColor(Point{-1, -1}, fPrompt.CharAt(0), &start, &chosen))
    SetColour(QDColour{chosen.red, chosen.green, chosen.blue});
}

void LGAColorSwatchControl::SetColour(const QDColour& colour) {
  if (colour == fColour) return;
  fColour = colour;
  RedrawNow();
  BroadcastValue();
}

void LGAColorSwatchControl::BroadcastValue() {
  if (fValueMessage == 0) return;
  const TColourMessage message(fValueMessage, static_cast<LControl*>(this), fColour);
  Broadcast(message);
}
