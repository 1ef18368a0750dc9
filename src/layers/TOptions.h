// The settings of one layer or feature: whether it is shown (with a fade) and how bright, with
// their value-list keys, their binary chunks, the toggle and editor commands and menu items,
// undoable switching and copying between objects. Derived classes extend each operation.
#pragma once

#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LString.h"
#include "layers/FadeState.h"
#include "platform/quicktime/MacTypes.h"
#include "scene/TSceneAssociationMixin.h"

class LPane;
class LStream;
class TLayerHandler;
class TSituation;
class TValueList;

enum : SInt32 {
  kMsgOptionsChanged = 13000,  // settings changed (parameter 0)
  kMsgFadeStep = 13001,        // a fade agent moved a level
};

// Menu and browser groups.
enum : SInt32 {
  kOptionsGroupOther = 1000,
  kOptionsGroupSolarSystem = 2000,
  kOptionsGroupStars = 3000,
  kOptionsGroupDeepSpace = 4000,
  kOptionsGroupConstellations = 5000,
};

// String lists: the base keys, the undo and redo texts.
constexpr SInt16 kOptionsKeys = 10091;
constexpr SInt16 kUndoTexts = 11000;
constexpr SInt16 kRedoTexts = 11001;
// Undo texts of switching an object off (it was on) and on.
constexpr SInt16 kUndoSwitchOff = 29;
constexpr SInt16 kUndoSwitchOn = 28;
// No options pane.
constexpr SInt16 kNoEditorPane = 32767;

// The version of the binary record being read (33 before any reading); readers of other classes
// nested in the same record consult it.
extern SInt32 gOptionsStreamVersion;
// The version of every snapshot written now.
constexpr SInt32 kCurrentOptionsStreamVersion = 33;

class TOptions : public TSceneAssociationMixin, public LBroadcaster, public LListener {
 public:
  // The class registry's constructor: ignores the stream; off at level 0.
  TOptions(LStream* stream, SInt32 group);
  // The same, with handler id 0 and an empty name.
  explicit TOptions(SInt32 group = kOptionsGroupOther);
  ~TOptions() override;
  TOptions(const TOptions&) = delete;
  TOptions& operator=(const TOptions&) = delete;

  // Virtual operations in the order of their slots. A missing key leaves its field unchanged.
  virtual void ReadFromValueList(const TValueList& list);
  virtual void WriteToValueList(TValueList& list) const;
  virtual FourCharCode GetClassID() const;
  // The chunk data after the class id.
  virtual void ReadFromStream(LStream& stream, SInt32 version);
  // The class id, then the chunk data.
  virtual void WriteToStream(LStream& stream, SInt32 version) const;
  // The options browser's rows (none until the option rows exist).
  virtual void AddBrowserItems(TSituation* situation, void* browser, SInt32 group, void* parent);
  // Listens to the on/off control of the pane; shows the on flag in it.
  virtual void LinkToPane(LPane* pane);
  virtual void UpdatePane(LPane* pane);
  virtual SInt16 GetEditorPaneID() const;
  // Opens the options dialog on the pane for the situation, captioned with the display name and
  // shown over the situation's scene window; nothing for kNoEditorPane.
  virtual void OpenEditor(TSituation* situation, SInt16 paneID);
  // The toggle command: enabled, marked while on; the second command: enabled; others untouched.
  virtual void GetCommandState(TSituation* situation, SInt32 command, bool& enabled, bool& usesMark,
                               UInt16& mark, unsigned char* text);
  virtual bool HandleCommand(TSituation* situation, SInt32 command);
  // Adds the items of its group to the role menus; true when it has any command.
  virtual bool AddMenuItems(SInt32 group);
  virtual SInt32 GetToggleCommand();
  virtual SInt32 GetSecondCommand();
  virtual SInt32 GetLabelsCommand();
  // Visible: on, or still fading out.
  virtual bool IsOn() const;
  // At once, then 13000.
  virtual void SetOn(bool on);
  // Through an undoable value-list change.
  virtual void SetOnUndoably(TSituation* situation, bool on);
  virtual void GetHandlerName(LStr255& name);
  virtual void GetDisplayName(LStr255& name);
  virtual void GetMenuName(LStr255& name);
  // Copies the settings of another object of the same kind (not name, ids or group).
  virtual void Assign(TSituation* situation, const TOptions& other);
  virtual void SetFactoryDefaults();
  // Same class id and handler id.
  virtual bool IsSameKind(const TOptions& other) const;

  void SetHandlerAndName(SInt32 handlerID, const LString& name);
  SInt32 GetHandlerID() const { return fHandlerID; }
  SInt32 GetGroupID() const { return fGroupID; }
  const LStr255& GetName() const { return fName; }
  SInt32 GetControlID() const { return fControlID; }
  void SetControlID(SInt32 id) { fControlID = id; }
  // The name followed by string (list, index), cut to 255 characters.
  void MakeKey(SInt16 listID, SInt16 index, LStr255& key) const;
  // Strings (11000, index) and (11001, index) with "@1" replaced by the display name.
  void MakeUndoTexts(SInt16 index, LStr255& undoText, LStr255& redoText);
  // The fade level times the brightness.
  double GetEffectiveOpacity() const { return fVisibility.GetLevel() * fBrightness; }
  void OnMessage(const TMessage& message) override;

  double GetBrightness() const { return fBrightness; }
  void SetBrightness(double brightness) { fBrightness = brightness; }
  // The brightness itself, for the agent that fades it.
  double& BrightnessValue() { return fBrightness; }
  double GetBrightnessFadeTime() const { return fBrightnessFadeTime; }
  FadeState& GetVisibility() { return fVisibility; }
  const FadeState& GetVisibility() const { return fVisibility; }
  // 13000 to the listeners.
  void BroadcastChanged() { Broadcast(TMessage(kMsgOptionsChanged)); }

  // The object whose editor is open, or null.
  static TOptions* GetEditedOptions();

 protected:
  // The layer handler of the handler id through the application's registry, or null.
  TLayerHandler* FindHandler() const;
  // The value list of an undoable change: attribute 1, version 2, the marker key set.
  static TValueList* NewChangeList();
  // Asks the associated scene, if any, to redraw.
  void RequestRedraw();

 private:
  LStr255 fName;
  SInt32 fHandlerID = 0;
  SInt32 fGroupID;
  SInt32 fControlID = -1;
  double fBrightness = 1.0;
  double fBrightnessFadeTime = 2.0;
  FadeState fVisibility;
};

// An ordered list of options objects; it owns none of them.
class TOptionsList : public std::vector<TOptions*> {
 public:
  void WriteToValueList(TValueList& list) const;
  void ReadFromValueList(const TValueList& list);
  void SetFactoryDefaults();
  // Stops at the first element that sets enabled.
  void GetCommandState(TSituation* situation, SInt32 command, bool& enabled, bool& usesMark,
                       UInt16& mark, unsigned char* text) const;
  // A count, then one chunk per element: a length word, the class id and the element's data.
  void WriteChunks(LStream& stream, SInt32 version) const;
  // Gives each chunk's settings to its element (see the matching beside the reader). Damaged
  // lists raise an LException.
  void ReadChunks(LStream& stream, SInt32 version, TSituation* situation);
};

// Most layers' options are label options; callers of the base get them too.
#include "layers/TLabelOptions.h"  // IWYU pragma: export
