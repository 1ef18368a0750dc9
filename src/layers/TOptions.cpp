/*
 * Holds one layer's display settings (an on/off fade state, a brightness and its fade time) and
 * moves them between value lists, binary chunks, menu commands, dialog controls and undoable
 * changes. Each value-list key is the object's name followed by a string from kOptionsKeys.
 * Commands come from the layer handler found by handler id; with no handler they are 0, which is
 * why command 0 is ignored. TOptionsList writes its elements as length-prefixed chunks. On
 * reading, it builds a temporary object for each chunk through the class registry and copies that
 * object's settings into the matching element with Assign.
 */
#include "layers/TOptions.h"

#include <map>
#include <memory>

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "layers/TOptionsDialog.h"
#include "layers/TSituation.h"
#include "layers/UApplicationLHList.h"
#include "scene/TAgent.h"
#include "scene/TScene.h"
#include "utilities/TValueList.h"

// Starts at the current version; ReadChunks overwrites it with the version of each record it reads
// and never restores it.
SInt32 gOptionsStreamVersion = kCurrentOptionsStreamVersion;

namespace {

constexpr UInt16 kCheckMark = 18;
// Indexes into the kOptionsKeys string list; each key is the object's name followed by one of
// these strings.
enum : SInt16 {
  kKeyOn = 1,
  kKeyChangeMarker = 3,
  kKeyFadeDuration = 4,
  kKeyBrightness = 5,
  kKeyBrightnessFadeTime = 6,
};
constexpr SInt16 kDigits = 18;
// String list and index of the editor dialog's caption, in which "@1" stands for the display name.
constexpr SInt16 kDialogTexts = 10279, kDialogCaptionIndex = 3;

// The object whose editor OpenEditor is building; set and cleared by OpenEditor, and cleared by
// the destructor of that object.
TOptions* sEditedOptions = nullptr;

// The bytes between the marker and the end of the stream.
SInt32 BytesLeft(const LStream& stream) {
  // Clamped at 0, so a marker past the end never yields a negative count for the size checks in
  // ReadChunks.
  const SInt32 left = stream.GetLength() - stream.GetMarker();
  return left > 0 ? left : 0;
}

// Does nothing when there is no app menu bar, when the role is kNoRoleMenu, or when the bar has no
// menu of that id; atStart picks insertion index 0.
void AddToMenu(SInt16 menuID, const LString& text, SInt32 command, bool atStart) {
  LMenuBar* bar = LMenuBar::GetAppMenuBar();
  LMenu* menu = bar && menuID != kNoRoleMenu ? bar->FindMenuWithId(menuID) : nullptr;
  if (menu) menu->InsertItem(text, command, atStart ? 0 : 32760);
}

}  // namespace

TOptions::TOptions(LStream*, SInt32 group) : fGroupID(group) {}

TOptions::TOptions(SInt32 group) : fGroupID(group) {}

TOptions::~TOptions() {
  // Keeps GetEditedOptions from returning a destroyed object.
  if (sEditedOptions == this) sEditedOptions = nullptr;
}

// Each field is set only when its key is present, and the on flag is applied without a fade.
void TOptions::ReadFromValueList(const TValueList& list) {
  LStr255 key;
  bool on = false;
  MakeKey(kOptionsKeys, kKeyOn, key);
  if (list.GetBool(key, on)) fVisibility.SetOnImmediately(on);
  double value = 0;
  MakeKey(kOptionsKeys, kKeyFadeDuration, key);
  if (list.GetDouble(key, value)) fVisibility.SetDuration(value);
  MakeKey(kOptionsKeys, kKeyBrightness, key);
  if (list.GetDouble(key, value)) fBrightness = value;
  MakeKey(kOptionsKeys, kKeyBrightnessFadeTime, key);
  if (list.GetDouble(key, value)) fBrightnessFadeTime = value;
}

// Writes the on flag, the brightness and the brightness fade time; kDigits is passed as the digit
// count of the two doubles.
void TOptions::WriteToValueList(TValueList& list) const {
  LStr255 key;
  MakeKey(kOptionsKeys, kKeyOn, key);
  list.SetBool(key, fVisibility.IsOn(), false);
  MakeKey(kOptionsKeys, kKeyBrightness, key);
  list.SetDouble(key, fBrightness, true, kDigits, false);
  MakeKey(kOptionsKeys, kKeyBrightnessFadeTime, key);
  list.SetDouble(key, fBrightnessFadeTime, true, kDigits, false);
}

