/*
 * Holds a situation's view-wide settings and moves them between three forms: a keyed value list, a
 * binary stream whose field order reader and writer must share, and the options panel's controls.
 * Panel edits arrive in OnMessage keyed by control ID and ask the scene to redraw, while
 * UpdatePane pushes the fields back into the controls. The feet are a fading state, toggled by the
 * feet command and copied in Assign only when their on-state differs. A current and a default
 * instance live in file globals made by CreateSituationOptionsPair, and two helpers copy between a
 * situation and the current instance. Time spans travel as text with a unit letter.
 */
#include "layers/TSituationOptions.h"

#include "layers/UOptions.h"

#include <cmath>
#include <cstdio>

#include "application/TPreferences.h"
#include "application/TXApplication.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LView.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "scene/TScene.h"
#include "time/TLocation.h"
#include "utilities/TValueList.h"

namespace {
enum : SInt16 { kSituationKeyList = 10087, kViewKeyList = 10086, kHandlerNames = 10092 };
constexpr SInt32 kSituationHandlerID = -9000;
constexpr SInt32 kFeetCommand = 6005;
constexpr UInt16 kFeetMark = 18;
constexpr double kFeetHighestElevation = 120000;
// These numbers serve both as pane IDs and as the message numbers OnMessage switches on.
constexpr FourCharCode kFrameWidthPane = 'si_w', kFrameHeightPane = 'si_h',
                       kInstrumentsControl = 'sHUD', kCollectNearbyControl = 20150,
                       kNearbyMaximumControl = 20151;
constexpr SInt32 kMsgControlClicked = 900;

// pane must be non-null; a missing child pane is skipped.
void SetPaneValue(LPane* pane, FourCharCode id, SInt32 value) {
  if (LPane* found = pane->FindPaneWithId(id)) found->SetNumericValue(value);
}

// Tolerates a null pane or a missing control.
void EnableNearbyMaximum(LPane* pane, bool enabled) {
  LPane* found = pane ? pane->FindPaneWithId(kNearbyMaximumControl) : nullptr;
  if (!found) return;
  if (enabled)
    found->EnablePane();
  else
    found->DisablePane();
}

// Owned here; CreateSituationOptionsPair deletes any earlier pair before making new ones.
TSituationOptions* gCurrentSituationOptions = nullptr;
TSituationOptions* gDefaultSituationOptions = nullptr;
}  // namespace

TSituationOptions::TSituationOptions() {
  SetHandlerAndName(kSituationHandlerID, LStr255(kHandlerNames, 16));
}

TSituationOptions::TSituationOptions(LStream* stream) : TOptions(stream, kOptionsGroupOther) {}

void TSituationOptions::SetFactoryDefaults() {
  TOptions::SetFactoryDefaults();
  fFeet.SetOnImmediately(false);
  fTimeLimitMode = 1;
  // The interval is one minute expressed in days (1/1440) and the span is 10 days, matching the
  // field initializers.
  fTimeLimitInterval = 1.0 / 1440;
  fTimeLimitSpan = 10.0;
  fTimeLimitFlag = false;
  fShowInstruments = true;
  fNegativeSky = false;
  fInvertFrame = false;
  fCollectNearby = true;
  fNearbyMaximum = 3;
}

void TSituationOptions::ReadFromValueList(const TValueList& list) {
  TOptions::ReadFromValueList(list);
  LStr255 key;
  bool flag = false;
  MakeKey(kSituationKeyList, 2, key);
  // The feet are set through SetOnImmediately rather than assigned, and only when the key is
  // present.
  if (list.GetBool(key, flag)) fFeet.SetOnImmediately(flag);
  MakeKey(kSituationKeyList, 3, key);
  list.GetBool(key, fNegativeSky);
  MakeKey(kSituationKeyList, 11, key);
  list.GetBool(key, fShowInstruments);
  MakeKey(kSituationKeyList, 5, key);
  list.GetBool(key, fCollectNearby);
  MakeKey(kSituationKeyList, 6, key);
  list.GetLong(key, fNearbyMaximum);
  list.GetLong(LStr255(kSituationKeyList, 9), fTimeLimitMode);
  double minutes = 0;
  // The list stores the interval in minutes: 1.5 becomes 1.5 / 1440 days.
  if (list.GetDouble(LStr255(kSituationKeyList, 8), minutes)) fTimeLimitInterval = minutes / 1440;
  std::string span;
  // The span is stored as text with a unit letter; text that SpanFromText cannot read keeps the
  // current span.
  if (list.GetStdString(LStr255(kSituationKeyList, 7), span)) SpanFromText(span, fTimeLimitSpan);
  // This flag's key comes from the view key list 10086, not the situation's list.
  list.GetBool(LStr255(kViewKeyList, 7), fTimeLimitFlag);
}

