// The state of one view: time, observer location, selections and the options of its layers,
// as far as undo reads and changes it. A commander that keeps its own many-level undo.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LCommander.h"
#include "layers/TLayerArray.h"
#include "layers/TSelectionList.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"
#include "utilities/TCartesian.h"

class TAgent;
struct T3dObjectRecord;
struct THTStarRecord;
class TDynamicPlanet;
class LStream;
class LString;
class TLayer;
class TLocalizer;
class TLocation;
class TOptionsList;
class TSituationOptions;
class TStarLayer;
class TSituationBodies;
class TOptions;
class TMultiUndoer;
class TScene;
class TValueList;

// Messages of the situation.
enum : SInt32 {
  kMsgSituationChanged = 10199,
  kMsgSituationChangedFully = 10200,
  kMsgSelectionListChanging = 10202,
  kMsgSelectionAdded = 10203,
  kMsgSelectionLeaving = 10204,
  kMsgSelectionChangedNow = 10600,
  kMsgSelectionChangeEnded = 10601,
};

// The faintest values of a nearby collection before its first start.
constexpr SInt16 kNearbyNotStarted = -32768;

// Flow-limit modes: with kFlowLimitSpan a flowing time stops once it has moved more than the
// span from where its flow started.
enum : SInt16 { kFlowLimitNone = 0, kFlowLimitSpan = 3 };

class TSituation : public LCommander, public LBroadcaster, public LListener {
 public:
  // Joins gSituationList, makes its undoer unless withoutUndo, its layers and options list, its
  // own time (or the shared one while time is linked), its bodies, its localizer and its first
  // location. Without a star layer among the registry's layers the program ends (exit code 1).
  // A home location that is not a planet location raises 'nilP'.
  explicit TSituation(LCommander* superCommander, bool withoutUndo = false);
  ~TSituation() override;

  // The viewer's location, held through its reference count.
  TLocation* GetLocation() const { return fLocation; }
  // Installs the location at once (no recent list, travel or spaceship mode yet).
  void SetLocation(TLocation* location, bool recordRecent, bool travel);
  // Makes the location current: modified, the old one detached and released, the new one
  // attached, listened to and marked changed, the update count raised, then 9600 and 9501.
  void InstallLocation(TLocation* location);
  // The other situation's location (a clone) and its date, within the edition's limits.
  void CopyTimeAndLocation(const TSituation& other);

  // The situation's bodies (none without the application's solar-system tree): by number, by
  // name and class (0x7ffffffe any class), or all of them (a new array, the caller's).
  TDynamicPlanet* FindDynamicPlanet(SInt32 number) const;
  TDynamicPlanet* FindBodyByName(const std::string& name, SInt32 bodyClass) const;
  std::vector<TDynamicPlanet*>* CollectBodies() const;
  // Deletes the bodies and makes new ones when the application has its solar-system tree.
  void RebuildPlanetTree();
  bool HasPlanetTree() const { return fBodies != nullptr; }

  // The time in use: its own, or the shared time while time is linked.
  TTime* GetTime() { return fTime; }
  const TTime* GetTime() const { return fTime; }
  TFlowingTime* GetFlowingTime() { return fTime; }
  TFlowingTime* GetOwnFlowingTime() { return fOwnTime.get(); }
  // Stops listening to the time in use, takes the shared time (true) or its own, listens to it.
  void UseSharedTime(bool shared);
  // Raises the update count and passes on 9600 to 9602, 9700 and 10114; passes on 9701, 9710,
  // 10011, 10021 and 10022; forgets its location on its 9720.
  void OnMessage(const TMessage& message) override;
  // Raised on every change of location, time or selection.
  UInt32 GetUpdateCount() const { return fUpdateCount; }

  // The flow limit: a mode (kFlowLimitSpan or none) and a span in days.
  SInt16 GetFlowLimitMode() const { return fFlowLimitMode; }
  double GetFlowLimitDays() const { return fFlowLimitDays; }
  void SetFlowLimit(SInt16 mode, double days) {
    fFlowLimitMode = mode;
    fFlowLimitDays = days;
  }

  // The current scene when it shows this situation, else the first open scene that does, else
  // none.
  TScene* FindScene() const;

