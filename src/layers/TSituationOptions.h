// The view-wide settings of a situation: the viewer's feet, the flowing-time limit, the
// instrument display, the negative sky and the nearby-object collection.
#pragma once

#include <string>

#include "layers/FadeState.h"
#include "layers/TOptions.h"

class TSituationOptions : public TOptions {
 public:
  // Handler -9000, name (10092, 16), factory values.
  TSituationOptions();
  explicit TSituationOptions(LStream* stream);

  void ReadFromValueList(const TValueList& list) override;
  void WriteToValueList(TValueList& list) const override;
  FourCharCode GetClassID() const override { return 'SiOp'; }
  void ReadFromStream(LStream& stream, SInt32 version) override;
  void WriteToStream(LStream& stream, SInt32 version) const override;
  SInt16 GetEditorPaneID() const override { return 0x7FFF; }
  void Assign(TSituation* situation, const TOptions& other) override;
  void SetFactoryDefaults() override;
  // Only command 6005 (the feet): marked while the feet are on; with the feet-height preference
  // enabled only at a planet location at most 120 km up.
  void GetCommandState(TSituation* situation, SInt32 command, bool& enabled, bool& usesMark,
                       UInt16& mark, unsigned char* text) override;
  // 6005 switches the feet (fading when allowed) and broadcasts 10199; others answer false.
  bool HandleCommand(TSituation* situation, SInt32 command) override;
  // Listens also to the pane's controls 'si_w', 'si_h', 'sHUD', 20150 and 20151 when present.
  void LinkToPane(LPane* pane) override;
  // The scene's frame size in 'si_w' and 'si_h', the fields in the controls; 20151 is disabled
  // while the collection is off.
  void UpdatePane(LPane* pane) override;
  // The controls set their fields and ask the scene to redraw.
  void OnMessage(const TMessage& message) override;

  SInt32 fTimeLimitMode = 1;
  double fTimeLimitInterval = 1.0 / 1440;
  double fTimeLimitSpan = 10.0;
  bool fTimeLimitFlag = false;
  FadeState fFeet{false};
  bool fShowInstruments = true;
  bool fNegativeSky = false;
  bool fInvertFrame = false;
  bool fCollectNearby = true;
  SInt32 fNearbyMaximum = 3;
};

// A span in days as a number in fixed notation with seven decimals and a unit character chosen
// by its absolute value: 'y' above 731 days, 'd' above 1, 'h' above 1/24, 'm' above 1/1440,
// else 's'. The sign is kept, so a negative span reads back as written.
std::string SpanToText(double days);
// Reads a span text into days: the last character is the unit ('*' sidereal days, 'd', 'h',
// 'm', 's', 'y'; any other is days). A text shorter than two characters or a number that is
// not a number leaves days unchanged.
void SpanFromText(const std::string& text, double& days);

// Registers 'SiOp' with the class registry.
void RegisterSituationOptionsClass();
// The current and default situation options, made at start-up before any situation (and
// 'SiOp' registered).
void CreateSituationOptionsPair();
void GetSituationOptionsPair(TSituationOptions*& current, TSituationOptions*& defaults);
// The current options take the situation's, with fading off meanwhile.
void StoreSituationOptionsInCurrent(TSituation* situation);
// The situation's options take the current ones (the feet may fade).
void ResetSituationOptionsFromCurrent(TSituation* situation);
