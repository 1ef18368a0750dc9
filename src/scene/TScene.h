// The sky scene view, as far as the lower subsystems read it.
#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LPeriodical.h"
#include "platform/quicktime/MacTypes.h"
#include "scene/TProjector.h"
#include "scene/USceneTick.h"
#include "utilities/FGeometry.h"

class LString;
class LWindow;
class TNameList;
class TRealEstateRegistry;
class TSceneAssociationMixin;
class TSelection;
class TSituation;

// Messages of the scene.
enum : SInt32 { kMsgSelectionWillChange = 10019, kMsgSelectionChanged = 10020 };

class TScene : public LBroadcaster, public LPeriodical {
 public:
  // Joins the list of open scenes; the destructor leaves it.
  TScene();
  ~TScene() override;
  TScene(const TScene&) = delete;
  TScene& operator=(const TScene&) = delete;

  // When set, frames advance in fixed steps of 1/30 s (rendering movies frame by frame).
  bool UsesFixedStep() const { return fFixedStep != 0; }
  void SetFixedStep(bool fixedStep) { fFixedStep = fixedStep ? 1 : 0; }

  // The reaction to the space key (time flow); nothing in this stand-in.
  virtual void OnSpaceKey() {}
  // Stops the running animation or agent; nothing runs in this stand-in.
  virtual void StopActivity() {}
  // The scene's idle tick; it does not read the event. It counts the ticks and draws a frame
  // (which advances the time), except while printing to a device or, under the frame-rate
  // limit, before the next frame's time.
  void OnTick(const SEventRecord&) override;

  // The draw entry: nothing while drawing is blocked (a redraw is left pending); else the time
  // advances and a frame is rendered over the view frame in the current render mode.
  void DrawFrame();
  // One frame: prepare, the layers' pre-draw and draw passes in list order (the planet list
  // before the first layer of order 3000 or more in frames without OpenGL, the label passes
  // around order 10000, the string patches after order 7000 and once more at the end), finish.
  virtual void Render(const FRect& rect, SInt32 mode);
  virtual void PrepareFrame(bool useOpenGL);
  virtual void FinishFrame(bool useOpenGL);
  SInt32 GetChangeCount() const { return fFrameCount; }
  void SetFrameCount(SInt32 count) { fFrameCount = count; }
  SInt32 GetRenderMode() const { return fRenderMode; }
  void SetRenderMode(SInt32 mode) { fRenderMode = mode; }
  void SetDrawingBlocked(bool blocked) { fDrawingBlocked = blocked; }
  bool IsBlockedDrawPending() const { return fBlockedDrawPending; }
  bool IsFrameInProgress() const { return fFrameInProgress; }
  // The frame-rate limit switch the frame pacing reads (the preference's factory value).
  void SetFrameRateLimit(bool on) { fFrameRateLimit = on; }
  // Draws the situation's planet list in frames without OpenGL (none until the planet layer).
  static void SetPlanetListDrawer(void (*drawer)(TScene*, const FRect&, bool));

  // The wheel: with no wheel flag or key-state bit 0x200 the time moves a minute per unit;
  // else (not in dome editions) per unit two elevation steps with bit 0x1000, or a zoom about
  // the point.
  void OnMouseWheel(const FPoint& point, UInt32 keyState, SInt16 wheelFlag, SInt32 delta);
  // View changes the wheel asks; nothing until the scene's view changes are built.
  virtual void ChangeElevation(bool up, double limit) {
    (void)up;
    (void)limit;
  }
  virtual void ZoomAtPoint(const FPoint& point, bool zoomIn, double factor) {
    (void)point;
    (void)zoomIn;
    (void)factor;
  }

  // Hover candidates of the frame: the two nearest objects inside the location's overlay and
  // view rectangles. The scene always takes the candidate's selection: it keeps it when a
  // record accepts, and deletes it otherwise.
  bool OfferHoverCandidate(const FPoint& point, double distance, TSelection* selection);
  void SetLocationOverlay(bool active, const FRect& overlay, const FRect& view);
  TSelection* GetHoverSelection(int record) const { return fHover[record].selection; }
  // The window point and measure of a record's candidate (the cockpit marks both targets).
  FPoint GetHoverPoint(int record) const { return fHover[record].point; }
  double GetHoverDistance(int record) const { return fHover[record].distance; }
  SInt32 GetTickCount() const { return fTicks; }

  TSituation* GetSituation() const { return fSituation; }
  // Also makes the scene's own stereographic projector over the situation's localizer (over
  // none without a situation).
  void SetSituation(TSituation* situation);
  // The caller's projector when one was given, else the scene's own.
  TProjector* GetProjector() { return fCallerProjector ? fCallerProjector : fProjector.get(); }
  // Draws through the caller's projector (not owned; null: the scene's own again).
  void SetProjector(TProjector* projector) { fCallerProjector = projector; }