FourCharCode TOptions::GetClassID() const {
  return 'Opti';
}

// The version is not consulted; the six values are read in the order WriteToStream writes them
// after the class id, which ReadChunks has already consumed.
void TOptions::ReadFromStream(LStream& stream, SInt32) {
  const bool on = stream.ReadBool();
  const double level = stream.ReadDouble();
  const bool fading = stream.ReadBool();
  const double duration = stream.ReadDouble();
  const double brightness = stream.ReadDouble();
  const double fadeTime = stream.ReadDouble();
  fVisibility.SetOnImmediately(on);
  fVisibility.SetLevel(level);
  fVisibility.SetFadingEnabled(fading);
  fVisibility.SetDuration(duration);
  fBrightness = brightness;
  fBrightnessFadeTime = fadeTime;
}

void TOptions::WriteToStream(LStream& stream, SInt32) const {
  // The class id leads so that the reader can choose the class before the data;
  // TOptionsList::ReadChunks reads it, not ReadFromStream.
  stream.WriteUInt32(GetClassID());
  stream.WriteBool(fVisibility.IsOn());
  stream.WriteDouble(fVisibility.GetLevel());
  stream.WriteBool(fVisibility.IsFadingEnabled());
  stream.WriteDouble(fVisibility.GetDuration());
  stream.WriteDouble(fBrightness);
  stream.WriteDouble(fBrightnessFadeTime);
}

void TOptions::AddBrowserItems(TSituation*, void*, SInt32, void*) {}

void TOptions::LinkToPane(LPane* pane) {
  // A control id of -1 means no control is linked.
  if (!pane || fControlID == -1) return;
  if (auto* control = dynamic_cast<LControl*>(pane->FindPaneWithId(fControlID)))
    control->Subscribe(this);
}

void TOptions::UpdatePane(LPane* pane) {
  if (!pane || fControlID == -1) return;
  auto* control = dynamic_cast<LControl*>(pane->FindPaneWithId(fControlID));
  if (!control) return;
  ListeningPause pause(this);
  // Sends 1 for on and 0 for off, the same encoding OnMessage reads back from the control's
  // message.
  control->SetNumericValue(fVisibility.IsOn() ? 1 : 0);
}

SInt16 TOptions::GetEditorPaneID() const {
  return kNoEditorPane;
}

void TOptions::OpenEditor(TSituation* situation, SInt16 paneID) {
  if (paneID == kNoEditorPane) return;
  // Marks this object as edited only while the dialog is being built; the destructor clears the
  // mark on every return and on an exception.
  struct StEdited {
    explicit StEdited(TOptions* options) { sEditedOptions = options; }
    ~StEdited() { sEditedOptions = nullptr; }
  } edited(this);
  TOptionsDialog* dialog = OpenOptionsDialog(paneID, situation, fHandlerID);
  if (!dialog) return;
  LStr255 caption(kDialogTexts, kDialogCaptionIndex);
  LStr255 name;
  GetDisplayName(name);
  // FindString yields 0 when the caption has no "@1", which leaves the caption unchanged;
  // otherwise the two placeholder characters become the name.
  if (const SInt32 at = caption.FindString(LStr255("@1"))) caption.ReplaceWithString(at, 2, name);
  dialog->SetTitleText(caption);
  TScene* scene = situation ? situation->FindScene() : nullptr;
  // Without a scene from the situation, the global current scene is used; with neither, the dialog
  // gets no parent window.
  if (!scene) scene = gCurrentScene;
  if (LWindow* window = scene ? scene->GetWindow() : nullptr) dialog->SetParentWindow(window);
  // Shown also without a scene: a hidden dialog could never be closed.
  dialog->ShowPane();
}

