// The sky windows' toolbar: ties its read-outs and controls to the window's scene, sets their
// tooltips, listens to them and to the scene's situation and gaze, and turns what it hears into
// scene commands, time changes and read-out refreshes.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "scene/TSceneAssociationMixin.h"
#include "widgets/TToolbarView.h"

class LCommander;
class LListener;
class TSelection;
class TSituation;

class TQXToolbarView : public TToolbarView, public TSceneAssociationMixin, public LListener {
 public:
  enum : FourCharCode { kClassID = 'QXTo' };

  explicit TQXToolbarView(LStream* stream);
  ~TQXToolbarView() override;

  void OnCreationComplete() override;
  void ToggleShown() override;
  void OnSlideStep() override;
  // Hands the scene (or none) to the scene-associated panes and, with a scene, subscribes to
  // its situation, its gaze and the toolbar's controls and refreshes the read-outs.
  void SetScene(TScene* scene) override;
  void OnMessage(const TMessage& message) override;
  // The toolbar's texts (the status and the labels) take the theme's read-out colour (normal or
  // red light) before they draw on the toolbar's background.
  void OnDraw() override;

  void RefreshFOVDisplay(bool redraw);
  void RefreshGazeDisplay(bool redraw);
  void RefreshLocationDisplay(bool redraw);
  // The flowing time's state: real time, or the day relative to today.
  void UpdateStatusText();
  // The option buttons of the edition 'i'.
  void UpdateOptionButtons(TScene* scene);

  LPane* GetStatusPane() const { return fStatus; }

  // The scene's commander and listener parts, when the scene has them.
  static LCommander* SceneCommander(TScene* scene);
  static LListener* SceneListener(TScene* scene);

 private:
  void SubscribeTo(FourCharCode id, LListener* listener);
  void SetTooltip(FourCharCode id, SInt16 item);
  void SetAssociatedScene(LView* view, TScene* scene);
  void GoToSunEvent(SInt32 message);
  void GoToNextMidnight();
  bool OnPlanetBelowLimit() const;

  LPane* fStatus = nullptr;
};

// The time toolbar: keeps its 'Cent' group centred and aligns its left edge to a pane.
class TTimeToolbar : public TQXToolbarView {
 public:
  enum : FourCharCode { kClassID = 'TiTo' };

  explicit TTimeToolbar(LStream* stream) : TQXToolbarView(stream) {}

  void ResizeBy(SInt32 dw, SInt32 dh, bool redraw) override;
  void OnMessage(const TMessage& message) override;
};

// The Sun selection of a situation, which gives the toolbar its rise, transit and set; none
// until the solar system comes (tests set one).
TSelection* GetSunSelectionOf(TSituation* situation);
void SetSunSelectionForTests(TSelection* sun);
