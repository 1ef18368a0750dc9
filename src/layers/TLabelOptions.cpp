/*
 * Holds a layer's label options on top of the general layer options: a font, two colours and a
 * fading on/off state for the labels. These travel through value lists (preferences and undoable
 * changes), binary streams, Assign from another options object, and the options pane. The pane's
 * controls subscribe to this object and report back through OnMessage. Each read, write and pane
 * update calls the TOptions version first. The labels command is either the generic kCmdLabels or
 * the third command of a handler that is looked up once and cached.
 */
#include "layers/TLabelOptions.h"

#include "framework/core/LStream.h"
#include "framework/win32/LPopupButton.h"
#include "framework/win32/LView.h"
#include "framework/win32/TFontPopup.h"
#include "graphics/TFontFace.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "layers/TSituation.h"
#include "layers/UApplicationLHList.h"
#include "utilities/TValueList.h"

namespace {

constexpr UInt16 kCheckMark = 18;
enum : SInt16 {
  kKeyFontName = 1,
  kKeyFontSize = 2,
  kKeyFontKind = 3,
  kKeyColour = 4,
  kKeySecondColour = 5,
  kKeyLabelsOn = 6,
  kKeyFontStyle = 7,
  kKeyLabelsFade = 8,
};
enum : SInt16 { kKeyOn = 1, kKeyChangeMarker = 3 };
constexpr double kLabelsFadeSeconds = 1.0;

template <class T>
T* FindControl(LPane* pane, SInt32 id) {
  // Gives null for a missing pane, a missing control or a control of another type.
  return pane ? dynamic_cast<T*>(pane->FindPaneWithId(static_cast<FourCharCode>(id))) : nullptr;
}

void EnablePane(LPane* pane, bool enabled) {
  if (!pane) return;
  if (enabled)
    pane->EnablePane();
  else
    pane->DisablePane();
}

}  // namespace

TLabelOptions::TLabelOptions(LStream* stream, SInt32 group)
    : TOptions(stream, group), fFont(new TFontFace) {
  // The fade lasts one second unless a value list gives a fade duration.
  fLabels.SetDuration(kLabelsFadeSeconds);
}

TLabelOptions::TLabelOptions(SInt32 group) : TOptions(group), fFont(new TFontFace) {
  fLabels.SetDuration(kLabelsFadeSeconds);
}

TLabelOptions::~TLabelOptions() {
  delete fFont;
}

// Nothing changes and nothing is broadcast when the state is already the same. A change switches
// at once instead of fading.
void TLabelOptions::SetLabelsOn(bool on) {
  if (on == fLabels.IsOn()) return;
  fLabels.SetOnImmediately(on);
  Broadcast(TMessage(kMsgLabelsChanged));
}

// Kind 1 chooses the default font and kind 0 the system font. Any other kind keeps a name that was
// read, and falls back to the default font only when no name was read.
void TLabelOptions::ApplyReadKind(SInt32 kind, bool nameRead) {
  if (kind == 1)
    fFont->SetDefault();
  else if (kind == 0)
    fFont->SetSystemFont();
  else if (!nameRead)
    fFont->SetDefault();
}

void TLabelOptions::ReadFromValueList(const TValueList& list) {
  TOptions::ReadFromValueList(list);
  LStr255 key;
  LStr255 name;
  MakeKey(kLabelOptionsKeys, kKeyFontName, key);
  // The name is set before the kind, so ApplyReadKind knows whether a name came with it. A key
  // that is missing leaves its current value.
  const bool nameRead = list.GetString(key, name) && name.GetLength() > 0;
  if (nameRead) fFont->SetName(name);
  SInt32 number = 0;
  MakeKey(kLabelOptionsKeys, kKeyFontSize, key);
  if (list.GetLong(key, number)) fFont->SetSize(number);
  SInt16 kind = 0;
  MakeKey(kLabelOptionsKeys, kKeyFontKind, key);
  if (list.GetShort(key, kind)) ApplyReadKind(kind, nameRead);
  MakeKey(kLabelOptionsKeys, kKeyFontStyle, key);
  if (list.GetLong(key, number)) fFont->SetStyle(number);
  MakeKey(kLabelOptionsKeys, kKeyColour, key);
  list.GetColour(key, fLabelColour);
  MakeKey(kLabelOptionsKeys, kKeySecondColour, key);
  list.GetColour(key, fSecondColour);
  bool on = false;
  MakeKey(kLabelOptionsKeys, kKeyLabelsOn, key);
  if (list.GetBool(key, on)) fLabels.SetOnImmediately(on);
  double seconds = 0;
  MakeKey(kLabelOptionsKeys, kKeyLabelsFade, key);
  if (list.GetDouble(key, seconds)) fLabels.SetDuration(seconds);
}