void TOptions::GetCommandState(TSituation*, SInt32 command, bool& enabled, bool& usesMark,
                               UInt16& mark, unsigned char*) {
  // The command getters return 0 when no handler is found, so a command of 0 must be rejected
  // first or it would match them.
  if (command == 0) return;
  if (command == GetToggleCommand()) {
    enabled = true;
    usesMark = true;
    // The mark shows while on; otherwise 0 clears it.
    mark = fVisibility.IsOn() ? kCheckMark : 0;
  } else if (command == GetSecondCommand()) {
    enabled = true;
  }
}

bool TOptions::HandleCommand(TSituation* situation, SInt32 command) {
  // Same guard as in GetCommandState: a command of 0 would match the getters' result for a missing
  // handler.
  if (command == 0) return false;
  if (command == GetToggleCommand()) {
    // Without a situation, the toggle is still reported as handled but changes nothing.
    if (situation) SetOnUndoably(situation, !fVisibility.IsOn());
    return true;
  }
  if (command == GetSecondCommand()) {
    const SInt16 pane = GetEditorPaneID();
    if (pane != kNoEditorPane) OpenEditor(situation, pane);
    return true;
  }
  return false;
}

bool TOptions::AddMenuItems(SInt32 group) {
  // Only the object of the asked group adds items; each item goes to the menu that the product's
  // role table names for the group.
  if (!LMenuBar::GetAppMenuBar() || group != fGroupID) return false;
  const TProduct* product = TProduct::GetProduct(true);
  const SRoleMenus& roles = product->GetRoleMenus();
  LStr255 name;
  GetDisplayName(name);
  bool any = false;
  if (const SInt32 toggle = GetToggleCommand()) {
    AddToMenu(roles.ToggleMenu(group), name, toggle, false);
    any = true;
  }
  if (const SInt32 second = GetSecondCommand()) {
    LStr255 text(name);
    text += LStr255("...");
    // The editor item gets three dots after the name and is inserted at the start of its menu only
    // for the solar-system group.
    AddToMenu(roles.EditorMenu(group), text, second, group == kOptionsGroupSolarSystem);
    any = true;
  }
  if (const SInt32 labels = GetLabelsCommand()) {
    AddToMenu(roles.fLabels, name, labels, false);
    any = true;
  }
  return any;
}

SInt32 TOptions::GetToggleCommand() {
  const TLayerHandler* handler = FindHandler();
  return handler ? handler->GetToggleCommand() : 0;
}

SInt32 TOptions::GetSecondCommand() {
  const TLayerHandler* handler = FindHandler();
  return handler ? handler->GetSecondCommand() : 0;
}

SInt32 TOptions::GetLabelsCommand() {
  return 0;
}

bool TOptions::IsOn() const {
  return fVisibility.IsVisible();
}

void TOptions::SetOn(bool on) {
  fVisibility.SetOnImmediately(on);
  BroadcastChanged();
}

void TOptions::SetOnUndoably(TSituation* situation, bool on) {
  if (!situation) return;
  // The change list holds only the marker key and the on key, so applying it changes no other
  // setting.
  TValueList* list = NewChangeList();
  LStr255 key;
  MakeKey(kOptionsKeys, kKeyOn, key);
  list->SetBool(key, on, false);
  LStr255 undoText, redoText;
  // The text describes the change from the current state: an object that is now on gets the
  // switch-off text.
  MakeUndoTexts(fVisibility.IsOn() ? kUndoSwitchOff : kUndoSwitchOn, undoText, redoText);
  situation->ApplyUndoableValueList(this, list, undoText, redoText);
}

void TOptions::GetHandlerName(LStr255& name) {
  name = "";
  if (const TLayerHandler* handler = FindHandler()) handler->GetName(name);
}

void TOptions::GetDisplayName(LStr255& name) {
  // No language translator is loaded yet: the handler name stands.
  GetHandlerName(name);
}

void TOptions::GetMenuName(LStr255& name) {
  name = "";
}

void TOptions::Assign(TSituation* situation, const TOptions& other) {
  // The fade time is copied first. A brightness change fades through an agent when the
  // application's preference allows it and a situation is given; otherwise it takes effect at
  // once.
  fBrightnessFadeTime = other.fBrightnessFadeTime;
  if (other.fBrightness != fBrightness) {
    const TXApplication* application = TXApplication::GetApplication();
    if (application && application->fPreferences.fLayerOptionsSwitch && situation)
      situation->AddAgent(
          new TLayerBrightnessAgent(situation, this, other.fBrightness, other.fBrightnessFadeTime));
    else
      fBrightness = other.fBrightness;
  }
  // The fade state is copied only when the on flags differ, so equal flags keep this object's
  // level and duration.
  if (other.fVisibility.IsOn() != fVisibility.IsOn())
    fVisibility.AssignFrom(other.fVisibility, situation, this);
}