// fInvertFrame has no value-list key; only the stream form carries it.
void TSituationOptions::WriteToValueList(TValueList& list) const {
  TOptions::WriteToValueList(list);
  LStr255 key;
  MakeKey(kSituationKeyList, 2, key);
  list.SetBool(key, fFeet.IsOn(), false);
  MakeKey(kSituationKeyList, 3, key);
  list.SetBool(key, fNegativeSky, false);
  MakeKey(kSituationKeyList, 11, key);
  list.SetBool(key, fShowInstruments, false);
  MakeKey(kSituationKeyList, 5, key);
  list.SetBool(key, fCollectNearby, false);
  MakeKey(kSituationKeyList, 6, key);
  list.SetLong(key, fNearbyMaximum, false);
  list.SetLong(LStr255(kSituationKeyList, 9), fTimeLimitMode, false);
  // The interval is written back in minutes, so 1/1440 days is written as 1.
  list.SetDouble(LStr255(kSituationKeyList, 8), fTimeLimitInterval * 1440, true, 18, false);
  list.SetStdString(LStr255(kSituationKeyList, 7), SpanToText(fTimeLimitSpan), false);
  list.SetBool(LStr255(kViewKeyList, 7), fTimeLimitFlag, false);
}

void TSituationOptions::ReadFromStream(LStream& stream, SInt32 version) {
  TOptions::ReadFromStream(stream, version);
  // The stream has no keys. Fields must be read in exactly the order WriteToStream writes them,
  // which differs from the value list's order; changing one side alone misreads every later field.
  fFeet.ReadFromStream(stream);
  fNegativeSky = stream.ReadBool();
  fInvertFrame = stream.ReadBool();
  fCollectNearby = stream.ReadBool();
  fNearbyMaximum = stream.ReadInt32();
  fTimeLimitMode = stream.ReadInt32();
  fTimeLimitSpan = stream.ReadDouble();
  fTimeLimitInterval = stream.ReadDouble();
  fTimeLimitFlag = stream.ReadBool();
  fShowInstruments = stream.ReadBool();
}

void TSituationOptions::WriteToStream(LStream& stream, SInt32 version) const {
  TOptions::WriteToStream(stream, version);
  fFeet.WriteToStream(stream);
  stream.WriteBool(fNegativeSky);
  stream.WriteBool(fInvertFrame);
  stream.WriteBool(fCollectNearby);
  stream.WriteInt32(fNearbyMaximum);
  stream.WriteInt32(fTimeLimitMode);
  stream.WriteDouble(fTimeLimitSpan);
  stream.WriteDouble(fTimeLimitInterval);
  stream.WriteBool(fTimeLimitFlag);
  stream.WriteBool(fShowInstruments);
}

// When the other options are of a different kind, only the base part is copied.
void TSituationOptions::Assign(TSituation* situation, const TOptions& other) {
  TOptions::Assign(situation, other);
  const auto* o = dynamic_cast<const TSituationOptions*>(&other);
  if (!o) return;
  // The feet go through AssignFrom with the situation, and only when their on-state differs.
  if (fFeet.IsOn() != o->fFeet.IsOn()) fFeet.AssignFrom(o->fFeet, situation, this);
  fTimeLimitMode = o->fTimeLimitMode;
  fTimeLimitInterval = o->fTimeLimitInterval;
  fTimeLimitSpan = o->fTimeLimitSpan;
  fTimeLimitFlag = o->fTimeLimitFlag;
  fShowInstruments = o->fShowInstruments;
  fNegativeSky = o->fNegativeSky;
  fInvertFrame = o->fInvertFrame;
  fCollectNearby = o->fCollectNearby;
  fNearbyMaximum = o->fNearbyMaximum;
}

