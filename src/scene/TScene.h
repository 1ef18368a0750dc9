// The sky view: the pane that shows one situation as a sky picture. It owns its projector, its
// OpenGL drawer and its offscreen environment, draws frames from the situation's layers (see
// TSceneFrame.cpp), keeps the frame and print state, knows the open scenes and the current one,
// and offers the small geometric services layers, trackers and panels ask of it.
#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LCommander.h"
#include "framework/core/LPeriodical.h"
#include "framework/win32/LOffscreenView.h"
#include "framework/win32/TJoystick.h"
#include "graphics/TOpenGLDrawer.h"
#include "platform/quicktime/MacTypes.h"
#include "scene/TProjector.h"
#include "scene/USceneTick.h"
#include "utilities/FGeometry.h"
#include "utilities/TCartesian.h"
#include "utilities/TTimer.h"
#include "utilities/VGeometry.h"

class LString;
class LWindow;
class TNameList;
class TRealEstateRegistry;
class TSceneAssociationMixin;
class TSelection;
class TSituation;

// Messages of the scene.
enum : SInt32 {
  kMsgSceneResized = 10006,
  kMsgSelectionWillChange = 10019,
  kMsgSelectionChanged = 10020,
  kMsgFrameDrawn = 10022,
};

// The layout class of the scene pane.
inline constexpr FourCharCode kSceneClassId = 'Scen';

// The pixels of a captured frame: rows top first, three bytes (red, green, blue) a pixel.
struct TScenePixels {
  SInt32 width = 0;
  SInt32 height = 0;
  std::vector<UInt8> rgb;
};