  // Stores the flag; a change asks for the menus' command states to be refreshed.
  void SetModified(bool modified);
  bool IsModified() const { return fModified; }

  // The layers: the first of the handler id (none for 0), the first whose handler name holds
  // the text (byte for byte).
  TLayer* FindLayer(SInt32 handlerID) const;
  TLayer* FindLayerByName(const LString& text) const;
  // The shortcuts found at set-up (none when the handler made no layer of that kind).
  TStarLayer* GetStarLayer() const { return fStarLayer; }
  // The layers in search order (not owned): ascending search order, draw order among equals.
  const std::vector<TLayer*>& GetSearchOrder() const { return fSearchOrder; }
  // Every options object of the view: its own options first, then each layer's.
  TOptionsList* GetOptionsList() const { return fOptionsList.get(); }
  TSituationOptions& GetOptions() { return *fOptions; }
  const TSituationOptions& GetOptions() const { return *fOptions; }
  // Whether the situation's selections are cleared with every situation's.
  bool fClearWithOthers = true;

  // The record (keys of list 10087 and the parts of time, location, selections and
  // orientation), written and read in one fixed order. Counts are bounded by the list.
  void WriteToValueList(TValueList& list);
  void ReadFromValueList(const TValueList& list, bool resetFirst);
  // The stream snapshot (versions 2 to 20 of old documents, 33 for undo). A location of a
  // class the registry does not know raises a read error and keeps the current location.
  void WriteSituationToStream(LStream& stream, SInt32 version);
  void ReadSituationFromStream(LStream& stream, SInt32 version);
  // Applies a record now, without undo: through the situation's document when it has one.
  // With deleteList the list is deleted and the pointer cleared.
  void ApplyValueList(TValueList*& list, bool sendToPeers, bool resetFirst, bool deleteList);
  // Applies the record and submits the undo step: a document snapshot in whole-document mode
  // (none without a document), else a value-list action whose undo applies `previous` (by
  // default the present values of exactly the keys the list sets). Takes both lists.
  void ApplyUndoableValueList(TValueList*& list, const LString& undoText, const LString& redoText,
                              bool resetFirst, bool wholeDocument, TValueList* previous);
  // As above with the texts (stringList, index) and (stringList + 1, index).
  void DoValueListCommand(TValueList*& list, SInt16 stringList, SInt16 index, bool resetFirst,
                          bool wholeDocument, TValueList* previous);
  void DoValueListCommand(TValueList* list, SInt16 stringList, SInt16 index, TValueList* previous) {
    DoValueListCommand(list, stringList, index, false, false, previous);
  }
  // Returns the view to its start state: home location, orientation 4805, no selection, now.
  void ResetToDefaults(double crossFadeSeconds);
  // The data block of the record (10203, 1).
  const std::vector<UInt8>& GetExtraData() const { return fExtraData; }
  void SetExtraData(std::vector<UInt8> data) { fExtraData = std::move(data); }

  // 10200 when true, 10199 when false.
  void BroadcastChanged(bool full);

  const TSelectionList& GetSelectionList() const { return fSelections; }
  SInt32 GetSelectionCount() const { return fSelections.GetCount(); }
  bool HasSelection() const { return fSelections.GetCount() > 0; }
  // The first selected object that is the same object, or none.
  const TSelection* FindSelected(const TSelection& object) const;
  bool IsSelected(const TSelection& object) const { return FindSelected(object) != nullptr; }
  // Makes a clone of the object the only selection (none: clears it); zoom selections are
  // ignored. Sends 10204 per old object, 10202, 10203, 10600 and 10601.
  void SelectObject(const TSelection* object);
  // Adds a clone at the front or the end unless already selected; 10203 unless quiet, then
  // 10600 and 10601.
  void AddToSelection(const TSelection& object, bool atFront, bool quiet);
  // Removes the matching object (fading out); 10204 and 10202 unless quiet, then 10601.
  void Deselect(const TSelection& object, bool quiet);
  // Takes the list as the selection: the old objects fade out, the new ones in; 10202 before
  // and after, then 10600 with none.
  void ReplaceSelectionList(TSelectionList* list);
  // Takes the list without messages (nothing for none).
  void SetSelectionList(TSelectionList* list);
  // A new list of clones of the selected objects, in order.
  TSelectionList* CloneSelectionList() const;
  // The undoable selection change as a record (whole-document undo).
  void PostSelectionChange(const TSelection* object, bool remove, bool clearFirst);
  // A clone goes to the front of gRecentSelections when the situation's scene is shown and no
  // recent object is the same.
  void AddToRecentSelections(const TSelection& object);