std::string SpanToText(double days) {
  // The unit is chosen by absolute value while value keeps the sign. Examples: 0.0833 days (2
  // hours) is above 1/24 and gives "2.0000000h"; exactly 1 day is not above 1 and gives
  // "24.0000000h"; 800 days gives "2.1917808y".
  const double span = std::fabs(days);
  double value = days;
  char unit;
  if (span > 731) {
    value = days / 365;
    unit = 'y';
  } else if (span > 1) {
    unit = 'd';
  } else if (span > 1.0 / 24) {
    value = days * 24;
    unit = 'h';
  } else if (span > 1.0 / 1440) {
    value = days * 1440;
    unit = 'm';
  } else {
    value = days * 86400;
    unit = 's';
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.7f%c", value, unit);
  return text;
}

void SpanFromText(const std::string& text, double& days) {
  // A unit letter plus at least one more character is needed.
  if (text.size() < 2) return;
  const char unit = text.back();
  const double value = LStr255(text.substr(0, text.size() - 1).c_str()).ToDouble();
  if (std::isnan(value)) return;
  switch (unit) {
    case '*':
      days = value * 0.9972695601851852;
      break;
    case 'h':
      days = value / 24;
      break;
    case 'm':
      days = value / 1440;
      break;
    case 's':
      days = value / 86400;
      break;
    case 'y':
      // 'y' uses 365 days, the same factor SpanToText divides by, so written years read back. A
      // 'd' falls to the default case.
      days = value * 365;
      break;
    default:
      days = value;
      break;
  }
}

void TSituationOptions::GetCommandState(TSituation* situation, SInt32 command, bool& enabled,
                                        bool& usesMark, UInt16& mark, unsigned char*) {
  // For other commands, enabled, usesMark and mark are left untouched.
  if (command != kFeetCommand) return;
  enabled = true;
  if (CurrentPreferences().fShowViewerLocationImage) {
    // Only low above a planet's surface.
    const TLocation* location = situation ? situation->GetLocation() : nullptr;
    enabled =
        location && location->HasPlanetKind() && location->GetElevation() <= kFeetHighestElevation;
  }
  usesMark = true;
  mark = fFeet.IsOn() ? kFeetMark : 0;
}

bool TSituationOptions::HandleCommand(TSituation* situation, SInt32 command) {
  if (command != kFeetCommand) return false;
  // Toggles through SetOn, not SetOnImmediately. Without a situation nothing is broadcast.
  fFeet.SetOn(!fFeet.IsOn(), situation, this);
  if (situation) situation->BroadcastChanged(false);
  return true;
}

void TSituationOptions::LinkToPane(LPane* pane) {
  TOptions::LinkToPane(pane);
  if (!pane) return;
  // Only panes that are found and are LControls subscribe; the others are skipped.
  for (FourCharCode id : {kFrameWidthPane, kFrameHeightPane, kInstrumentsControl,
                          kCollectNearbyControl, kNearbyMaximumControl})
    if (auto* control = dynamic_cast<LControl*>(pane->FindPaneWithId(id))) control->Subscribe(this);
}

void TSituationOptions::UpdatePane(LPane* pane) {
  TOptions::UpdatePane(pane);
  if (!pane) return;
  ListeningPause pause(this);
  if (TScene* scene = GetScene()) {
    const FRect frame = scene->GetViewFrameF();
    // The frame size is truncated to whole units.
    SetPaneValue(pane, kFrameWidthPane, static_cast<SInt32>(frame.right - frame.left));
    SetPaneValue(pane, kFrameHeightPane, static_cast<SInt32>(frame.bottom - frame.top));
  }
  SetPaneValue(pane, kInstrumentsControl, fShowInstruments ? 1 : 0);
  SetPaneValue(pane, kCollectNearbyControl, fCollectNearby ? 1 : 0);
  SetPaneValue(pane, kNearbyMaximumControl, fNearbyMaximum);
  // The maximum field is enabled only while collecting is on.
  EnableNearbyMaximum(pane, fCollectNearby);
}

void TSituationOptions::OnMessage(const TMessage& message) {
  auto* sender = static_cast<LPane*>(message.GetSender());
  switch (message.GetMessageNumber()) {
    case kCollectNearbyControl:
      // A parameter of 1 means checked; any other value turns collecting off.
      fCollectNearby = message.GetParam() == 1;
      // The maximum control is found only if it lies within the sender's superview.
      if (sender) EnableNearbyMaximum(sender->GetSuperView(), fCollectNearby);
      break;
    case kNearbyMaximumControl:
      if (sender) fNearbyMaximum = sender->GetNumericValue();
      break;
    case kInstrumentsControl:
      fShowInstruments = message.GetParam() == 1;
      break;
    case kMsgControlClicked:
      // A plain click changes no field but still asks for a redraw.
      break;
    default:
      // Unknown messages go to the base class and return without a redraw here.
      TOptions::OnMessage(message);
      return;
  }
  if (TScene* scene = GetScene()) scene->RequestRedraw();
}

void RegisterSituationOptionsClass() {
  RegisterClass<TSituationOptions>('SiOp');
}

void CreateSituationOptionsPair() {
  RegisterSituationOptionsClass();
  // Calling this again replaces both instances, deleting the earlier ones.
  delete gCurrentSituationOptions;
  delete gDefaultSituationOptions;
  gCurrentSituationOptions = new TSituationOptions;
  gDefaultSituationOptions = new TSituationOptions;
}

void GetSituationOptionsPair(TSituationOptions*& current, TSituationOptions*& defaults) {
  current = gCurrentSituationOptions;
  defaults = gDefaultSituationOptions;
}

void StoreSituationOptionsInCurrent(TSituation* situation) {
  if (!situation || !gCurrentSituationOptions) return;
  // Fading off meanwhile: the stored options take the state at once.
  StFadingOff noFading;
  gCurrentSituationOptions->Assign(nullptr, situation->GetOptions());
}

void ResetSituationOptionsFromCurrent(TSituation* situation) {
  if (!situation || !gCurrentSituationOptions) return;
  // The situation is passed here, so the situation's feet change through it.
  situation->GetOptions().Assign(situation, *gCurrentSituationOptions);
}