void TLabelOptions::WriteToValueList(TValueList& list) const {
  TOptions::WriteToValueList(list);
  LStr255 key;
  MakeKey(kLabelOptionsKeys, kKeyFontName, key);
  list.SetString(key, fFont->GetName(), true);
  MakeKey(kLabelOptionsKeys, kKeyFontSize, key);
  list.SetLong(key, fFont->GetSize(), true);
  MakeKey(kLabelOptionsKeys, kKeyFontKind, key);
  list.SetShort(key, fFont->GetKind(), true);
  MakeKey(kLabelOptionsKeys, kKeyFontStyle, key);
  list.SetLong(key, fFont->GetStyle(), true);
  MakeKey(kLabelOptionsKeys, kKeyColour, key);
  list.SetColour(key, fLabelColour);
  MakeKey(kLabelOptionsKeys, kKeySecondColour, key);
  list.SetColour(key, fSecondColour);
  MakeKey(kLabelOptionsKeys, kKeyLabelsOn, key);
  list.SetBool(key, fLabels.IsOn(), false);
}

void TLabelOptions::ReadFromStream(LStream& stream, SInt32 version) {
  // The reads must follow WriteToStream's order: name, 32-bit size, 16-bit kind, 32-bit style, the
  // two colours, then the label state. All fields are read before the font is touched.
  TOptions::ReadFromStream(stream, version);
  LStr255 name;
  stream.ReadPString(name);
  const UInt32 size = stream.ReadUInt32();
  const UInt16 kind = stream.ReadUInt16();
  const UInt32 style = stream.ReadUInt32();
  fLabelColour = stream.ReadRGBColor();
  fSecondColour = stream.ReadRGBColor();
  fLabels.ReadFromStream(stream);
  const bool nameRead = name.GetLength() > 0;
  if (nameRead) fFont->SetName(name);
  fFont->SetSize(static_cast<SInt32>(size));
  ApplyReadKind(kind, nameRead);
  fFont->SetStyle(static_cast<SInt32>(style));
}

void TLabelOptions::WriteToStream(LStream& stream, SInt32 version) const {
  TOptions::WriteToStream(stream, version);
  stream.WritePString(fFont->GetName());
  stream.WriteUInt32(static_cast<UInt32>(fFont->GetSize()));
  stream.WriteUInt16(static_cast<UInt16>(fFont->GetKind()));
  stream.WriteUInt32(static_cast<UInt32>(fFont->GetStyle()));
  stream.WriteRGBColor(fLabelColour);
  stream.WriteRGBColor(fSecondColour);
  fLabels.WriteToStream(stream);
}

LPane* TLabelOptions::FindLabelsPane(LPane* pane) const {
  // A labels-pane id of -1 means the options have no labels pane.
  if (!pane || fLabelsPaneID == -1) return nullptr;
  return pane->FindPaneWithId(static_cast<FourCharCode>(fLabelsPaneID));
}

void TLabelOptions::LinkToPane(LPane* pane) {
  TOptions::LinkToPane(pane);
  LPane* labels = FindLabelsPane(pane);
  if (!labels) return;
  // Controls that are missing are skipped. The swatches are subscribed, but OnMessage only redraws
  // for them.
  for (SInt32 id : {kLabelsCheckBox, kLabelsFontPopup, kLabelsSizeCombo, kLabelsStylePopup,
                    kLabelsColourSwatch, kLabelsSecondColourSwatch})
    if (auto* control = FindControl<LControl>(labels, id)) control->Subscribe(this);
}

void TLabelOptions::UpdatePane(LPane* pane) {
  TOptions::UpdatePane(pane);
  LPane* labels = FindLabelsPane(pane);
  if (!labels) return;
  // Listening is paused for the rest of the method while the controls are set.
  ListeningPause pause(this);
  if (auto* check = FindControl<LControl>(labels, kLabelsCheckBox))
    check->SetNumericValue(fLabels.IsOn() ? 1 : 0);
  EnablePane(labels->FindPaneWithId(kLabelsControlsGroup), fLabels.IsOn());
  if (auto* fonts = FindControl<TFontPopup>(labels, kLabelsFontPopup))
    fonts->SelectFontByName(fFont->GetName());
  if (auto* size = FindControl<TComboBox>(labels, kLabelsSizeCombo)) {
    LStr255 text;
    text.AssignNumber(fFont->GetSize());
    size->SetTitleText(text);
  }
  if (auto* style = FindControl<LControl>(labels, kLabelsStylePopup)) {
    const SInt32 value = fFont->GetStyle();
    // Styles 0 to 3 show as popup items 1 to 4, and anything else as item 1. For example, style 2
    // shows item 3. OnMessage maps the items back the other way.
    style->SetNumericValue(value >= 0 && value <= 3 ? value + 1 : 1);
  }
}

void TLabelOptions::GetCommandState(TSituation* situation, SInt32 command, bool& enabled,
                                    bool& usesMark, UInt16& mark, unsigned char* text) {
  const SInt32 labels = GetLabelsCommand();
  if (command == kCmdLabels || (labels != 0 && command == labels)) {
    usesMark = true;
    // The labels command is enabled only while the layer is visible, and it is checked while the
    // labels are on.
    enabled = GetVisibility().IsOn();
    mark = fLabels.IsOn() ? kCheckMark : 0;
    return;
  }
  TOptions::GetCommandState(situation, command, enabled, usesMark, mark, text);
}

