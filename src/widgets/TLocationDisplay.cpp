/*
 * Shows the name of the location of the read-out's situation. In the LCD look it stores the short
 * name as the box text and draws the shared box. Otherwise it draws the long name directly onto
 * the erased frame, with an optional menu arrow in front of it.
 */
#include "widgets/TLocationDisplay.h"

#include "application/UTheme.h"
#include "framework/core/LStream.h"
#include "graphics/TTavroGDI.h"
#include "layers/TSituation.h"
#include "time/TLocation.h"
#include "utilities/UThemeDrawing.h"

namespace {
constexpr SInt16 kInterfaceFont = 0;
constexpr SInt16 kArrowWidth = 18;
}  // namespace

TLocationDisplay::TLocationDisplay(LStream* stream) : TLCDDisplay(stream) {
  // The LCD byte follows the has-menu byte that the base constructor reads.
  fLCDLook = stream->ReadUInt8() != 0;
}

TLocationDisplay::TLocationDisplay(const SPaneRecord& record, bool hasMenu, bool lcdLook)
    : TLCDDisplay(record, hasMenu), fLCDLook(lcdLook) {}

bool TLocationDisplay::UpdateText() {
  // Without a location the old text is kept.
  if (!fSituation || !fSituation->GetLocation()) return false;
  LStr255 name;
  fSituation->GetLocation()->GetName(name, false);
  return ChangeText(name);
}

void TLocationDisplay::OnClick(const SMouseDownRecord&) {
  if (fHasMenu && fSituation) OpenMenu();
}

void TLocationDisplay::OnDraw() {
  // The short name is refreshed on each draw, so the box shows the current location. The plain
  // look draws the long name instead.
  UpdateText();
  if (fLCDLook) {
    DrawBox();
    return;
  }
  QDRect frame;
  if (!fSituation || !fSituation->GetLocation() || !GetLocalFrameRect(frame)) return;
  ApplyBackground();
  EraseRect(frame);
  LStr255 name;
  fSituation->GetLocation()->GetName(name, true);
  QDPoint size(0, 0);
  SInt16 baseline = 0;
  GetUITextSize(name, kInterfaceFont, false, size, baseline);
  QDRect text = frame;
  text.top = SInt16(text.top + 1);
  QDRect arrow = frame;
  arrow.top = SInt16(arrow.top + 2);
  if (GetUserData() == 1) {
    // A 200-wide frame with an 80-wide name puts the text 60 in, and the 18-wide arrow runs from
    // 42 to 60.
    text.left = SInt16(text.left + (frame.Width() - size.h) / 2);
    arrow.right = text.left;
    arrow.left = SInt16(text.left - kArrowWidth);
  } else {
    arrow.right = SInt16(arrow.left + kArrowWidth);
  }
  gGDI.SetForeColour(GetThemeFieldColour());
  if (fHasMenu) {
    DrawPopupArrow(QDRect(SInt16(arrow.left + 4), SInt16(arrow.top + 5), arrow.right, arrow.bottom),
                   IsActiveAndShown() ? 1 : 8);
    // Without centring, the text starts just after the arrow at the frame's left edge. Without a
    // menu, the text keeps the position set above.
    text.left = arrow.right;
  }
  DrawUITextBox(name, text, kInterfaceFont, 0, true);
}
