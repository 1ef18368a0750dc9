// The settings of one layer, as far as the layer framework uses them: on, an opacity, a
// brightness offset, the commands a handler gives them, and the change message 13000. Label
// options add the labels switch, its fade level and a font.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "graphics/TFontFace.h"
#include "platform/quicktime/MacTypes.h"
#include "scene/TSceneAssociationMixin.h"

class TSituation;

// Broadcast after options change (parameter 0).
enum : SInt32 { kMsgOptionsChanged = 13000 };

class TOptions : public TSceneAssociationMixin, public LBroadcaster {
 public:
  TOptions() = default;
  ~TOptions() override = default;

  // Takes the source's settings. With fading allowed (the application's setting) and a
  // situation, a changed brightness becomes a gradual change on that situation, counted here.
  virtual void Assign(TSituation* situation, const TOptions& source);
  void BroadcastChanged() { Broadcast(TMessage(kMsgOptionsChanged)); }

  bool IsOn() const { return fOn; }
  void SetOn(bool on) { fOn = on; }
  double GetEffectiveOpacity() const { return fOn ? fOpacity : 0.0; }
  void SetOpacity(double opacity) { fOpacity = opacity; }
  double GetBrightness() const { return fBrightness; }
  void SetBrightness(double brightness) { fBrightness = brightness; }

  // The toggle and second commands of the handler whose options these are (0: none).
  SInt32 GetToggleCommand() const { return fToggleCommand; }
  SInt32 GetSecondCommand() const { return fSecondCommand; }
  void SetCommands(SInt32 toggle, SInt32 second) {
    fToggleCommand = toggle;
    fSecondCommand = second;
  }

  // The toggle command: enabled, marked (18) while on; the second command enabled.
  virtual void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                               unsigned char* text, TSituation* situation);
  // The toggle command switches the options and broadcasts 13000.
  virtual bool HandleCommand(SInt32 command, TSituation* situation);

  // Gradual changes the transfers started, and the situation of the last one.
  SInt32 GetGradualChangeCount() const { return fGradualChanges; }
  TSituation* GetLastFadeSituation() const { return fLastFadeSituation; }

 private:
  bool fOn = true;
  double fOpacity = 1.0;
  double fBrightness = 0.0;
  SInt32 fToggleCommand = 0;
  SInt32 fSecondCommand = 0;
  SInt32 fGradualChanges = 0;
  TSituation* fLastFadeSituation = nullptr;
};

class TLabelOptions : public TOptions {
 public:
  void Assign(TSituation* situation, const TOptions& source) override;

  bool AreLabelsShown() const { return fLabelsShown; }
  void SetLabelsShown(bool shown) { fLabelsShown = shown; }
  // The level of the labels' fade state, 0 to 1.
  double GetLabelFadeLevel() const { return fLabelsShown ? fLabelLevel : 0.0; }
  void SetLabelFadeLevel(double level) { fLabelLevel = level; }
  TFontFace* GetFont() { return &fFont; }

 private:
  bool fLabelsShown = true;
  double fLabelLevel = 1.0;
  TFontFace fFont;
};
