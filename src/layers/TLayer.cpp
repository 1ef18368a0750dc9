/*
 * Supplies a layer's default behaviour. It owns one options object, passes command state and
 * commands to it, copies options to and from its handler's current options, and fills the
 * developer floater with its draw time and fade levels. Most hooks answer nothing, false or zero
 * until a subclass overrides them, and visibility and the label font depend only on the options
 * object.
 */
#include "layers/TLayer.h"

#include "application/TXApplication.h"
#include "framework/core/LString.h"
#include "graphics/QDColour.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptions.h"
#include "layers/TSelectionList.h"
#include "layers/UOptions.h"
#include "skylayers/TDebugFloater.h"

// Without a handler, the order and the id are both 0.
TLayer::TLayer(TSituation* situation, TLayerHandler* handler)
    : fOrder(handler ? handler->GetOrder() : 0),
      fID(handler ? handler->GetID() : 0),
      fSituation(situation),
      fHandler(handler) {}

TLayer::~TLayer() {
  // fOptions starts empty, and whatever a subclass puts there is deleted with the layer.
  delete fOptions;
}

void TLayer::CollectOptions(TOptionsList& list) {
  if (fOptions) list.push_back(fOptions);
}

bool TLayer::AdjustCursor(TScene*, FPoint, UInt32) {
  return false;
}

void TLayer::PrepareDraw(TScene*, const FRect&, bool) {}

double TLayer::GetLimitingValue(TScene*, SInt16) {
  return 0.0;
}

bool TLayer::IsVisible(bool) {
  // A layer without options is never visible, whatever the interactive flag says.
  return fOptions && fOptions->IsOn();
}

TSelection* TLayer::PickObject(TScene*, FPoint, double, bool) {
  return nullptr;
}

void TLayer::CollectObjects(TSelectionList&, TScene*, FPoint, double) {}

void TLayer::SearchEntry(const TSearchQuery& query, TSelectionList& results) {
  Search(query, results);
}

void TLayer::Search(const TSearchQuery&, TSelectionList&) {}

void TLayer::SearchFallback(const TSearchQuery&, TSelectionList&) {}

bool TLayer::IsSearchable() {
  return false;
}

void TLayer::StoreOptionsInHandler(TSituation* situation) {
  TOptions* target = fHandler ? fHandler->GetCurrentOptions() : nullptr;
  if (!target || !fOptions) return;
  {
    // The guard lasts only for the assignment. The block closes before the broadcast, so the
    // change is announced with fading back in effect.
    StFadingOff noFading;
    target->Assign(situation, *fOptions);
  }
  target->BroadcastChanged();
}

void TLayer::ResetOptionsFromHandler(TSituation* situation, bool) {
  const TOptions* source = fHandler ? fHandler->GetCurrentOptions() : nullptr;
  if (!source || !fOptions) return;
  // There is no fading guard here, so the copy may fade as the options allow.
  fOptions->Assign(situation, *source);
  fOptions->BroadcastChanged();
}

TFontFace* TLayer::GetLabelFont() {
  // Only label options carry a font; any other options, or none, give null.
  auto* labels = dynamic_cast<TLabelOptions*>(fOptions);
  return labels ? labels->GetFont() : nullptr;
}

void TLayer::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                             unsigned char* text) {
  // Without options, the out values stay as the caller set them.
  if (fOptions) fOptions->GetCommandState(fSituation, command, enabled, usesMark, mark, text);
}

bool TLayer::HandleCommand(SInt32 command) {
  return fOptions && fOptions->HandleCommand(fSituation, command);
}

void TLayer::SetScene(TScene* scene, bool) {
  fScene = scene;
}

void TLayer::ShowHandlerName() {
  if (!TDebugFloater::sInstance || !fHandler) return;
  LStr255 name;
  fHandler->GetName(name);
  TDebugFloater::sInstance->DrawSectionTitle(name);
}

void TLayer::FillDebugFloater() {
  TDebugFloater* floater = TDebugFloater::sInstance;
  // Nothing is drawn for a layer that is off, even when the floater is open.
  if (!fOptions || !fOptions->IsOn() || !floater) return;
  ShowHandlerName();
  const QDColour colour = TDebugFloater::StandardColour();
  LStr255 value;
  // Draw time shows no decimals and fade levels show five; the labels row joins yes or no and the
  // level with one space.
  value.AssignReal(fTotalDrawTime, 'f', 0);
  floater->DrawValueRow(LStr255("Total time (ms)"), value, true, colour);
  value.AssignReal(fOptions->GetEffectiveOpacity(), 'f', 5);
  floater->DrawValueRow(LStr255("Fade Level"), value, false, colour);
  if (const auto* labels = dynamic_cast<const TLabelOptions*>(fOptions)) {
    value.AssignYesNo(labels->AreLabelsShown());
    value += ' ';
    LStr255 level;
    level.AssignReal(labels->GetLabelFadeLevel(), 'f', 5);
    value += level;
    floater->DrawValueRow(LStr255("Labels"), value, false, colour);
  }
}

void TLayer::ReleaseCaches() {}

void TLayer::ApplyLabelFont(double scale) {
  if (TFontFace* font = GetLabelFont()) font->Apply(scale);
}