  // The kind of the last undoable view action the scene posted ('ZOOM', 'SCRO', ...).
  FourCharCode GetLastActionCode() const { return fLastActionCode; }
  void SetLastActionCode(FourCharCode code) { fLastActionCode = code; }

  // Every options object of the view writes itself into the list.
  void WriteOptionsToValueList(TValueList& list) const;
  // The registry's defaults (and the appearance file again, when the preferences ask for it)
  // for the handlers and then this situation's layers; nothing without a registry.
  void ResetOptionsToDefaults(bool fade);
  // Whether reading a view reads the user's appearance file again (never in dome editions).
  static bool ReloadsAppearanceAfterRead();

  // The options commands: the Default preset, the presets, saving and opening option files;
  // other commands go to the super-commander.
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;
  bool HandleCommand(SInt32 command, void* param) override;
  // The options now in force as a snapshot (layers stored in the handlers first), rewound.
  LStream* MakeOptionsSnapshot();
  // The layers take the handlers' options, then the snapshot goes to one undo step.
  void SubmitOptionsAction(LStream* snapshot);

  TMultiUndoer* GetUndoer() const { return fUndoer; }

  // Nearby objects. Starts a collection around the point (given in the frame): the band is 5 to
  // 70 % of the point's distance from the observer, the kind planets below 1000 AU, stars below
  // 5000 light years, 3-D objects below 400 million light years, else nothing.
  void StartNearbyCollection(const TCartesian& point, SInt32 frame);
  // Deletes the list and ends the collection.
  void DropNearbyCollection();
  // Each frame: the collection stays only while the options collect and a guide is on.
  void PruneNearbyCollection();
  // What the planet tree, the star layer and the 3-D layer offer while they draw: bodies by the
  // distance they report; stars and 3-D objects by their distance from the point, keeping only
  // the brightest (at most the options' maximum; every faintest one goes when it is passed).
  void OfferNearbyPlanet(const TDynamicPlanet& body);
  void OfferNearbyStar(const THTStarRecord& star, const LString& name);
  void OfferNearby3dObject(const T3dObjectRecord& object, SInt32 handlerID, SInt32 dataIndex);
  // The collected objects; none while no collection runs.
  const TSelectionList* GetNearbyObjects() const { return fNearbyObjects.get(); }
  // Lifts a direction given in the frame by the atmosphere's refraction, for an observer on a
  // planet between 0 and 43 km up; other directions and observers stay as they are.
  void Refract(SInt32 frame, TCartesian& direction) const;
  // Whether the object lies below the drawn opaque horizon of the body the observer stands on
  // (ground views only, bodies larger than 5 km, never the body itself).
  bool IsHiddenByHorizon(TSelection* selection);

  // The situation's coordinate frames (owned).
  const TLocalizer& GetLocalizer() const { return *fLocalizer; }
  TLocalizer& GetLocalizer() { return *fLocalizer; }
  // Set while the space-ship view drives the situation.
  bool IsSpaceshipMode() const { return fSpaceshipMode; }
  void SetSpaceshipMode(bool on) { fSpaceshipMode = on; }

  // The situation whose value list is being read, or null: the readers of its parts (the time)
  // work on it.
  static TSituation* GetSituationBeingRead();
  static void SetSituationBeingRead(TSituation* situation);

  // Layers (the layer registry's part of the situation): one per handler that makes one, in
  // draw order, owned.
  TLayerArray& GetLayers() { return fLayers; }

