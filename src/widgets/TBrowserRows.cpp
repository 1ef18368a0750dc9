/*
 * Implements data browser rows. A group heading draws a bar, and its variants add a push button or
 * a popup at the right. A status row shows a title beside a caption or beside wrapped text. A
 * separator row draws a line, and helper functions lay out and draw information bubbles. Rows draw
 * through the theme functions and take their whole-row clicks in ClickCell for kEntireRowColumn.
 * When fBrowser is set, it supplies the margin, the active state and the mouse. DrawHeadingButton
 * serves both the drawing and the press tracking of heading buttons.
 */
#include "widgets/TBrowserRows.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "application/UTheme.h"
#include "framework/core/LException.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "graphics/TUITexture.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TDataBrowser.h"
#include "widgets/TPopupHelper.h"

namespace {
// Theme textures of the headings.
constexpr SInt16 kActiveHeadingBar = 7;
constexpr SInt16 kInactiveHeadingBar = 8;
constexpr SInt16 kPopupIcon = 11;

// The width is measured in font kind 1, the same font DrawHeadingButton uses for labels. The
// constructors add 20 to match its 10-pixel insets on each side.
SInt16 TextWidth(const LString& text) {
  SInt16 baseline = 0;
  return GetUITextExtent(text, 1, baseline).h;
}

bool BrowserActive(TDataBrowser* browser) {
  return browser && browser->IsActiveAndShown();
}

// Follows the mouse until release, drawing the button pressed while inside; true when let go
// inside.
bool TrackHeadingButton(TDataBrowser* browser, const LString& title, const QDRect& button) {
  // Drawing starts pressed because the press began inside the button. The loop polls until the
  // button is released and redraws only when the mouse crosses the button's edge.
  bool inside = true;
  DrawHeadingButton(title, true, 1, button, -1);
  while (gOS.IsMouseButtonDown()) {
    QDPoint mouse;
    if (browser) browser->GetMouseLocation(mouse);
    const bool now = button.Contains(mouse);
    if (now != inside) {
      inside = now;
      if (browser) browser->PrepareDrawing(browser);
      DrawHeadingButton(title, inside, 1, button, -1);
    }
  }
  return inside;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// TGroupHeading

TGroupHeading::TGroupHeading(const LString& text, FourCharCode column)
    : TDataBrowserItem(true), fTitle(text), fColumn(column) {}

SInt32 TGroupHeading::GetCellData(FourCharCode column, LStr255& text, SInt16& fontKind,
                                  SInt32& extra, const QDRect& rect, SInt16& justification) {
  // Columns other than the heading's own column go to the base item.
  if (column != fColumn)
    return TDataBrowserItem::GetCellData(column, text, fontKind, extra, rect, justification);
  text = fTitle;
  justification = 0;
  return 0;
}

// `handled` stays false while the result is true. The bar always covers the top 22 pixels of the
// row, whatever the row's height.
bool TGroupHeading::DrawSelectionBackground(const QDRect& row, bool active, bool& handled) {
  handled = false;
  LStr255 name;
  TUITexture* bar = GetThemeTexture(active ? kActiveHeadingBar : kInactiveHeadingBar, name);
  const QDRect area(row.left, row.top, row.right, SInt16(row.top + 22));
  if (bar) {
    bar->DrawAt(VRect(area.left, area.top, area.right, area.bottom), 1.0f);
  } else {
    // Without a theme image: a plain bar in the header tone.
    StPenAndColourSaver saved;
    gGDI.SetForeColour(active ? QDColour(0xB4B4, 0xC0C0, 0xD2D2)
                              : QDColour(0xCCCC, 0xCCCC, 0xCCCC));
    gGDI.FillRect(FRect(area));
    gGDI.SetForeColour(QDColour(0x8C8C, 0x9696, 0xA8A8));
    // A one-pixel darker line runs along the bottom of the fallback bar.
    gGDI.FillRect(FRect(QDRect(area.left, SInt16(area.bottom - 1), area.right, area.bottom)));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// TGroupHeadingButton

TGroupHeadingButton::TGroupHeadingButton(const LString& text, FourCharCode column,
                                         const LString& buttonText)
    : TGroupHeading(text, column),
      fButtonTitle(buttonText),
      fButtonWidth(SInt16(TextWidth(buttonText) + 20)) {}

// The button ends the horizontal cell margin in from the row's right edge, or 7 pixels in when
// there is no browser. It is 18 pixels tall from row.top + 2, and its width is the label width +
// 20.
QDRect TGroupHeadingButton::ButtonRect(const QDRect& row) const {
  const SInt16 margin = fBrowser ? fBrowser->GetCellMarginH() : 7;
  const SInt16 right = SInt16(row.right - margin);
  return QDRect(SInt16(right - fButtonWidth), SInt16(row.top + 2), right, SInt16(row.top + 20));
}

void TGroupHeadingButton::DrawCustomCell(FourCharCode column, bool selected, const QDRect& rect) {
  if (column != kEntireRowColumn) {
    TGroupHeading::DrawCustomCell(column, selected, rect);
    return;
  }
  // State 1 is used when the browser is active and shown, and 8 otherwise. Through
  // FrameStripIndex, an unpressed button draws frame 0 in state 1 and frame 2 in state 8.
  DrawHeadingButton(fButtonTitle, false, BrowserActive(fBrowser) ? 1 : 8, ButtonRect(rect), -1);
}

SInt32 TGroupHeadingButton::ClickCell(FourCharCode column, const QDRect& rect, QDPoint point,
                                      UInt16 modifiers) {
  if (column != kEntireRowColumn) return TGroupHeading::ClickCell(column, rect, point, modifiers);
  const QDRect button = ButtonRect(rect);
  // Clicks elsewhere in the row return kClickHandled without any tracking.
  if (!button.Contains(point)) return kClickHandled;
  const bool inside = TrackHeadingButton(fBrowser, fButtonTitle, button);
  // The row is redrawn first, so the button looks released before OnButtonClicked runs.
  Redraw(0);
  if (inside) OnButtonClicked();
  return kClickHandled;
}

// ---------------------------------------------------------------------------------------------
// TGroupHeadingPopup

TGroupHeadingPopup::TGroupHeadingPopup(const LString& text, FourCharCode column,
                                       TPopupHelper* popup, const LString& label)
    : TGroupHeading(text, column),
      fLabel(label),
      fLabelWidth(SInt16(TextWidth(label) + 20)),
      fPopup(popup) {
  // An icon is used only when the label is empty. Its size is read once here. When the texture is
  // missing, fIcon stays null and the empty label button is drawn instead.
  if (fLabel.GetLength() == 0) {
    LStr255 name;
    fIcon = GetThemeTexture(kPopupIcon, name);
    VPoint size;
    if (fIcon && fIcon->GetImageSize(size)) {
      fIconHeight = SInt16(size.v);
      fIconWidth = SInt16(size.h);
    }
  }
}

// The heading owns fPopup and deletes it along with itself.
TGroupHeadingPopup::~TGroupHeadingPopup() {
  delete fPopup;
}

QDRect TGroupHeadingPopup::HotRect(const QDRect& row) const {
  const SInt16 margin = fBrowser ? fBrowser->GetCellMarginH() : 7;
  const SInt16 right = SInt16(row.right - margin);
  if (fIcon) {
    // The icon is centred vertically; for example, a 22-pixel row with a 16-pixel icon places it
    // at top + 3.
    const SInt16 top = SInt16(row.top + (row.Height() - fIconHeight) / 2);
    return QDRect(SInt16(right - fIconWidth), top, right, SInt16(top + fIconHeight));
  }
  return QDRect(SInt16(right - fLabelWidth), SInt16(row.top + 2), right, SInt16(row.top + 20));
}

void TGroupHeadingPopup::DrawCustomCell(FourCharCode column, bool selected, const QDRect& rect) {
  if (column != kEntireRowColumn) {
    TGroupHeading::DrawCustomCell(column, selected, rect);
    return;
  }
  const QDRect hot = HotRect(rect);
  if (fIcon)
    fIcon->DrawAt(VRect(hot.left, hot.top, hot.right, hot.bottom), 1.0f);
  else
    DrawHeadingButton(fLabel, false, 1, hot, -1);
}

SInt32 TGroupHeadingPopup::ClickCell(FourCharCode column, const QDRect& rect, QDPoint point,
                                     UInt16 modifiers) {
  if (column != kEntireRowColumn) return TGroupHeading::ClickCell(column, rect, point, modifiers);
  if (HotRect(rect).Contains(point)) {
    PreparePopup();
    // The popup opens at the row's right edge, 4 pixels below its top. The browser frame is then
    // invalidated so the row repaints.
    if (fPopup && fBrowser) fPopup->PopUpAt(fBrowser, QDPoint(rect.right, SInt16(rect.top + 4)));
    if (fBrowser) fBrowser->InvalidateFrame();
  }
  return kClickHandled;
}

// ---------------------------------------------------------------------------------------------
// DrawHeadingButton

void DrawHeadingButton(const LString& text, bool pressed, SInt16 state, const QDRect& rect,
                       SInt16 alignment) {
  // The label area is inset 10 pixels from each side and 2 pixels from the top.
  QDRect label(SInt16(rect.left + 10), SInt16(rect.top + 2), SInt16(rect.right - 10), rect.bottom);
  LStr255 cut(text);
  // The label width is capped to the room available, and that room never counts as negative.
  const SInt16 labelWidth = std::min<SInt16>(TextWidth(cut), std::max<SInt16>(label.Width(), 0));
  QDRect face(rect.left, rect.top, rect.right, SInt16(rect.top + 18));
  // With alignment -1, the label and the face hug the right edge, and the face is the label width
  // + 20. For example, rect 100..200 with label width 50 gives a label at 140..190 and a face at
  // 130..200.
  if (alignment == -1) {
    label.left = SInt16(label.right - labelWidth);
    face.left = SInt16(face.right - labelWidth - 20);
  } else {
    label.right = SInt16(label.left + labelWidth);
    face.right = SInt16(face.left + labelWidth + 20);
  }
  // One strip is shared by every heading button and is loaded once from list entry 42.
  static TUITexture strip;
  const LStr255 name(10174, 42);
  // The pressed flag goes in as the active argument, choosing the odd frame of the pair. The caps
  // use no variants, and the parts are 10 pixels.
  DrawUIFrameTexture(strip, name, face, state, pressed ? 1 : 0, true, false, false, 10);
  SetUITextColour(22);
  DrawUITextBox(text, label, 1, 0, true);
}

// ---------------------------------------------------------------------------------------------
// TStatusItem

TStatusItem::TStatusItem(const LString& title, const LString& caption, UInt32 divisor)
    : TDataBrowserItem(true),
      fDivisor(divisor),
      fShortText(true),
      fTitle(title),
      fCaption(caption) {}

TStatusItem::TStatusItem(const LString& title, const char* text, SInt32 length, UInt32 divisor)
    : TDataBrowserItem(true), fDivisor(divisor), fShortText(false), fTitle(title) {
  SetText(text, length);
}

TStatusItem::~TStatusItem() {
  std::free(fText);
}

// A null pointer or a length of 0 or less keeps the old text. Otherwise the old block is freed and
// the bytes are copied into a new malloc block, which the destructor frees. A failed allocation
// raises 'asrt'.
void TStatusItem::SetText(const char* bytes, SInt32 length) {
  if (!bytes || length <= 0) return;
  std::free(fText);
  fText = nullptr;
  fTextLength = 0;
  char* block = static_cast<char*>(std::malloc(size_t(length)));
  if (!block) RaiseError('asrt');
  std::memcpy(block, bytes, size_t(length));
  fText = block;
  fTextLength = length;
}

void TStatusItem::Layout(SInt16 width) {
  // The title column ends at width / divisor, and a divisor of 0 gives the whole width to the
  // title. For example, width 300 with divisor 3 gives split 100, a title at 10..96 and text at
  // 104..290.
  const SInt16 split = SInt16(fDivisor ? width / SInt32(fDivisor) : width);
  fTitleRect = QDRect(10, 0, SInt16(split - 4), 22);
  fTextRect = QDRect(SInt16(split + 4), 0, SInt16(width - 10), 22);
  if (fShortText || !fText) {
    fRowHeight = 22;
    return;
  }
  SetUIFont(1);
  // The row height is the wrapped text height at the text column's width (300 − 100 − 14 = 186 in
  // the example above), with no 22-pixel minimum.
  fRowHeight = MeasureWrappedTextHeight(fText, fTextLength, width - split - 14);
  fTextRect.bottom = fRowHeight;
}

SInt16 TStatusItem::GetRowHeight(const QDRect& frame) {
  // The layout is recomputed only while the browser is shown; otherwise the last computed height
  // is returned.
  if (fBrowser && fBrowser->IsShown()) Layout(frame.Width());
  return fRowHeight;
}

void TStatusItem::DrawCustomCell(FourCharCode column, bool, const QDRect& rect) {
  if (column != kEntireRowColumn) return;
  Layout(rect.Width());
  // Text kinds 22 and 23 both fall to black in SetUITextColour.
  const SInt16 state = BrowserActive(fBrowser) ? 1 : 8;
  SetUITextColour(state == 1 ? 22 : 23);
  // The stored rectangles are relative to the row, so `at` adds the row's top-left corner.
  auto at = [&](const QDRect& r) {
    return QDRect(SInt16(rect.left + r.left), SInt16(rect.top + r.top), SInt16(rect.left + r.right),
                  SInt16(rect.top + r.bottom));
  };
  QDRect title = at(fTitleRect);
  title.top = SInt16(title.top + 3);
  DrawUITextBox(fTitle, title, 2, -1, true);
  QDRect text = at(fTextRect);
  if (fShortText || !fText) {
    text.top = SInt16(text.top + 3);
    DrawUITextBox(fCaption, text, 1, 0, true);
  } else {
    SetUIFont(1);
    DrawWrappedText(fText, fTextLength, text, 0, true);
  }
}

// ---------------------------------------------------------------------------------------------
// TSeparatorItem

TSeparatorItem::TSeparatorItem(SInt16 rowHeight, SInt16 thickness)
    : TDataBrowserItem(true), fHeight(rowHeight), fThickness(thickness) {}

void TSeparatorItem::DrawCustomCell(FourCharCode column, bool, const QDRect& rect) {
  if (column != kEntireRowColumn || fThickness <= 0) return;
  StPenAndColourSaver saved;
  gGDI.SetPenSize(fThickness, fThickness);
  // The line is centred vertically, so a 10-pixel row with thickness 2 draws at top + 4. A line
  // thicker than the row falls back to the row's top.
  SInt16 y = SInt16(rect.top + (rect.Height() - fThickness) / 2);
  if (y < rect.top || y >= rect.bottom) y = rect.top;
  // Rows narrower than 20 pixels lose the 10-pixel inset at each end.
  const bool narrow = rect.Width() < 20;
  const SInt16 left = narrow ? rect.left : SInt16(rect.left + 10);
  const SInt16 right = narrow ? rect.right : SInt16(rect.right - 10);
  gGDI.MoveTo(left, y);
  gGDI.LineTo(right, y);
}

// ---------------------------------------------------------------------------------------------
// Information bubbles

void LayoutInfoBubble(const char* text, SInt32 length, const QDRect& anchor, QDRect& bubble,
                      QDRect& textBox, SInt16& totalHeight) {
  SetUIFont(1);
  // The text wraps at the anchor width − 32. The bubble is inset 10 pixels from each side of the
  // anchor, starts 2 pixels below it, and is the text height + 20 tall. The total height is the
  // anchor height + the bubble height + 7.
  const SInt16 h = MeasureWrappedTextHeight(text, length, anchor.Width() - 32);
  bubble.left = SInt16(anchor.left + 10);
  bubble.right = SInt16(anchor.right - 10);
  bubble.top = SInt16(anchor.bottom + 2);
  bubble.bottom = SInt16(bubble.top + h + 20);
  textBox.top = SInt16(bubble.top + 10);
  textBox.left = SInt16(bubble.left + 10);
  textBox.bottom = SInt16(textBox.top + h);
  textBox.right = SInt16(bubble.right - 2);
  totalHeight = SInt16(anchor.Height() + bubble.Height() + 7);
}

SInt16 MeasureInfoTextHeight(const char* text, SInt32 length, SInt32 width) {
  SetUIFont(1);
  return MeasureWrappedTextHeight(text, length, width);
}

void DrawInfoText(const char* text, SInt32 length, const QDRect& rect) {
  SetUIFont(1);
  DrawWrappedText(text, length, rect, 0, true);
}

// The frame is drawn as element kind 13. `flag` becomes the active value 1 or 0, and `value`
// selects the look.
void DrawUIRoundedFrame(const QDRect& rect, bool flag, SInt16 value) {
  SUIElementState state;
  state.value = value;
  state.active = flag ? 1 : 0;
  DrawUIElement(rect, 13, state);
}
