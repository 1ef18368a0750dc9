// Theme metrics, colours, brushes and the focus frame.
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinMetrics.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UThemeDrawing.h"

namespace {

QDColour SystemColour(int index) {
  QDColour c;
  c.FromCOLORREF(GetSysColor(index));
  return c;
}

QDColour Colour(UInt16 r, UInt16 g, UInt16 b) {
  QDColour c;
  c.Set(r, g, b);
  return c;
}

}  // namespace

// The index is clamped to 0..7 before lookup, so -3 gives entry 0x0000 and 12 gives 0xCCCC; all
// three channels take the same entry, so the result is always a grey.
QDColour GetRampColour(SInt16 index) {
  static const UInt16 kRamp[8] = {0x0000, 0x2222, 0x4444, 0x5555, 0x7777, 0x8888, 0xAAAA, 0xCCCC};
  const UInt16 grey = kRamp[index < 0 ? 0 : index > 7 ? 7 : index];
  return Colour(grey, grey, grey);
}

// Kinds not listed leave `value` untouched, so callers must preset a default before asking.
void GetUIMetric(SInt16 kind, SInt32& value) {
  switch (kind) {
    case 6:
      value = 1;
      break;
    case 17:
    case 22:
      value = 9;
      break;
    case 20:
      value = 21;
      break;
    case 50:
    case 51:
      value = 17;
      break;
    default:
      break;
  }
}

// Kind -2 gives white, kind 2 gives ramp entry 6, and every other kind gives black; the result is
// always 0.
SInt16 SetUITextColour(SInt16 kind) {
  if (kind == -2)
    gGDI.SetForeColour(kWhiteQDColour);
  else if (kind == 2)
    gGDI.SetForeColour(GetRampColour(6));
  else
    gGDI.SetForeColour(Colour(0, 0, 0));
  return 0;
}

void SetUIPenColour(SInt16 kind) {
  // Kinds -4 and -3 take the system highlight colour; every other kind takes the button face
  // colour.
  gGDI.SetForeColour(SystemColour(kind == -4 || kind == -3 ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
}

// The depth and device arguments are ignored. An unlisted kind still sets the button face
// background, but it returns kThemeUnsupported instead of 0.
SInt16 ApplyUIBrush(SInt16 kind, SInt16, bool) {
  // The two interface colour pairs: a pale blue-grey panel and a darker header tone.
  const bool first = FormatSettings().preferences().firstInterfaceColours;
  switch (kind) {
    case -2:
      gGDI.SetBackColour(kWhiteQDColour);
      return 0;
    case 1:
    case 2:
    case 5:
    case 6:
    case 15:
    case 28:
    case 51:
    case 52:
      gGDI.SetBackColour(SystemColour(COLOR_BTNFACE));
      return 0;
    case 7:
    case 8:
      gGDI.SetBackColour(SystemColour(COLOR_WINDOW));
      return 0;
    case 9:
      gGDI.SetBackColour(first ? Colour(0xE4E4, 0xE8E8, 0xEEEE) : Colour(0xD6D6, 0xD6D6, 0xD6D6));
      return 0;
    case 10:
      gGDI.SetBackColour(first ? Colour(0xC8C8, 0xD0D0, 0xDCDC) : Colour(0xB8B8, 0xB8B8, 0xB8B8));
      return 0;
    default:
      gGDI.SetBackColour(SystemColour(COLOR_BTNFACE));
      return kThemeUnsupported;
  }
}

SInt16 DrawUIFocusRect(const QDRect& rect, SInt16 state) {
  // The colour saver lives until the function returns, around the pen reset and the colour change.
  // State 1 picks the first outline colour; any other state picks the second.
  StColourSaver saved;
  gGDI.ResetPen();
  gGDI.SetForeColour(state == 1 ? Colour(29041, 35209, 43947) : Colour(48316, 48316, 43947));
  gGDI.OutlineRect(FRect(rect));
  return 0;
}

SInt16 DrawUIPlacard(const QDRect&, SInt16) {
  return kThemeUnsupported;
}
SInt16 DrawUISeparator(const QDRect&, SInt16) {
  return kThemeUnsupported;
}
SInt16 DrawUIWindowHeader(const QDRect&, SInt16) {
  return kThemeUnsupported;
}
SInt16 DrawUIListBoxFrame(const QDRect&, SInt16) {
  return kThemeUnsupported;
}