  // Options changes (the options model's part of the situation). Reads the list into the
  // options, broadcasts 13000 and records one undoable step with the two texts; undo gives
  // back the values the list's keys held before. Takes the list.
  void ApplyUndoableValueList(TOptions* options, TValueList* list, const LString& undoText,
                              const LString& redoText);
  // Agents (owned). Adding one deletes a live agent that drives the same target (without
  // finishing it); adding a live agent again does nothing.
  void AddAgent(TAgent* agent);
  // Takes the agent out of the live list; it is deleted once no step or finishing loop runs.
  void RemoveAgent(TAgent* agent);
  // Steps, or finishes, every agent live when the loop starts and still live when reached.
  void StepAgents();
  void FinishAllAgents();
  // True while some live agent is active.
  bool HasActiveAgents() const;
  const std::vector<std::unique_ptr<TAgent>>& GetAgents() const { return fAgents; }
  // Selections fading out (owned): each gets a fade-out agent; its end deletes the selection.
  void AddFadingOutSelection(TSelection* selection);
  // Deletes the selection when it is in that list; false otherwise.
  bool DeleteFadingOutSelection(TSelection* selection);
  SInt32 CountFadingOutSelections() const { return static_cast<SInt32>(fFadingOut.size()); }

 private:
  void SetUp(bool withoutUndo);
  [[noreturn]] static void ExitWithoutStarLayer();
  void ClearNearbyParameters();
  void LeaveSituationList();
  // On at once from level 0, with a fade-in agent.
  void FadeIn(TSelection* selection);

  bool fModified = false;
  TSituationBodies* fBodies = nullptr;
  TLocation* fLocation = nullptr;
  std::unique_ptr<TFlowingTime> fOwnTime;
  TFlowingTime* fTime = nullptr;
  SInt16 fFlowLimitMode = kFlowLimitNone;
  double fFlowLimitDays = 0;
  std::vector<UInt8> fExtraData;
  TSelectionList fSelections;
  FourCharCode fLastActionCode = '    ';
  TMultiUndoer* fUndoer = nullptr;
  // Deleted with the situation.
  TLayerArray fLayers;
  std::vector<TLayer*> fSearchOrder;
  std::unique_ptr<TOptionsList> fOptionsList;
  std::unique_ptr<TSituationOptions> fOptions;
  TStarLayer* fStarLayer = nullptr;
  UInt32 fUpdateCount = 0;
  std::vector<std::unique_ptr<TAgent>> fAgents;
  std::vector<std::unique_ptr<TAgent>> fRemovedAgents;
  SInt32 fAgentLoopDepth = 0;
  std::vector<TSelection*> fFadingOut;
  std::unique_ptr<TLocalizer> fLocalizer;
  bool fSpaceshipMode = false;
  // The nearby-object collection: its list (none while none runs), the point in frames 4, 5 and
  // 7, the band as squared distances (AU), the faintest kept star (magnitude x 100) and 3-D
  // value, and the one kind being collected.
  std::unique_ptr<TSelectionList> fNearbyObjects;
  TCartesian fNearbyPoint4, fNearbyPoint5, fNearbyPoint7;
  double fNearbyMinDistance2 = 0, fNearbyMaxDistance2 = 0;
  SInt16 fNearbyFaintest = kNearbyNotStarted;
  float fNearbyFaintest3d = kNearbyNotStarted;
  bool fCollectStars = false, fCollectPlanets = false, fCollect3d = false;
};

// The one flowing time that every situation uses while time is linked; made on first use and
// kept for the run.
TFlowingTime* GetSharedFlowingTime();
// A situation without undo for evaluating objects at other times or places; made on first use
// (under the application) and kept for the run.
TSituation* GetScratchSituation();

// Clones of recently selected objects, most recent first (made on first use).
extern TSelectionList* gRecentSelections;
// Deselects the object in every situation.
void DeselectEverywhere(const TSelection& object);
// Clears the selection of every situation that clears with the others.
void ClearSelectionsEverywhere();

// Every live situation in order of making; made by the first and deleted with the last.
extern std::vector<TSituation*>* gSituationList;
// The situation whose record is being read or written.
extern TSituation* gSituationInProgress;

// Makes a situation the one being read for a scope; the previous one comes back afterwards.
class StSituationBeingRead {
 public:
  explicit StSituationBeingRead(TSituation* situation)
      : fPrevious(TSituation::GetSituationBeingRead()) {
    TSituation::SetSituationBeingRead(situation);
  }
  ~StSituationBeingRead() { TSituation::SetSituationBeingRead(fPrevious); }
  StSituationBeingRead(const StSituationBeingRead&) = delete;
  StSituationBeingRead& operator=(const StSituationBeingRead&) = delete;

 private:
  TSituation* fPrevious;
};
