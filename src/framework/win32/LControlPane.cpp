#include "framework/win32/LControlPane.h"

#include "framework/core/LCommander.h"
#include "framework/core/LException.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LControlView.h"
#include "framework/win32/LView.h"
#include "graphics/TTavroGDI.h"

void LControlImp::Init(LControlPane* pane, SInt16, const LString&, SInt16, bool) {
  fPane = pane;
}

void LControlImp::InitFromStream(LControlPane* pane, LStream*) {
  fPane = pane;
}

void LControlImp::GetValueAndRange(SInt32& value, SInt32& minimum, SInt32& maximum) {
  value = fPane ? fPane->LControl::GetNumericValue() : 0;
  minimum = fPane ? fPane->GetMinValue() : 0;
  maximum = fPane ? fPane->GetMaxValue() : 0;
}

SInt32 LControlImp::ReservedPair(SInt32& first, SInt32& second) {
  first = second = 0;
  return 0;
}

void LControlImp::GetPartData(SInt16, FourCharCode, SInt32, void*, SInt32*) {
  throw LException(kControlNoPartDataErr);
}

bool LControlImp::ApplyForeAndBackColours() {
  QDColour foreground, background;
  if (!GetForeAndBackColours(foreground, background)) return false;
  gGDI.SetForeColour(foreground);
  gGDI.SetBackColour(background);
  return true;
}

LControlPane::LControlPane(LStream* stream, FourCharCode implementationId) : LControl(stream) {
  try {
    MakeImplementation(implementationId, stream);
  } catch (...) {
    // The destructor does not run for a pane that was never made: its implementation goes here.
    SetImplementation(nullptr);
    throw;
  }
}

LControlPane::LControlPane(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value,
                           SInt32 minimum, SInt32 maximum, LView* superView)
    : LControl(pane, superView, valueMessage, value, minimum, maximum) {}

LControlPane::~LControlPane() {
  delete fImplementation;
  fImplementation = nullptr;
}

void LControlPane::SetImplementation(LControlImp* implementation) {
  if (implementation == fImplementation) return;
  delete fImplementation;
  fImplementation = implementation;
}

void LControlPane::MakeImplementation(FourCharCode implementationId, LStream* stream) {
  LAttachable* attachable = GetDefaultAttachable();
  LCommander* commander = LCommander::GetNewCommanderParent();
  LView* view = GetDefaultView();
  SStreamObject made = CreateRegisteredObject(implementationId, stream);
  if (!made) throw LException('nilP');
  auto* implementation = static_cast<LControlImp*>(made.object);
  SetImplementation(implementation);
  implementation->InitFromStream(this, stream);
  SetDefaultAttachable(attachable);
  LCommander::SetNewCommanderParent(commander);
  SetDefaultView(view);
}

SInt32 LControlPane::GetNumericValue() {
  SInt32 value = fValue;
  if (fImplementation) fImplementation->AdjustValue(&value);
  return value;
}

void LControlPane::SetNumericValue(SInt32 value) {
  const SInt32 clamped = ClampControlValue(value, fMinValue, fMaxValue);
  if (clamped == fValue) return;
  if (fImplementation) fImplementation->WillSetValue(clamped);
  LControl::SetNumericValue(clamped);
  if (fImplementation) fImplementation->DidSetValue();
}

void LControlPane::GetTitleText(LString& text) {
  if (fImplementation)
    fImplementation->GetText(text);
  else
    LControl::GetTitleText(text);
}

void LControlPane::SetTitleText(const LString& text) {
  if (fImplementation)
    fImplementation->SetText(text);
  else
    LControl::SetTitleText(text);
}

void LControlPane::SetMinimum(SInt32 minimum) {
  if (fImplementation) fImplementation->SetMinimum(minimum);
  LControl::SetMinimum(minimum);
}

void LControlPane::SetMaximum(SInt32 maximum) {
  if (fImplementation) fImplementation->SetMaximum(maximum);
  LControl::SetMaximum(maximum);
}

