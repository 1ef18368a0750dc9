#include "TestPanes.h"

#include "framework/core/LStream.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UPaneClasses.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"

TColourBox::TColourBox(LStream* stream) : LPane(stream) {
  fColour = stream->ReadRGBColor();
  fTraits = stream->ReadInt16();
  stream->ReadPString(fCaption);
}

void TColourBox::OnDraw() {
  QDRect frame;
  GetLocalFrameRect(frame);
  gGDI.SetForeColour(fColour);
  gGDI.FillRect(FRect(frame));
  const SInt16 justification = ApplyTextTraits(fTraits);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  QDRect line = frame;
  line.top = SInt16(frame.top + (frame.Height() - info.ascent - info.descent) / 2);
  DrawTruncatedText(fCaption, line, justification, true);
}

TTestButton::TTestButton(LStream* stream) : LControl(stream) {
  fTraits = stream->ReadInt16();
  stream->ReadPString(fCaption);
}

void TTestButton::OnDraw() {
  QDRect frame;
  GetLocalFrameRect(frame);
  ApplyBackground();
  gGDI.ClearRect(FRect(frame));
  QDColour edge;
  edge.Set(0x4040, 0x4040, 0x4040);
  gGDI.SetForeColour(edge);
  gGDI.ResetPen();
  gGDI.SetForeColour(edge);
  gGDI.OutlineRect(
      FRect(QDRect(frame.left, frame.top, SInt16(frame.right - 1), SInt16(frame.bottom - 1))));
  const SInt16 justification = ApplyTextTraits(fTraits);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  QDRect line = frame;
  line.top = SInt16(frame.top + (frame.Height() - info.ascent - info.descent) / 2);
  DrawTruncatedText(fCaption, line, justification, true);
}

void TTestButton::OnClick(const SMouseDownRecord&) {
  SetNumericValue(fValue == 0 ? 1 : 0);
}

void RegisterTestPaneClasses() {
  RegisterPaneClasses();
  RegisterClass<TColourBox>('tbox');
  RegisterClass<TTestButton>('tbtn');
}
