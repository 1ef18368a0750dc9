/*
 * Draws the liquid-crystal read-out box and holds its text. The box is made of three theme
 * textures: left, middle and right. The right texture depends on whether there is a menu arrow
 * and, if so, whether night vision or a backdrop theme is on. When any texture is missing, a flat
 * box with an outline and an arrow is drawn instead. The text is then drawn inset over either
 * look.
 */
#include "widgets/TLCDDisplay.h"

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "application/UTheme.h"
#include "framework/core/LStream.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"
#include "utilities/UThemeDrawing.h"

namespace {

// Theme textures of the box.
enum : SInt16 { kLeft = 12, kMiddle = 13, kRight = 14, kRightMenu = 15, kRightMenuNight = 16 };
constexpr SInt16 kInterfaceFont = 0;

bool NightVisionPreference() {
  const TXApplication* application = TXApplication::GetApplication();
  return application && application->fPreferences.fNightVision;
}

}  // namespace

TLCDDisplay::TLCDDisplay(LStream* stream) : LPane(stream) {
  // Reads the single has-menu byte that follows the pane record.
  fHasMenu = stream->ReadUInt8() != 0;
}

TLCDDisplay::TLCDDisplay(const SPaneRecord& record, bool hasMenu)
    : LPane(record), fHasMenu(hasMenu) {}

void TLCDDisplay::GetTitleText(LString& text) {
  text = fText;
}

void TLCDDisplay::SetTitleText(const LString& text) {
  ChangeText(text);
}

bool TLCDDisplay::ChangeText(const LString& text) {
  // The text counts as unchanged only when both the comparison and the lengths match. No redraw
  // happens here either way.
  if (fText.CompareTo(text) == 0 && fText.GetLength() == text.GetLength()) return false;
  fText = text;
  return true;
}

void TLCDDisplay::OnDraw() {
  DrawBox();
}

void TLCDDisplay::DrawBox() {
  QDRect frame;
  if (!GetLocalFrameRect(frame)) return;
  ApplyBackground();
  LStr255 leftName, middleName, rightName;
  TUITexture* left = GetThemeTexture(kLeft, leftName);
  TUITexture* middle = GetThemeTexture(kMiddle, middleName);
  // Without a menu the plain right end is used. With a menu, night vision or a backdrop theme
  // picks the night version.
  const SInt16 rightNumber =
      !fHasMenu ? kRight
                : (NightVisionPreference() || ThemeHasBackdrop()) ? kRightMenuNight : kRightMenu;
  TUITexture* right = GetThemeTexture(rightNumber, rightName);
  if (left && middle && right) {
    DrawThreeImages(*left, leftName, *middle, middleName, *right, rightName, frame, true);
  } else {
    // The fallback theme has no pictures: a plain light box for its dark text.
    gGDI.SetForeColour(QDColour(0xF6F6, 0xF6F6, 0xF8F8));
    gGDI.FillRect(FRect(frame));
    gGDI.SetForeColour(QDColour(0x8080, 0x8888, 0x9494));
    gGDI.OutlineRect(FRect(frame.left, frame.top, frame.right - 1, frame.bottom - 1));
    gGDI.SetForeColour(GetThemeFieldColour());
    if (fHasMenu) DrawPopupArrow(QDRect(SInt16(frame.right - 16), SInt16(frame.top + 9),
                                        SInt16(frame.right - 6), SInt16(frame.top + 15)),
                                 1);
  }
  gGDI.SetForeColour(GetThemeFieldColour());
  QDRect text = frame;
  const TProduct* product = TProduct::GetProduct(false);
  // The top inset comes from the product, or is 10 when there is no product.
  text.top = SInt16(text.top + (product ? product->GetDisplayFieldPadding() : 10));
  text.left = SInt16(text.left + 8);
  // The right inset grows from 4 to 22 to keep the text clear of the menu arrow.
  text.right = SInt16(text.right - (fHasMenu ? 22 : 4));
  DrawUITextBox(fText, text, kInterfaceFont, 0, true);
}