void LControlPane::SetPartData(SInt16 part, FourCharCode tag, SInt32 size, const void* data) {
  if (fImplementation) fImplementation->SetPartData(part, tag, size, data);
}

void LControlPane::GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                               SInt32* written) {
  if (!fImplementation) throw LException(kControlNoPartDataErr);
  fImplementation->GetPartData(part, tag, bufferSize, buffer, written);
}

SInt16 LControlPane::FindPartAt(QDPoint localPoint) {
  return fImplementation ? fImplementation->FindPartAt(localPoint)
                         : LControl::FindPartAt(localPoint);
}

bool LControlPane::IsPointInPart(QDPoint localPoint, SInt16 part) {
  return fImplementation ? fImplementation->IsPointInPart(localPoint, part)
                         : LControl::IsPointInPart(localPoint, part);
}

bool LControlPane::TrackMouseInPart(SInt16 part, QDPoint localPoint, UInt16 modifiers) {
  return fImplementation ? fImplementation->TrackMouseInPart(part, localPoint, modifiers)
                         : LControl::TrackMouseInPart(part, localPoint, modifiers);
}

void LControlPane::HighlightPart(SInt16 part, bool inside, bool insideBefore) {
  if (fImplementation) fImplementation->HighlightPart(part, inside, insideBefore);
}

void LControlPane::UnhighlightPart(SInt16 part, bool inside) {
  if (fImplementation)
    fImplementation->UnhighlightPart(part, inside);
  else
    LControl::UnhighlightPart(part, inside);
}

bool LControlPane::PrepareDrawing(LPane* pane) {
  const bool prepared = LControl::PrepareDrawing(pane);
  if (fImplementation) fImplementation->PrepareDrawing();
  return prepared;
}

void LControlPane::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  LControl::ResizeBy(dw, dh, redraw);
  if (fImplementation) fImplementation->OnResized(dw, dh);
}

void LControlPane::OffsetBy(SInt32 dh, SInt32 dv, bool redraw) {
  LControl::OffsetBy(dh, dv, redraw);
  if (fImplementation) fImplementation->OnMoved(dh, dv);
}

void LControlPane::OnDraw() {
  if (fImplementation) fImplementation->Draw();
}

void LControlPane::OnCreationComplete() {
  if (fImplementation) fImplementation->FinishCreate();
}

void LControlPane::OnShown() {
  if (fImplementation) fImplementation->OnShown();
}

void LControlPane::OnHidden() {
  if (fImplementation) fImplementation->OnHidden();
}

void LControlPane::OnActivated() {
  if (fImplementation) fImplementation->OnActivated();
}

void LControlPane::OnDeactivated() {
  if (fImplementation) fImplementation->OnDeactivated();
}

void LControlPane::OnEnabled() {
  if (fImplementation) fImplementation->OnEnabled();
}

void LControlPane::OnDisabled() {
  if (fImplementation) fImplementation->OnDisabled();
}

void LControlPane::SetTextTraitsId(SInt16 id) {
  if (fImplementation) fImplementation->SetTextTraitsId(id);
}

SInt16 LControlPane::GetTextTraitsId() {
  return fImplementation ? fImplementation->GetTextTraitsId() : 0;
}

void LControlPane::PaneHookA(SInt32 value) {
  if (fImplementation) fImplementation->OnPaneHookA(value);
}

void LControlPane::PaneHookB(SInt32 value) {
  if (fImplementation) fImplementation->OnPaneHookB(value);
}

void LControlSubPane::InvalidateFrame() {
  if (fSuperView)
    fSuperView->InvalidateFrame();
  else
    LControlPane::InvalidateFrame();
}

void LControlSubPane::DrawClipped(RgnHandle updateRegion, SInt32 drawSubpanes, bool draw) {
  if (updateRegion || !fSuperView)
    LControlPane::DrawClipped(updateRegion, drawSubpanes, draw);
  else
    fSuperView->DrawClipped(nullptr, 1, true);
}

void LControlSubPane::OnPartClicked(SInt16 part) {
  if (auto* view = dynamic_cast<LControlView*>(fSuperView)) view->OnSubPartClicked(part);
}
