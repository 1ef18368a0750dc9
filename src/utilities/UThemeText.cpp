// Interface fonts, text measurement and text boxes.
#include "framework/core/LString.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "utilities/UThemeDrawing.h"

namespace {

// Maps the font kinds 0 to 3 and 999 to the text traits numbers that ApplyTextTraits takes; any
// other kind gives -1.
SInt16 TraitsOfKind(SInt16 kind) {
  switch (kind) {
    case 0:
      return 0;
    case 1:
      return 144;
    case 2:
      return 145;
    case 3:
      return 250;
    case 999:
      return 599;
    default:
      return -1;
  }
}

}  // namespace

SInt16 SetUIFont(SInt16 kind) {
  const SInt16 traits = TraitsOfKind(kind);
  // An unknown kind leaves the current font as it is and still returns 0.
  if (traits < 0) return 0;
  StColourSaver colours;
  ApplyTextTraits(traits);
  return 0;
}

void GetUITextSize(const LString& text, SInt16 fontKind, bool wrap, QDPoint& size,
                   SInt16& baseline) {
  SetUIFont(fontKind);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  // `baseline` gets the font's descent, which is the distance from the bottom of a line up to its
  // baseline.
  baseline = info.descent;
  // With `wrap`, only the height is measured, at the width passed in `size.h`. Without it, both
  // width and height are measured, and the height is one line of ascent + descent + leading.
  if (wrap) {
    size.v = MeasureWrappedTextHeight(reinterpret_cast<const char*>(text.GetCharsPtr()),
                                      text.GetLength(), size.h);
  } else {
    size.h = SInt16(gGDI.GetTextWidth(text));
    size.v = SInt16(info.ascent + info.descent + info.leading);
  }
}

QDPoint GetUITextExtent(const LString& text, SInt16 fontKind, SInt16& baseline) {
  SetUIFont(fontKind);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  baseline = info.descent;
  return QDPoint(SInt16(gGDI.GetTextWidth(text)),
                 SInt16(info.ascent + info.descent + info.leading));
}

void DrawUITextBox(const LString& text, const QDRect& box, SInt16 fontKind, SInt16 justification,
                   bool oneLine) {
  // An empty or inverted box returns before the font is set, so nothing changes.
  if (box.left >= box.right) return;
  SetUIFont(fontKind);
  if (oneLine)
    DrawTruncatedText(text, box, justification, true);
  else
    DrawWrappedText(reinterpret_cast<const char*>(text.GetCharsPtr()), text.GetLength(), box,
                    justification, true);
}