void TOptions::SetFactoryDefaults() {
  SetOn(true);
}

bool TOptions::IsSameKind(const TOptions& other) const {
  // ReadChunks uses this to pick the element that receives a chunk carrying a handler id.
  return GetClassID() == other.GetClassID() && fHandlerID == other.fHandlerID;
}

void TOptions::SetHandlerAndName(SInt32 handlerID, const LString& name) {
  fHandlerID = handlerID;
  fName = name;
}

void TOptions::MakeKey(SInt16 listID, SInt16 index, LStr255& key) const {
  // Example: an object named Grid with the index string "On" gets the key "GridOn".
  key = fName;
  key += LStr255(listID, index);
}

void TOptions::MakeUndoTexts(SInt16 index, LStr255& undoText, LStr255& redoText) {
  LStr255 name;
  GetDisplayName(name);
  undoText = LStr255(kUndoTexts, index);
  undoText.ReplacePlaceholder(1, name);
  redoText = LStr255(kRedoTexts, index);
  redoText.ReplacePlaceholder(1, name);
}

void TOptions::OnMessage(const TMessage& message) {
  // A message numbered like the linked control is that control's value change, with parameter 1
  // meaning on. A fade step is passed on to listeners as 13000 so that views refresh. Every
  // message, handled or not, asks for a redraw.
  const SInt32 number = message.GetMessageNumber();
  if (fControlID != -1 && number == fControlID)
    SetOn(message.GetParam() == 1);
  else if (number == kMsgFadeStep)
    Broadcast(TMessage(kMsgOptionsChanged));
  RequestRedraw();
}

TOptions* TOptions::GetEditedOptions() {
  return sEditedOptions;
}

TLayerHandler* TOptions::FindHandler() const {
  const TLHList* registry = GetApplicationLHList();
  // Looked up on each call, so a handler registered or removed later is seen.
  return registry ? registry->FindHandler(fHandlerID) : nullptr;
}

TValueList* TOptions::NewChangeList() {
  auto* list = new TValueList(1, 2);
  // Callers add their own keys to the list after this marker.
  list->SetBoolAt(kOptionsKeys, kKeyChangeMarker, true, false);
  return list;
}

void TOptions::RequestRedraw() {
  if (TScene* scene = GetScene()) scene->RequestRedraw();
}

// The list.

void TOptionsList::WriteToValueList(TValueList& list) const {
  for (const TOptions* options : *this) options->WriteToValueList(list);
}

void TOptionsList::ReadFromValueList(const TValueList& list) {
  for (TOptions* options : *this) options->ReadFromValueList(list);
}

void TOptionsList::SetFactoryDefaults() {
  for (TOptions* options : *this) options->SetFactoryDefaults();
}

void TOptionsList::GetCommandState(TSituation* situation, SInt32 command, bool& enabled,
                                   bool& usesMark, UInt16& mark, unsigned char* text) const {
  // enabled is never cleared here, so the caller must pass it as false; otherwise the loop stops
  // after the first element.
  for (TOptions* options : *this) {
    options->GetCommandState(situation, command, enabled, usesMark, mark, text);
    if (enabled) return;
  }
}

void TOptionsList::WriteChunks(LStream& stream, SInt32 version) const {
  // The count is written up front; the reader checks it against the bytes left.
  stream.WriteUInt32(static_cast<UInt32>(size()));
  for (const TOptions* options : *this) {
    const SInt32 start = stream.GetMarker();
    // A placeholder length word, patched once the element's size is known; the stream must be
    // seekable.
    stream.WriteUInt32(0);
    options->WriteToStream(stream, version);
    const SInt32 end = stream.GetMarker();
    stream.Seek(start, kStreamFromStart);
    // The stored length excludes the length word and the class id. Example: an element writing a
    // 4-byte class id and 34 data bytes ends at start+42 and gets 42 - 8 = 34.
    stream.WriteUInt32(static_cast<UInt32>(end - start - 8));
    // Returns to the end so that the next chunk follows this one.
    stream.Seek(end, kStreamFromStart);
  }
}