  // True while the scene is drawn for printing.
  bool IsPrinting() const { return fPrinting || fPrintingToDevice; }
  void SetPrinting(bool printing) { fPrinting = printing; }

  // Whether the scene draws with OpenGL, and its view rectangle; set by the scene's view.
  bool IsOpenGLAvailable() const { return fOpenGLAvailable; }
  void SetOpenGLAvailable(bool available) { fOpenGLAvailable = available; }
  FRect GetViewFrameF() const { return fViewFrame; }
  void SetViewFrameF(const FRect& frame) { fViewFrame = frame; }

  // The selected object, or null.
  TSelection* GetSelection() const { return fSelection; }
  // Takes the selection (null: none) and deletes the previous one; broadcasts 10019 before and
  // 10020 after.
  void SetSelection(TSelection* selection, bool lock, bool centre, bool sceneFlag);

  // The objects tied to the scene (options, panels, browsers ...): each once. The destructor
  // gives each SetScene with no scene.
  void AddAssociation(TSceneAssociationMixin* object);
  void RemoveAssociation(TSceneAssociationMixin* object);
  const std::vector<TSceneAssociationMixin*>& GetAssociations() const { return fAssociations; }

  double fDrawingScale = 1;

  // What the time's advance asks of the scene: the tracking aid never holds the time here; the
  // movie-recording flag, the last frame's duration and the redraw flag are set by whoever
  // records and draws (RequestRedraw raises the flag, FrameDrawn clears it).
  bool IsTrackingHoldingTime() const { return false; }
  bool IsRecordingMovie() const { return fRecordingMovie; }
  void SetRecordingMovie(bool recording) { fRecordingMovie = recording; }
  double GetLastFrameMilliseconds() const { return fLastFrameMilliseconds; }
  bool IsRedrawPending() const { return fRedrawPending; }
  void RequestRedraw() { fRedrawPending = true; }
  void FrameDrawn(double milliseconds) {
    fLastFrameMilliseconds = milliseconds;
    fRedrawPending = false;
  }
  // Frame pacing: the rate aimed at (10 until UpdateFrameRate) and, under the frame-rate
  // limit, the earliest time of the next tick's frame.
  double GetTargetFrameRate() const { return fTargetFrameRate; }
  double GetNextFrameTime() const { return fNextFrameTime; }
  // Recomputes the rate aimed at from the inputs (the scene fills in its time's state); the
  // target keeps its value when the rate equals the periodical's own.
  void UpdateFrameRate(SFrameRateInputs inputs);
  // A frame starts at the time: under the limit the next one waits 1 / the paced rate.
  void NoteFrameStart(double seconds, bool limitOn);
  // The kind of scene (4: never current) and the tool it remembers while not current.
  SInt32 GetSceneKind() const { return fSceneKind; }
  void SetSceneKind(SInt32 kind) { fSceneKind = kind; }
  SInt32 GetToolType() const { return fToolType; }
  void SetToolType(SInt32 tool) { fToolType = tool; }
  // Makes the scene (or none) current, keeping the old one's tool and giving the palette the
  // new one's (tool 8 leaves the palette alone).
  static void SetCurrentScene(TScene* scene);
  // Every scene in existence, in order of making.
  static const std::vector<TScene*>& GetOpenScenes();