class TScene : public LOffscreenView,
               public LBroadcaster,
               public LListener,
               public LCommander,
               public LPeriodical {
 public:
  // From a layout: the view's records, then the highlight thickness (32 bits, kept as 16) and
  // the scene kind. The set-up follows when the document binds its situation.
  explicit TScene(LStream* stream);
  // Made in code: highlight thickness 2, kind 0; set up at once with the situation and view.
  TScene(const SPaneRecord& pane, const SViewRecord& view, TSituation* situation,
         double latitude, double longitude, double widthField, double heightField,
         bool acceptsClicks);
  // A scene outside any window and layout, with no situation yet (embedded drawing and tests):
  // its stereographic projector looks at the zenith zoomed out to the limit. It does not
  // become the default view of later layouts.
  TScene();
  // The print copy: a scratch situation copied from the source's, always stereographic, with
  // the source's gaze and fields; it never links to dome peers and has no superview.
  explicit TScene(TScene& source);
  ~TScene() override;
  TScene(const TScene&) = delete;
  TScene& operator=(const TScene&) = delete;

  // Binds the situation, makes the offscreen environment and the projector (4817 when the dome
  // projection preference is set, else 4802) with the gaze and fields (0 or less: the widest),
  // subscribes to the gaze and the situation and joins the scene list.
  void SetUp(TSituation* situation, double latitude, double longitude, double widthField,
             double heightField);
  // A new projector of the id over the situation's localizer, sized to the view.
  void SetProjector(SInt32 projectionId, double latitude, double longitude, double widthField,
                    double heightField);

  // When set, frames advance in fixed steps of 1/30 s (rendering movies frame by frame).
  bool UsesFixedStep() const { return fFixedStep != 0; }
  void SetFixedStep(bool fixedStep) { fFixedStep = fixedStep ? 1 : 0; }

  // The reaction to the space key (time flow); nothing until the scene's keys.
  virtual void OnSpaceKey() {}
  // Stops the running animation or agent; nothing until the scene's commands.
  virtual void StopActivity() {}

  // The listener entry: the scene's messages come with its commands; nothing yet.
  void OnMessage(const TMessage& message) override;
  // In a spaceship location the cockpit's keys only (others answer not handled and go no
  // further); otherwise the edition's scene keys, then the superior.
  bool HandleKey(const SEventRecord& event) override;

  // ---- The frame (TSceneFrame.cpp) ----
  // The draw entry: nothing while drawing is blocked (a redraw is left pending); else the time
  // advances and a frame is drawn through the pane (OpenGL or printing: directly; otherwise
  // through the offscreen buffer). A scene outside a window draws into its own buffer.
  void DrawClipped(RgnHandle updateRegion, SInt32 ignored, bool draw) override;
  void DrawFrame() { DrawClipped(nullptr, 1, true); }
  // The whole view frame after a redraw request, else the bounds of what needs drawing; then
  // the frame and message 10022 through the situation.
  void OnDraw() override;
  // The printing path: the frame through the device context, without OpenGL.
  void DrawContent(const SPanelSpec& panel) override;
  // One frame: prepare, the layers' pre-draw and draw passes in list order (the planet list
  // before the first layer of order 3000 or more in frames without OpenGL, the label passes
  // around order 10000, the string patches after order 7000 and once more at the end), finish,
  // the average and, in dome editions, the projection switch the preference asks for.
  virtual void Render(const FRect& rect, SInt32 mode);
  virtual void PrepareFrame(bool useOpenGL);
  virtual void FinishFrame(bool useOpenGL);
  // Sets the redraw request and invalidates the pane.
  void RequestRedraw();
  // Draws now (draw flag) or only invalidates; answers the redraw request.
  bool Refresh(bool drawNow);
  // Draws now in the mode, flushes the window and restores the mode.
  void DrawNowInMode(SInt32 mode);
  SInt32 GetChangeCount() const { return fFrameCount; }
  void SetFrameCount(SInt32 count) { fFrameCount = count; }
  SInt32 GetRenderMode() const { return fRenderMode; }
  void SetRenderMode(SInt32 mode) { fRenderMode = mode; }
  void SetDrawingBlocked(bool blocked) { fDrawingBlocked = blocked; }
  bool IsBlockedDrawPending() const { return fRedrawPending; }
  bool IsFrameInProgress() const { return fFrameInProgress; }
  bool IsRedrawRequested() const { return fRedrawRequested; }
  // The frame-rate limit switch the frame pacing reads, when set; else the preference.
  void SetFrameRateLimit(bool on) { fFrameRateLimit = on ? 1 : 0; }
  bool IsFrameRateLimited() const;
  // Draws the situation's planet list in frames without OpenGL (none until the planet layer).
  static void SetPlanetListDrawer(void (*drawer)(TScene*, const FRect&, bool));
  // Capture: the next frame's pixels of the view, as pixels or as a 24-bit bitmap; none while
  // printing. The caller owns the answer.
  std::unique_ptr<TScenePixels> CaptureFramePixels();
  HBITMAP CaptureFrameBitmap();
  HBITMAP RenderToBitmapCopy();
  bool IsCapturing() const { return fCapturing != 0; }
  // Brackets drawing outside a frame (trackers): direct drawing with OpenGL or while printing,
  // else into the offscreen buffer over the rectangle.
  bool BeginDragDrawing(const QDRect& rect, SInt16 depth);
  void EndDragDrawing(const QDRect& rect, SInt16 depth);
  // The scene's own drawer.
  TOpenGLDrawer* GetOpenGLDrawer() override { return &fOpenGLDrawer; }

  // ---- Mouse ----
  // The wheel: with no wheel flag or key-state bit 0x200 the time moves a minute per unit;
  // else (not in dome editions) per unit two elevation steps with bit 0x1000, or a zoom about
  // the point.
  void OnMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta) override;
  void OnMouseWheel(const FPoint& point, UInt32 keyState, SInt16 wheelFlag, SInt32 delta);
  // Reports only whether the pane is enabled and shown.
  void OnMiddleClick(const SMouseDownRecord& record) override;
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
  // Scroll steps of the joystick (direction 6107-6110, percent of the view); nothing until the
  // scene's view changes are built.
  virtual void ScrollStepWithUndo(SInt32 direction, double percent) {
    (void)direction;
    (void)percent;
  }
  // The trackball drag from one window point to another, as the scroll tool moves the view.
  virtual void TrackballDrag(const FPoint& from, const FPoint& to);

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
  // Binds the situation without the rest of the set-up and makes a fresh stereographic
  // projector over its localizer.
  void SetSituation(TSituation* situation);
  // The caller's projector when one was given, else the scene's own.
  TProjector* GetProjector() { return fCallerProjector ? fCallerProjector : fProjector.get(); }
  // Draws through the caller's projector (not owned; null: the scene's own again).
  void SetProjector(TProjector* projector) { fCallerProjector = projector; }
  // Gives the view size and the gaze latitude to the projectors.
  void UpdateProjectorSize();
  // The flip mode (5809-5812) to the projector.
  void ApplyFlipMode();
  SInt32 GetFlipMode() const { return fFlipMode; }

  // True while the scene is drawn for printing (printing to a device or in print colours).
  bool IsPrinting() const { return fPrinting || fPrintingToDevice || fColoursInverted; }
  void SetPrinting(bool printing) { fPrinting = printing; }

  // Whether the scene draws with OpenGL: its drawer has a working context (or a caller said
  // so for a scene drawn through another drawer).
  bool IsOpenGLAvailable() const { return fOpenGLForced || fOpenGLDrawer.IsOpenGLAvailable(); }
  void SetOpenGLAvailable(bool available) { fOpenGLForced = available; }

  // ---- Geometry, in the pane's port coordinates ----
  SDimension16 GetViewSize() const { return GetPaneSize(); }
  QDRect GetViewFrameQD() const;
  VRect GetViewRect() const;
  FRect GetViewFrameF() const;
  // Places and sizes the pane (a scene outside a window takes its view frame this way).
  void SetViewFrameF(const FRect& frame);
  // The bounds of the region that needs drawing, in local coordinates.
  QDRect GetUpdateBounds();
  bool IsQuadInView(const FPoint& a, const FPoint& b, const FPoint& c, const FPoint& d) const;
  bool IsSquareInView(const FPoint& centre, double halfSize) const;
  bool IsWideField();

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
  // movie-recording flag is set by whoever records; the last frame's duration; the redraw
  // request (FrameDrawn ends it as a frame does).
  bool IsTrackingHoldingTime() const { return false; }
  bool IsRecordingMovie() const { return fRecordingMovie; }
  void SetRecordingMovie(bool recording) { fRecordingMovie = recording; }
  double GetLastFrameMilliseconds() const { return fLastRenderMilliseconds; }
  double GetLastRenderMilliseconds() const { return fLastRenderMilliseconds; }
  bool IsRedrawPending() const { return fRedrawRequested; }
  void FrameDrawn(double milliseconds) {
    fLastRenderMilliseconds = milliseconds;
    fRedrawRequested = false;
  }

  // ---- Activation, resizing and the tick (TSceneTick.cpp) ----
  // The idle tick: at most one frame; none while minimised, printing or under a modal window,
  // nor under the frame-rate limit before the paced time. The joystick edition steps the
  // joystick first.
  void OnTick(const SEventRecord&) override;
  SInt32 StartIdleEvery(double seconds) override;
  // Keeps both fields of view across a resize (broadcasting 10006) unless the pane was or is
  // empty; in dome editions inside a sky window the pane fills its superview.
  void ResizeBy(SInt32 dw, SInt32 dh, bool redraw) override;
  void OnActivated() override;
  void OnCreationComplete() override;
  void OnHierarchyBuilt() override;
  // Frame pacing: the rate aimed at (10 until UpdateFrameRate) and, under the frame-rate
  // limit, the earliest time of the next tick's frame.
  double GetTargetFrameRate() const { return fTargetFrameRate; }
  double GetNextFrameTime() const { return fNextFrameTime; }
  // Recomputes the rate aimed at from the preferences, the time and the application's place.
  void UpdateFrameRate();
  // The same from given inputs (the scene fills in its time's state); the target keeps its
  // value when the rate equals the periodical's own.
  void UpdateFrameRate(SFrameRateInputs inputs);
  // A frame starts at the time: under the limit the next one waits 1 / the paced rate.
  void NoteFrameStart(double seconds, bool limitOn);
  // The joystick edition's step: with Shift a trackball drag of 20 pixels per unit of axis
  // from the view centre, else one 1.25 percent scroll step per deflected axis. False in other
  // editions.
  bool StepJoystick();
  TJoystick& GetJoystick() { return fJoystick; }
  // Where the line through two window points crosses the edge of the drawn sky (the dome
  // circle, else the view rectangle): 0, 1 or 2 points.
  SInt32 IntersectViewEdge(const FPoint& p1, const FPoint& p2, FPoint& q1, FPoint& q2);
  // The kind of scene (4: never current) and the tool it remembers while not current.
  SInt32 GetSceneKind() const { return fSceneKind; }
  void SetSceneKind(SInt32 kind) { fSceneKind = kind; }
  SInt32 GetToolType() const { return fToolType; }
  void SetToolType(SInt32 tool) { fToolType = tool; }
  SInt16 GetHighlightThickness() const { return fHighlightThickness; }
  // Makes the scene (or none) current, keeping the old one's tool and giving the palette the
  // new one's (tool 8 leaves the palette alone).
  static void SetCurrentScene(TScene* scene);
  // Every scene in existence, in order of making.
  static const std::vector<TScene*>& GetOpenScenes();

  // ---- Labels (TScene.cpp) ----
  // Label lists of the current frame: taken while the scene collects labels, owned with the
  // fade level they were given until the next collection.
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
  // Hides the labels of the situation's selected and fading objects and of the hovered ones
  // (while the location's overlay is active).
  void HideSelectedLabels();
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
  double GetLineScale() const { return fLineScale; }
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
    return fLastRenderMilliseconds > 0 ? fLastRenderMilliseconds / 1000 : 1.0 / 30;
  }
  // The window that holds the scene (or the one a caller gave); none outside a window.
  LWindow* GetWindow();
  void SetWindow(LWindow* window) { fWindow = window; }
  // The value text of a scene atom (6400 to 6770); the text stays unchanged here.
  virtual void GetInfoAtomText(SInt32 atomType, LString& text, bool formatted);

 private:
  TScene(LView* previousView, LCommander* previousCommander);
  void InitMembers();
  void JoinSceneList();
  void DeleteNameLists();
  void MakeProjector();
  void ResetHover();
  bool DrawsToBuffer() const;
  void DrawOutsideWindow();
  void PerformCapture(bool useOpenGL);
  std::unique_ptr<TScenePixels> ReadFramePixels(bool useOpenGL);
  bool Captures(bool asPixels);

  LWindow* fWindow = nullptr;
  std::vector<TSceneAssociationMixin*> fAssociations;
  LWindow* fCreationWindow = nullptr;
  LPane* fFrontPane = nullptr;
  SInt16 fHighlightThickness = 2;
  UInt8 fCapturing = 0;
  SInt32 fRenderMode = 1;
  double fNextFrameTime = -1.0;
  std::deque<double> fFrameStartHistory;
  double fFrameStartSeconds = 0;
  double fTargetFrameRate = 10.0;
  // Capture state.
  bool fCaptureRequested = false;
  bool fBitmapCopyRequested = false;
  std::unique_ptr<TScenePixels> fCapturedPixels;
  HBITMAP fBitmapCopy = nullptr;
  bool fWatermarkRequested = false;
  bool fCaptureAsPixels = false;
  HBITMAP fCapturedBitmap = nullptr;
  bool fDrawingBlocked = false;
  bool fRedrawPending = false;
  TOpenGLDrawer fOpenGLDrawer;
  std::unique_ptr<TRealEstateRegistry> fRealEstate;
  UInt32 fLabelCount = 0;
  bool fLabelsCollectedOnce = false;
  std::vector<std::pair<TNameList*, double>> fNameLists;
  bool fCollectingLabels = false;
  bool fPrintPortIsColour = false;
  double fLineScale = 1.0;
  double fSizeScale = 1.0;
  bool fPrintingToDevice = false;
  bool fColoursInverted = false;
  SInt32 fFlipMode = kFlipNone;
  std::unique_ptr<TProjector> fProjector;
  TProjector* fCallerProjector = nullptr;
  TCartesian fViewCentre;
  VRect fLastViewRect;
  double fLastScale = 0;
  bool fLocationOverlayActive = false;
  FRect fLocationOverlayRect, fLocationViewRect;
  struct SHover {
    double distance = 1e40;
    FPoint point;
    FRect rect;
    TSelection* selection = nullptr;
  };
  SHover fHover[2];
  TSelection* fSelection = nullptr;
  bool fOwnsSelection = true;
  bool fAutoActionPending = false;
  bool fRecordingMovie = false;
  SInt32 fSceneKind = 0;
  TJoystick fJoystick;
  SInt32 fToolType = 0;
  TSituation* fSituation = nullptr;
  TTimer fTickTimer;
  double fSecondsSincePreviousFrame = 0;
  bool fMakesCurrentOnClick = true;
  bool fNeedsAnotherFrame = false;
  bool fRedrawRequested = false;
  bool fFrameInProgress = false;
  SInt32 fFrameCount = 10000;
  bool fOwnsSituation = false;
  double fLastRenderMilliseconds = 0;

  // Not in the layout: stand-ins the lower subsystems' tests set.
  SInt8 fFrameRateLimit = -1;  // -1: the preference
  bool fOpenGLForced = false;
  bool fPrinting = false;
  UInt8 fFixedStep = 0;
  SInt32 fTicks = 0;
  double fViewerElevation = 0;
  bool fHorizonShown = false;
  bool fTravelAnimating = false;
  bool fLiveDrawing = false;
  bool fLiveDrawingAllowed = true;
  SInt32 fFramesDrawnNow = 0;
  void (*fFrameHook)(TScene*, void*) = nullptr;
  void* fFrameHookData = nullptr;
};

// The scene view of the front sky window, or null.
extern TScene* gCurrentScene;

// Moving average of the frames' durations over all scenes (milliseconds).
extern double gAverageFrameMilliseconds;
// Frames prepared since start-up, all scenes.
extern SInt32 gPreparedFrameCount;

// Draws every scene now (and flushes its window), or only invalidates each.
void RedrawAllScenes(bool drawNow);
// Registers the scene's layout class.
void RegisterSceneClasses();

// The global frame counter; the sky view's frame preparation raises it once per frame.
SInt32 GetFrameNumber();
// Key polling of animations: Escape or '.' answers 1, Space 2, else 0.
SInt16 PollAnimationKeys();
// The same as a test: the code in the out value, true when it is not 0.
bool CheckInterruptKeys(SInt16& code);
void AdvanceFrameNumber();