// Matching a chunk to its element. The class registry builds objects with the stream
// constructor, which gives them no handler id, and only some classes set one while reading.
// A created object that has a handler id goes to the first element of its kind (class id and
// handler id). One without goes by position: the writer writes the list in order, so the k-th
// chunk of a class id belongs to the k-th element of that class id. Old documents (versions 2
// to 20) are matched the same way.
void TOptionsList::ReadChunks(LStream& stream, SInt32 version, TSituation* situation) {
  // Readers of nested classes consult this global for the record's version.
  gOptionsStreamVersion = version;
  // Versions before 3 have no length words, so chunks of unknown classes cannot be skipped.
  const bool hasLengths = version >= 3;
  const UInt32 count = stream.ReadUInt32();
  // The smallest chunk is a class id, after a length word where lists have them.
  const UInt32 smallest = hasLengths ? 8 : 4;
  // Example: with 40 bytes left and length words, at most 5 chunks can fit; a larger count raises
  // before any chunk is read.
  if (count > static_cast<UInt32>(BytesLeft(stream)) / smallest) RaiseError('asrt');

  // Counts the chunks of each class id; ordinal is the count before this chunk, so the first chunk
  // of a class gets 0.
  std::map<FourCharCode, SInt32> seen;
  for (UInt32 chunk = 0; chunk < count; ++chunk) {
    UInt32 length = 0;
    if (hasLengths) length = stream.ReadUInt32();
    const FourCharCode classID = stream.ReadUInt32();
    const SInt32 start = stream.GetMarker();
    const SInt32 ordinal = seen[classID]++;

    if (classID == 'GaOp' || classID == 'SWOp') {
      // Written by earlier versions; skipped without a length check.
      const SInt32 skip = classID == 'SWOp' ? 0 : (hasLengths ? 15 : 8);
      // The skip is bounded by the bytes left, so Seek never goes past the end.
      if (skip > BytesLeft(stream)) RaiseError('asrt');
      stream.Seek(skip, kStreamFromMarker);
      continue;
    }
    // Checked before the object reads, so a length beyond the stream raises instead of reading
    // missing data.
    if (hasLengths && length > static_cast<UInt32>(BytesLeft(stream))) RaiseError('asrt');

    SStreamObject made = CreateRegisteredObject(classID, &stream);
    if (made) {
      // Every options class derives from TOptions first, so the object's address is its
      // TOptions part.
      auto* read = static_cast<TOptions*>(made.object);
      // Destroys the temporary object at the end of the iteration, also when reading or Assign
      // raises.
      struct Disposer {
        SStreamObject& object;
        ~Disposer() { object.Destroy(); }
      } disposer{made};
      // Defaults come first, so any fields a class does not read keep their factory values.
      read->SetFactoryDefaults();
      read->ReadFromStream(stream, gOptionsStreamVersion);
      TOptions* target = nullptr;
      // Example: the third 'Opti' chunk without a handler id has ordinal 2; k counts 'Opti'
      // elements from 0, so the third of them is chosen.
      if (read->GetHandlerID() != 0) {
        for (TOptions* element : *this)
          if (element->IsSameKind(*read)) {
            target = element;
            break;
          }
      } else {
        SInt32 k = 0;
        for (TOptions* element : *this)
          if (element->GetClassID() == classID && k++ == ordinal) {
            target = element;
            break;
          }
      }
      // A chunk with no matching element is read and then dropped.
      if (target) target->Assign(situation, *read);
    } else if (hasLengths) {
      // An unknown class is skipped by its length when the list has lengths; without lengths its
      // end cannot be found, so reading stops with an error.
      stream.Seek(static_cast<SInt32>(length), kStreamFromMarker);
    } else {
      RaiseError(0);
    }
    // Each chunk must use exactly its stored length after the class id; a reader that reads more
    // or less raises.
    if (hasLengths && static_cast<UInt32>(stream.GetMarker() - start) != length) RaiseError('asrt');
  }
}
