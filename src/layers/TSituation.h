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
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"

class TAgent;
class TDynamicPlanet;
class TLocalizer;
class TLocation;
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
};

// Flow-limit modes: with kFlowLimitSpan a flowing time stops once it has moved more than the
// span from where its flow started.
enum : SInt16 { kFlowLimitNone = 0, kFlowLimitSpan = 3 };

class TSituation : public LCommander, public LBroadcaster, public LListener {
 public:
  // Makes its undoer and attaches it to itself.
  explicit TSituation(LCommander* superior);
  ~TSituation() override;

  // The viewer's location, held through its reference count.
  TLocation* GetLocation() const { return fLocation; }
  // Detaches and releases the previous location, takes the new one (its count), attaches it,
  // marks it changed and broadcasts 9600 and 9501 carrying it; neither flag does anything here.
  void SetLocation(TLocation* location, bool recordRecent, bool travel);
  // The situation's bodies: by number, by name and class (0x7ffffffe any class).
  TDynamicPlanet* FindDynamicPlanet(SInt32 number) const;
  TDynamicPlanet* FindBodyByName(const std::string& name, SInt32 bodyClass) const;

  // The time in use: its own, or the shared time while time is linked.
  TTime* GetTime() { return fCurrentTime; }
  const TTime* GetTime() const { return fCurrentTime; }
  TFlowingTime* GetFlowingTime() { return fCurrentTime; }
  TFlowingTime* GetOwnFlowingTime() { return &fTime; }
  // Stops listening to the time in use, takes the shared time (link) or its own, listens to it.
  void SetTimeLinked(bool link);
  // Passes the time's 9700, 9701 and 10011 and the location's 9600 to 9602, 9710, 10021 and
  // 10114 on to its own listeners; forgets its location on its 9720.
  void OnMessage(const TMessage& message) override;

  // The flow limit: a mode (kFlowLimitSpan or none) and a span in days.
  SInt16 GetFlowLimitMode() const { return fFlowLimitMode; }
  double GetFlowLimitDays() const { return fFlowLimitDays; }
  void SetFlowLimit(SInt16 mode, double days) {
    fFlowLimitMode = mode;
    fFlowLimitDays = days;
  }

  TScene* GetScene() const { return fScene; }
  void SetScene(TScene* scene) { fScene = scene; }

  // Keeps a copy of the list as the applied state, lets the time in use read it (as the
  // situation being read), then broadcasts 10199.
  void ApplyValueList(const TValueList& list, bool flag);
  // Applies the list and records it as an undoable action with the undo text (textList, index)
  // and the redo text (textList + 1, index). Takes both lists; without a previous list the
  // state to return to is the time's present values of the keys the list sets.
  void DoValueListCommand(TValueList* list, SInt16 textList, SInt16 index, TValueList* previous);
  // The list applied last, or null.
  const TValueList* GetAppliedValueList() const { return fApplied; }

  // 10200 when true, 10199 when false.
  void BroadcastChanged(bool full);

  const TSelectionList& GetSelectionList() const { return fSelections; }
  // Broadcasts 10202, then takes copies of the list's selections.
  void SetSelectionList(const TSelectionList& list);

  // The kind of the last undoable view action the scene posted ('ZOOM', 'SCRO', ...).
  FourCharCode GetLastActionCode() const { return fLastActionCode; }
  void SetLastActionCode(FourCharCode code) { fLastActionCode = code; }

  // The options of the situation's layers: a value per option key.
  std::map<SInt32, SInt32>& LayerOptions() { return fLayerOptions; }
  // Writes every layer option into the list (key: the option's number).
  void WriteOptionsToValueList(TValueList& list) const;

  TMultiUndoer* GetUndoer() const { return fUndoer; }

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
  TSituationBodies* fBodies;
  TLocation* fLocation = nullptr;
  TFlowingTime fTime;
  TFlowingTime* fCurrentTime = &fTime;
  SInt16 fFlowLimitMode = kFlowLimitNone;
  double fFlowLimitDays = 0;
  TScene* fScene = nullptr;
  TValueList* fApplied = nullptr;
  TSelectionList fSelections;
  FourCharCode fLastActionCode = '    ';
  std::map<SInt32, SInt32> fLayerOptions;
  TMultiUndoer* fUndoer;
  // Deleted with the situation.
  TLayerArray fLayers;
  std::vector<std::unique_ptr<TAgent>> fAgents;
  std::vector<std::unique_ptr<TAgent>> fRemovedAgents;
  SInt32 fAgentLoopDepth = 0;
  std::vector<TSelection*> fFadingOut;
  std::unique_ptr<TLocalizer> fLocalizer;
  bool fSpaceshipMode = false;
};

// The one flowing time that every situation uses while time is linked; made on first use and
// kept for the run.
TFlowingTime* GetSharedFlowingTime();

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