  // Label lists of the current frame: taken while the scene collects labels (set by whoever
  // draws the frame), owned with the fade level they were given until the next frame begins.
  bool IsCollectingLabels() const { return fCollectingLabels; }
  // Renews the lists and the real-estate registry and starts collecting.
  void BeginCollectingLabels();
  void EndCollectingLabels() { fCollectingLabels = false; }
  // The frame's start of labels: when neither a redraw request, the situation's update count
  // nor a stopped time changed anything, the previous frame's labels are kept (and drawn
  // again); else as BeginCollectingLabels. The registry's patches are marked not drawn.
  void StartLabelCollection();
  // Takes the list with its brightness while collecting (deletes it otherwise).
  void AddNameList(TNameList* list, double level);
  const std::vector<std::pair<TNameList*, double>>& GetNameLists() const { return fNameLists; }
  // Hides the labels of objects labelled by their own markers.
  void HideLabelOfObject(SInt32 layerID, UInt32 key);
  // Lays out every list and places all labels by priority (while collecting).
  void PlaceLabels();
  // Pass 0 draws every list, pass 1 those of pass class 6; unplaced lists first.
  void DrawLabels(SInt32 pass);
  // The first list of the layer and kind draws that object's label.
  void DrawObjectLabel(SInt32 layerID, SInt32 kind, UInt32 key);
  TRealEstateRegistry* GetRealEstate() const { return fRealEstate.get(); }
  // Scale of line widths and text sizes (1 unless printing), and the print-device state.
  double GetSizeScale() const { return fSizeScale; }
  void SetSizeScale(double scale) { fSizeScale = scale; }
  bool IsPrintingToDevice() const { return fPrintingToDevice; }
  bool IsPrintPortColour() const { return fPrintPortIsColour; }
  void SetPrintingToDevice(bool toDevice, bool colourPort) {
    fPrintingToDevice = toDevice;
    fPrintPortIsColour = colourPort;
  }
  // The observer's elevation the scene was told of (metres), the horizon test of the scene and
  // the travel-animation flag: stored values here.
  void SetViewerElevation(double metres) { fViewerElevation = metres; }
  double GetViewerElevation() const { return fViewerElevation; }
  bool IsHorizonShown() const { return fHorizonShown; }
  void SetHorizonShown(bool shown) { fHorizonShown = shown; }
  bool IsTravelAnimating() const { return fTravelAnimating; }
  void SetTravelAnimating(bool animating) { fTravelAnimating = animating; }
  // Live drawing for animations: beginning answers whether the scene can draw now (a stored
  // answer here); each frame drawn at once counts and runs the frame hook, which animations'
  // tests use to press keys.
  bool BeginLiveDrawing() { return fLiveDrawingAllowed && (fLiveDrawing = true); }
  void EndLiveDrawing() { fLiveDrawing = false; }
  bool IsLiveDrawing() const { return fLiveDrawing; }
  void SetLiveDrawingAllowed(bool allowed) { fLiveDrawingAllowed = allowed; }
  void DrawFrameNow();
  SInt32 GetFramesDrawnNow() const { return fFramesDrawnNow; }
  void SetFrameHook(void (*hook)(TScene*, void*), void* data) {
    fFrameHook = hook;
    fFrameHookData = data;
  }
  // The frame time in seconds: the last frame's duration, 1/30 s before any frame.
  double GetFrameSeconds() const {
    return fLastFrameMilliseconds > 0 ? fLastFrameMilliseconds / 1000 : 1.0 / 30;
  }
  // The window that shows the scene, set by whoever puts the scene in one; none otherwise.
  LWindow* GetWindow() const { return fWindow; }
  void SetWindow(LWindow* window) { fWindow = window; }
  // The value text of a scene atom (6400 to 6770); the text stays unchanged here.
  virtual void GetInfoAtomText(SInt32 atomType, LString& text, bool formatted);

 private:
  void DeleteNameLists();
  LWindow* fWindow = nullptr;
  bool fCollectingLabels = false;
  std::unique_ptr<TRealEstateRegistry> fRealEstate;
  UInt32 fLabelCount = 0;
  bool fLabelsCollectedOnce = false;
  double fSizeScale = 1.0;
  bool fPrintingToDevice = false;
  bool fPrintPortIsColour = false;
  std::vector<std::pair<TNameList*, double>> fNameLists;

  double fViewerElevation = 0;
  bool fHorizonShown = false;
  bool fTravelAnimating = false;
  bool fLiveDrawing = false;
  bool fLiveDrawingAllowed = true;
  SInt32 fFramesDrawnNow = 0;
  void (*fFrameHook)(TScene*, void*) = nullptr;
  void* fFrameHookData = nullptr;
  bool fRecordingMovie = false;
  bool fRedrawPending = false;
  double fLastFrameMilliseconds = 0;

  struct SHover {
    double distance = 1e40;
    FPoint point;
    FRect rect;
    TSelection* selection = nullptr;
  };
  void ResetHover();
  SHover fHover[2];
  bool fLocationOverlayActive = false;
  FRect fLocationOverlayRect, fLocationViewRect;
  SInt32 fFrameCount = 10000;
  SInt32 fRenderMode = 1;
  bool fDrawingBlocked = false;
  bool fBlockedDrawPending = false;
  bool fFrameInProgress = false;
  bool fFrameRateLimit = false;
  bool fNeedsAnotherFrame = false;
  double fTargetFrameRate = 10.0;
  double fNextFrameTime = -1.0;
  std::deque<double> fFrameStartHistory;
  SInt32 fSceneKind = 0;
  SInt32 fToolType = 0;
  UInt8 fFixedStep = 0;
  SInt32 fTicks = 0;
  TSituation* fSituation = nullptr;
  TSelection* fSelection = nullptr;
  void MakeProjector();
  std::unique_ptr<TProjector> fProjector;
  TProjector* fCallerProjector = nullptr;
  bool fPrinting = false;
  bool fOpenGLAvailable = false;
  FRect fViewFrame;
  std::vector<TSceneAssociationMixin*> fAssociations;
};

// The scene view that last had the focus, or null.
extern TScene* gCurrentScene;

// Moving average of the frames' durations over all scenes (milliseconds).
extern double gAverageFrameMilliseconds;
// Frames prepared since start-up, all scenes.
extern SInt32 gPreparedFrameCount;

// The global frame counter; the sky view's frame preparation raises it once per frame.
SInt32 GetFrameNumber();
// Key polling of animations: Escape or '.' answers 1, Space 2, else 0.
SInt16 PollAnimationKeys();
void AdvanceFrameNumber();
