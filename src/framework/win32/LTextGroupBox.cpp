#include "framework/win32/LTextGroupBox.h"

#include "framework/core/LStream.h"
#include "framework/win32/LWin32Control.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "framework/win32/UWindowHooks.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinWindows.h"

LTextGroupBox::LTextGroupBox(LStream* stream) : LView(stream) {
  UInt8 ignored[16];
  stream->ReadUpTo(ignored, sizeof ignored);
  stream->ReadInt16();
  fTextTraitsId = stream->ReadInt16();
  ReadLayoutTitle(stream, fTitle);
}

LTextGroupBox::LTextGroupBox(const SPaneRecord& pane, const SViewRecord& view, const LString& title,
                             SInt16 textTraitsId, LView* superView)
    : LView(pane, view, PaneSuperView(pane, superView)),
      fTitle(title),
      fTextTraitsId(textTraitsId) {}

void LTextGroupBox::OnHierarchyBuilt() {
  if (!fNativeWindow) {
    const QDPoint origin = GetNativeWindowOrigin();
    SInt32 top = origin.v - 3;
    if (fTitle.GetLength() == 0) {
      StTextStateSaver saved;
      ApplyTextTraits(fTextTraitsId);
      FontInfo info;
      gGDI.GetFontMetrics(info);
      top -= (info.ascent + info.descent + info.leading) / 2;
    }
    fRaise = SInt16(origin.v - top);
    char title[256];
    fTitle.ToCString(title);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | BS_GROUPBOX;
    if (IsShown()) style |= WS_VISIBLE;
    HWND parent = fSuperView ? fSuperView->GetWindowHandle() : nullptr;
    HWND window =
        CreateWindowExA(WS_EX_TRANSPARENT, WC_BUTTONA, title, style, origin.h, top, fWidth,
                        fHeight + (origin.v - top), parent, nullptr, nullptr, nullptr);
    if (window) {
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(static_cast<LPane*>(this)));
      SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetTextTraitsFont(fTextTraitsId)),
                   0);
      fGroupWindow = window;
    }
  }
  LView::OnHierarchyBuilt();
}

LTextGroupBox::~LTextGroupBox() {
  if (fGroupWindow) DestroyWindow(fGroupWindow);
}

void LTextGroupBox::ShowNativeWindow() {
  LView::ShowNativeWindow();
  if (fGroupWindow) ShowWindow(fGroupWindow, SW_SHOWNA);
}

void LTextGroupBox::HideNativeWindow() {
  LView::HideNativeWindow();
  if (fGroupWindow) ShowWindow(fGroupWindow, SW_HIDE);
}

void LTextGroupBox::OnFrameChanged(bool redraw) {
  LView::OnFrameChanged(redraw);
  if (!fGroupWindow) return;
  const QDPoint origin = GetNativeWindowOrigin();
  MoveWindow(fGroupWindow, origin.h, origin.v - fRaise, fWidth, fHeight + fRaise, redraw);
}

LThemeTextBox::LThemeTextBox(LStream* stream) : LPane(stream) {
  ReadLayoutTitle(stream, fText);
  fTextTraitsId = stream->ReadInt16();
  fWord = stream->ReadInt16();
  fFlagA = stream->ReadUInt8();
  fFlagB = stream->ReadUInt8();
}

LThemeTextBox::LThemeTextBox(const SPaneRecord& pane, const LString& text, SInt16 textTraitsId,
                             LView* superView)
    : LPane(pane, PaneSuperView(pane, superView)), fText(text), fTextTraitsId(textTraitsId) {}

void LThemeTextBox::GetTitleText(LString& text) {
  text = fText.CharAt(0);
}

void LThemeTextBox::SetTitleText(const LString& text) {
  fText = text.CharAt(0);
  LPane::SetTitleText(text);
  InvalidateFrame();
}

void LThemeTextBox::OnDraw() {
  QDRect frame;
  GetLocalFrameRect(frame);
  StColourSaver colours;
  StTextStateSaver state;
  const SInt16 justification = ApplyTextTraits(fTextTraitsId);
  ApplyDefaultBackground();
  QDColour colour;
  WindowHooks().GetThemeTextBoxColour(colour);
  gGDI.SetForeColour(colour);
  DrawWrappedText(reinterpret_cast<const char*>(fText.GetCharsPtr()), fText.GetLength(), frame,
                  justification, true);
}

void LSeparatorLine::OnDraw() {
  QDRect r;
  GetLocalFrameRect(r);
  StColourSaver colours;
  const QDColour grey(0xD0D0, 0xC8C8, 0xB0B0);
  if (r.Height() < r.Width()) {
    gGDI.SetForeColour(grey);
    gGDI.MoveTo(r.left, r.top);
    gGDI.LineTo(r.right - 1, r.top);
    gGDI.SetForeColour(kWhiteQDColour);
    gGDI.MoveTo(r.left, r.top + 1);
    gGDI.LineTo(r.right - 1, r.top + 1);
  } else {
    gGDI.SetForeColour(grey);
    gGDI.MoveTo(r.left, r.top);
    gGDI.LineTo(r.left, r.bottom - 1);
    gGDI.SetForeColour(kWhiteQDColour);
    gGDI.MoveTo(r.left + 1, r.top);
    gGDI.LineTo(r.left + 1, r.bottom - 1);
  }
}
