#include "framework/win32/LControlView.h"

#include "framework/core/LStream.h"

LControlView::LControlView(LStream* stream, FourCharCode implementationId) : LView(stream) {
  const SControlRecord control = stream->ReadControlRecord();
  SPaneRecord pane;
  pane.paneID = kDefaultPaneId;
  pane.width = fWidth;
  pane.height = fHeight;
  pane.visible = true;
  pane.enabled = true;
  pane.bindLeft = pane.bindTop = pane.bindRight = pane.bindBottom = true;
  pane.userCon = control.value;
  fSubPane = new LControlSubPane(pane, control.valueMessage, control.value, control.minValue,
                                 control.maxValue, this);
  fSubPane->SetUserData(fUserCon);
  fSubPane->MakeImplementation(implementationId, stream);
  fSubPane->Subscribe(this);
  SetDefaultAttachable(this);
}

SInt32 LControlView::GetNumericValue() {
  return fSubPane->GetNumericValue();
}

void LControlView::SetNumericValue(SInt32 value) {
  fSubPane->SetNumericValue(value);
}

void LControlView::GetTitleText(LString& text) {
  fSubPane->GetTitleText(text);
}

void LControlView::SetTitleText(const LString& text) {
  fSubPane->SetTitleText(text);
}

void LControlView::AddToValue(SInt32 delta) {
  fSubPane->AddToValue(delta);
}

void LControlView::SetPartData(SInt16 part, FourCharCode tag, SInt32 size, const void* data) {
  fSubPane->SetPartData(part, tag, size, data);
}

void LControlView::GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                               SInt32* written) {
  fSubPane->GetPartData(part, tag, bufferSize, buffer, written);
}

void LControlView::SetTextTraitsId(SInt16 id) {
  fSubPane->SetTextTraitsId(id);
}

SInt16 LControlView::GetTextTraitsId() {
  return fSubPane->GetTextTraitsId();
}

void LControlView::ApplyDefaultBackground() {
  LControlImp* implementation = fSubPane->GetImplementation();
  if (implementation && implementation->ApplyForeAndBackColours()) return;
  if (fSuperView)
    fSuperView->ApplyDefaultBackground();
  else
    LView::ApplyDefaultBackground();
}

void LControlView::GetWindowColours(QDColour& foreground, QDColour& background) {
  LControlImp* implementation = fSubPane->GetImplementation();
  if (implementation && implementation->GetForeAndBackColours(foreground, background)) return;
  LView::GetWindowColours(foreground, background);
}

void LControlView::OnMessage(const TMessage& message) {
  Broadcast(message);
}