bool TLabelOptions::HandleCommand(TSituation* situation, SInt32 command) {
  const SInt32 labels = GetLabelsCommand();
  if (command != kCmdLabels && (labels == 0 || command != labels))
    return TOptions::HandleCommand(situation, command);
  // Without a situation the command counts as handled, but nothing changes.
  if (!situation) return true;
  const bool on = !fLabels.IsOn();
  TValueList* list = NewChangeList();
  LStr255 key;
  MakeKey(kLabelOptionsKeys, kKeyLabelsOn, key);
  list->SetBool(key, on, false);
  // The layer comes on with its labels.
  if (on) {
    MakeKey(kOptionsKeys, kKeyOn, key);
    list->SetBool(key, true, false);
  }
  const LStr255 undoText(kUndoTexts, kUndoLabels);
  const LStr255 redoText(kRedoTexts, kUndoLabels);
  situation->ApplyUndoableValueList(this, list, undoText, redoText);
  return true;
}

SInt32 TLabelOptions::GetLabelsCommand() {
  // The lookup runs once even when it finds no handler. A result of 0 then never matches a command
  // in the checks above.
  if (!fLabelsHandlerLooked) {
    fLabelsHandlerLooked = true;
    fLabelsHandler = FindHandler();
  }
  return fLabelsHandler ? fLabelsHandler->GetThirdCommand() : 0;
}

void TLabelOptions::Assign(TSituation* situation, const TOptions& other) {
  TOptions::Assign(situation, other);
  const auto* labels = dynamic_cast<const TLabelOptions*>(&other);
  if (!labels) return;
  // The label state is copied, and the change broadcast, only when on/off differs.
  if (labels->fLabels.IsOn() != fLabels.IsOn()) {
    fLabels.AssignFrom(labels->fLabels, situation, nullptr);
    Broadcast(TMessage(kMsgLabelsChanged));
  }
  const TFontFace& font = *labels->fFont;
  const LStr255& name = font.GetName();
  const SInt16 kind = font.GetKind();
  fFont->SetName(name);
  fFont->SetSize(font.GetSize());
  fFont->SetStyle(font.GetStyle());
  // An empty or one-letter name with kind 1 takes the default font. A longer name, or any non-zero
  // kind, keeps the copied name and takes the kind; for example, a two-letter name with kind 0
  // keeps its name. A short name with kind 0 takes the system font.
  if (name.GetLength() < 2 && kind == 1)
    fFont->SetDefault();
  else if (name.GetLength() > 1 || kind != 0)
    fFont->SetKind(kind);
  else
    fFont->SetSystemFont();
  fLabelColour = labels->fLabelColour;
  fSecondColour = labels->fSecondColour;
}

void TLabelOptions::SetFactoryDefaults() {
  TOptions::SetFactoryDefaults();
  fFont->Reset();
  // This broadcasts only if the labels were on. The first colour becomes an equal-channel grey and
  // the second black.
  SetLabelsOn(false);
  fLabelColour = {0xCCCC, 0xCCCC, 0xCCCC};
  fSecondColour = {0, 0, 0};
}

void TLabelOptions::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  switch (number) {
    case kLabelsCheckBox: {
      // Parameter 1 means checked. The sibling control group is enabled or disabled to match,
      // found through the sender's superview.
      SetLabelsOn(message.GetParam() == 1);
      auto* control = static_cast<LPane*>(message.GetSender());
      if (control && control->GetSuperView())
        EnablePane(control->GetSuperView()->FindPaneWithId(kLabelsControlsGroup), fLabels.IsOn());
      break;
    }
    case kLabelsFontPopup:
      if (auto* popup = dynamic_cast<LPopupButton*>(static_cast<LPane*>(message.GetSender()))) {
        LStr255 name;
        // The text of the chosen popup item becomes the font name.
        popup->GetItemText(static_cast<SInt16>(message.GetParam()), name);
        fFont->SetName(name);
      }
      break;
    case kLabelsStylePopup: {
      const SInt32 value = message.GetParam();
      fFont->SetStyle(value >= 1 && value <= 4 ? value - 1 : 0);
      break;
    }
    case kLabelsSizeCombo:
      if (auto* combo = dynamic_cast<LPane*>(static_cast<LPane*>(message.GetSender()))) {
        LStr255 text;
        combo->GetTitleText(text);
        // The combo's text, read as an integer, becomes the font size.
        fFont->SetSize(text.ToInteger());
      }
      break;
    case kLabelsColourSwatch:
    case kLabelsSecondColourSwatch:
      // The colour swatch control and its colour message come with the custom controls.
      break;
    default:
      // Messages that are not for the labels go to the base class without the redraw below.
      TOptions::OnMessage(message);
      return;
  }
  RequestRedraw();
}
