/*
 * Static text reads its traits id and text from a layout stream, or takes them from a pane record.
 * It draws the text wrapped into its frame, using either a traits record of its own or the traits
 * of the id. Colour and text state are saved around drawing.
 */
#include "framework/win32/LStaticText.h"

#include "framework/core/LStream.h"
#include "framework/win32/LWin32Control.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"

LStaticText::LStaticText(LStream* stream) : LControl(stream) {
  stream->ReadInt16();
  fTextTraitsId = stream->ReadInt16();
  ReadLayoutTitle(stream, fText);
}

LStaticText::LStaticText(const SPaneRecord& pane, const LString& text, SInt16 textTraitsId,
                         LView* superView)
    : LControl(pane, superView, 0, 0, 0, 0), fText(text), fTextTraitsId(textTraitsId) {}

void LStaticText::GetTitleText(LString& text) {
  text = fText.CharAt(0);
}

void LStaticText::SetTitleText(const LString& text) {
  fText = text.CharAt(0);
  // The stored copy is set before the base call, so a redraw caused by either call already draws
  // the new text.
  LPane::SetTitleText(text);  // the native window, when the pane has one
  InvalidateFrame();
}

void LStaticText::SetTextTraitsRecord(const STextTraits& traits) {
  fTraits = traits;
  fOwnTraits = 1;
}

void LStaticText::OnDraw() {
  QDRect frame;
  GetLocalFrameRect(frame);
  StColourSaver colours;
  StTextStateSaver text;
  // Once SetTextTraitsRecord has run, its record always wins over the id. Either call returns the
  // justification used for wrapping.
  const SInt16 justification =
      fOwnTraits ? ApplyTextTraitsRecord(&fTraits) : ApplyTextTraits(fTextTraitsId);
  QDColour traitsColour;
  // The traits' foreground colour is saved across ApplyDefaultBackground and set again afterwards,
  // so the text keeps the traits' colour.
  gGDI.GetForeColour(traitsColour);
  ApplyDefaultBackground();
  gGDI.SetForeColour(traitsColour);
  DrawWrappedText(reinterpret_cast<const char*>(fText.GetCharsPtr()), fText.GetLength(), frame,
                  justification, true);
}
