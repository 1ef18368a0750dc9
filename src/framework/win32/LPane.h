// Panes: the visual elements of the framework. A pane is a frame inside an enclosing view, with
// an id, three tri-state flags (visible, active, enabled), bindings to its superview's sides, an
// optional native child window and tooltip, and a user constant. Frames live in port
// coordinates (the client area of the hosting window); a plain pane draws in its superview's
// local coordinates.
#pragma once

#include "framework/core/LAttachment.h"
#include "framework/core/SEventRecord.h"
#include "framework/core/SLayoutRecords.h"
#include "graphics/QDColour.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinTypes.h"
#include "utilities/QDGeometry.h"

class LStream;
class LString;
class LStr255;
class LView;

// Tri-state flags.
enum : SInt32 { kTriStateOff = 0, kTriStateLatent = 1, kTriStateOn = 2 };

// Help fields meaning "no tooltip text".
inline constexpr SInt16 kNoHelpText = 32767;

struct SDimension16 {
  SInt16 width = 0;
  SInt16 height = 0;
};

struct SPoint32 {
  SInt32 h = 0;
  SInt32 v = 0;
};

// Frame and image coordinates are 32-bit and come from layouts: sums and differences of them are
// taken in 64 bits and saturate at the ends of the 32-bit range instead of wrapping.
constexpr SInt32 SaturatedCoord(SInt64 value) {
  return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : SInt32(value);
}

// One byte a side: 1 when that side follows the superview's same side.
struct SBooleanRect {
  UInt8 left = 0;
  UInt8 top = 0;
  UInt8 right = 0;
  UInt8 bottom = 0;
};

// What the window procedures hand to the press entries.
struct SMouseDownRecord {
  QDPoint portPoint;
  QDPoint localPoint;  // converted in place by the pane that takes the record
  SEventRecord event;
  UInt8 ignore = 0;
};

// The parameter of attachment message 813.
struct SCursorUpdateRecord {
  SEventRecord event;
  RgnHandle region = nullptr;
};

// A panel of a printout: horizontal and vertical numbers from 1.
struct SPanelSpec {
  SInt32 horizIndex = 1;
  SInt32 vertIndex = 1;
};

class LPane : public virtual LAttachable {
 public:
  // Id -2, size 0 x 0 at (0, 0), no bindings, every state latent, no superview.
  LPane();
  // Reads a pane record and applies it.
  explicit LPane(LStream* stream);
  explicit LPane(const SPaneRecord& record);
  // A record built in code: the pane goes inside the given view (none: no superview).
  LPane(const SPaneRecord& record, LView* superView);
  ~LPane() override;

  // Non-virtual operations.
  void PutInside(LView* view, bool adoptStates = true);
  LView* GetSuperView() const { return fSuperView; }
  FourCharCode GetPaneId() const { return fPaneID; }
  void SetPaneId(FourCharCode id) { fPaneID = id; }
  SPoint32 GetFrameLocation() const { return {fFrameLeft, fFrameTop}; }
  SDimension16 GetPaneSize() const { return {fWidth, fHeight}; }
  SBooleanRect GetFrameBinding() const { return fBindings; }
  void SetFrameBinding(const SBooleanRect& bindings) { fBindings = bindings; }
  void ResizeTo(SInt16 width, SInt16 height, bool redraw);
  // Places the top-left relative to the superview's frame top-left.
  void PlaceInSuperFrameAt(SInt32 h, SInt32 v, bool redraw);
  SInt32 GetVisibleState() const { return fVisible; }
  SInt32 GetActiveState() const { return fActive; }
  SInt32 GetEnabledState() const { return fEnabled; }
  bool IsShown() const { return fVisible == kTriStateOn; }
  bool IsEnabledAndShown() const { return fEnabled == kTriStateOn && IsShown(); }
  bool IsActiveAndShown() const { return fActive == kTriStateOn && IsShown(); }
  LPane* GetTopPane();
  // Redraws the invalid areas of the pane's window and puts them on screen at once, for loops
  // that pump no messages (animations).
  void RedrawWindowNow();
  // Where this pane's native control sits inside the native window that hosts it.
  QDPoint GetNativeWindowOrigin();
  // Converts the screen point to port coordinates, tests it and converts it on to local ones.
  bool ContainsGlobalPoint(QDPoint& point);
  HWND GetNativeWindow() const { return fNativeWindow; }
  void SetNativeWindow(HWND window);
  void DestroyNativeWindow();
  void DisableNativeWindow();
  bool GetRefreshAllWhenResized() const { return fRefreshAllWhenResized != 0; }
  void SetRefreshAllWhenResized(bool all) { fRefreshAllWhenResized = all; }
  SInt16 GetActiveBackgroundKind() const { return fActiveBackground; }
  SInt16 GetInactiveBackgroundKind() const { return fInactiveBackground; }
  UInt16 GetTooltipToolId() const { return fToolId; }
  void SetHelpIds(SInt16 listId, SInt16 index) {
    fHelpListId = listId;
    fHelpIndex = index;
  }
  // Unregisters the pane's tool from the shared tooltip window.
  void RemoveTooltip();

  // The names other subsystems use for these operations.
  LView* GetEnclosingView() const { return fSuperView; }
  FourCharCode GetPaneID() const { return fPaneID; }
  HWND GetOwnHWND() const { return fNativeWindow; }
  void SetOwnHWND(HWND window) { SetNativeWindow(window); }
  void DestroyOwnHWND() { DestroyNativeWindow(); }
  // False when the frame is empty or does not fit the 16-bit coordinate space.
  bool CalcPortFrameRect(QDRect& rect) { return GetPortFrameRect(rect) && !rect.IsEmpty(); }
  bool CalcLocalFrameRect(QDRect& rect) { return GetLocalFrameRect(rect) && !rect.IsEmpty(); }
  void PortToGlobalPoint(QDPoint& point) { PortToGlobal(point); }
  void PlaceAtPortPoint(SInt32 h, SInt32 v, bool redraw) { PlaceInSuperFrameAt(h, v, redraw); }

  // Virtual operations, in slot order. Windows override the root cases (a window answers itself
  // as its owner window).
  virtual LView* GetOwnerWindow();
  virtual bool IsBusy();
  virtual void GetMouseLocation(QDPoint& point);
  virtual void EraseRect(const QDRect& rect);
  virtual void HandleMiddleMouseDown(SMouseDownRecord& record);
  virtual void OnMiddleClick(const SMouseDownRecord& record);
  virtual void HandleRightMouseDown(SMouseDownRecord& record);
  virtual void OnRightClick(const SMouseDownRecord& record);
  virtual void MoveTo(SInt32 h, SInt32 v);
  virtual void LineTo(SInt32 h, SInt32 v);
  virtual void ConvertRectPortToLocal(QDRect& rect);
  virtual void ConvertRectLocalToPort(QDRect& rect);
  virtual void ApplyBackground(bool ignored = false);
  virtual void SetBackgroundKinds(SInt16 activeKind, SInt16 inactiveKind);
  virtual bool GetHelpText(LString& text);
  virtual void SetHelpText(SInt16 listId, SInt16 index);
  virtual void OnFrameChanged(bool redraw);
  virtual HDC GetDrawingContext();
  virtual LPane* GetDropTargetPane();
  virtual HWND GetPortWindowHandle();
  virtual void OnHierarchyBuilt();
  virtual HWND GetWindowHandle();
  virtual void ShowNativeWindow();
  virtual void HideNativeWindow();
  virtual void EnableNativeWindow();
  virtual bool GetNativeFrameRect(QDRect& rect);
  virtual void CompleteCreation();
  virtual LPane* FindPaneWithId(FourCharCode id);
  virtual LPane* FindPaneWithIdInside(FourCharCode id);
  virtual GrafPtr GetPort();
  virtual GrafPtr GetDrawingPort();
  virtual void* GetSuperContext();
  virtual SInt32 GetNumericValue();
  virtual void SetNumericValue(SInt32 value);
  virtual void GetTitleText(LString& text);
  virtual void SetTitleText(const LString& text);
  virtual SInt32 GetUserData() { return fUserCon; }
  virtual void SetUserData(SInt32 value) { fUserCon = value; }
  virtual SInt32 ReservedQuery(SInt32 first, SInt32 second);
  virtual bool GetPortFrameRect(QDRect& rect);
  virtual bool GetLocalFrameRect(QDRect& rect);
  virtual bool GetVisiblePartRect(QDRect& rect, bool force = false);
  virtual void ResizeBy(SInt32 dw, SInt32 dh, bool redraw);
  virtual void OffsetBy(SInt32 dh, SInt32 dv, bool redraw);
  // The point is in the superview's image (local) coordinates.
  virtual void PlaceAt(SInt32 h, SInt32 v, bool redraw);
  virtual void WriteFrame(LStream& stream);
  virtual void ReadFrame(LStream& stream);
  virtual void UpdateRevealed();
  virtual void AdaptToSuperviewResize(SInt32 dw, SInt32 dh, bool redraw);
  virtual void AdaptToSuperviewScroll(SInt32 dh, SInt32 dv);
  // Port coordinates.
  virtual bool ContainsPoint(SInt32 h, SInt32 v);
  virtual bool IsHitAt(SInt32 h, SInt32 v);
  virtual LPane* FindSubpaneAt(SInt32 h, SInt32 v);
  virtual bool IsPointInFrame(SInt32 h, SInt32 v);
  virtual LPane* FindDeepestShownPaneAt(SInt32 h, SInt32 v);
  virtual LPane* FindShownSubpaneAt(SInt32 h, SInt32 v);
  virtual void HandleMouseDown(SMouseDownRecord& record);
  virtual void OnClick(const SMouseDownRecord& record);
  virtual void OnMouseUp(const SEventRecord& event);
  virtual void CountClicks(const SMouseDownRecord& record);
  virtual void HandleCursorUpdate(QDPoint portPoint, const SEventRecord& event,
                                  RgnHandle cursorRegion);
  virtual void ChooseCursor(QDPoint portPoint, const SEventRecord& event, RgnHandle cursorRegion);
  virtual void HandleMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta);
  virtual void OnMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta);
  virtual void OnMouseMoved(QDPoint portPoint, const SEventRecord& event);
  virtual void OnMouseLeft();
  virtual void TrackMouseOver(QDPoint portPoint, const SEventRecord& event);
  virtual bool IsSameClickSpot(QDPoint first, QDPoint second);
  virtual bool IsWithinDoubleClickTime(UInt32 time);
  virtual void SetVisibleState(SInt32 state) { fVisible = state; }
  virtual void ShowPane();
  virtual void HidePane();
  virtual void ActivatePane();
  virtual void DeactivatePane();
  virtual void EnablePane();
  virtual void DisablePane();
  virtual void InvalidateFrame();
  virtual void InvalidateLocalRect(const QDRect& rect);
  virtual void InvalidateLocalRegion(RgnHandle region);
  virtual void ValidateFrame(bool force = false);
  virtual void ValidateLocalRect(const QDRect& rect, bool force = false);
  virtual void ValidateLocalRegion(RgnHandle region, bool force = false);
  virtual void MarkPortRectDirty(const QDRect& rect, bool erase);
  virtual void MarkPortRegionDirty(RgnHandle region, bool erase);
  virtual void MarkPortRectClean(const QDRect& rect);
  virtual void MarkPortRegionClean(RgnHandle region);
  virtual RgnHandle CopyLocalDrawingRegion();
  virtual void ApplyDefaultBackground();
  virtual void SetWindowColours(const QDColour& foreground, const QDColour& background);
  virtual void GetWindowColours(QDColour& foreground, QDColour& background);
  virtual void AdjustTextColour(SInt16 depth, bool first, bool second, QDColour& colour);
  virtual bool PrepareDeviceFrame();
  virtual void UpdatePort();
  virtual bool PrepareDrawing(LPane* pane);
  virtual bool PrepareDrawingIfRevealed(bool force = false);
  virtual void DrawClipped(RgnHandle updateRegion, SInt32 ignored, bool draw);
  virtual void OnDraw() {}
  virtual void CountPanels(SInt32& horizontal, SInt32& vertical);
  virtual bool ScrollToPanel(const SPanelSpec& panel);
  virtual void PrintPanel(const SPanelSpec& panel, RgnHandle region);
  virtual void PrintPanelForSuperview(const SPanelSpec& panel, RgnHandle region);
  virtual void DrawContent(const SPanelSpec& panel);
  virtual void ConvertPortToLocal(QDPoint& point);
  virtual void ConvertLocalToPort(QDPoint& point);
  virtual void GlobalToPort(QDPoint& point);
  virtual void PortToGlobal(QDPoint& point);
  virtual void OnCreationComplete() {}
  virtual void OnShown() {}
  virtual void OnSuperviewShown();
  virtual void OnHidden() {}
  virtual void OnSuperviewHidden();
  virtual void OnActivated() {}
  virtual void OnSuperviewActivated();
  virtual void OnDeactivated() {}
  virtual void OnSuperviewDeactivated();
  virtual void OnEnabled() {}
  virtual void OnSuperviewEnabled();
  virtual void OnDisabled() {}
  virtual void OnSuperviewDisabled();

 protected:
  void InitFromRecord(const SPaneRecord& record, LView* superView);
  // Offers message 811 with the local frame and draws when allowed; exceptions are dropped.
  void DrawWithAttachments(QDRect& localFrame);

  SInt16 fActiveBackground = 0;
  SInt16 fInactiveBackground = 0;
  UInt16 fToolId = 0;
  SInt16 fHelpListId = kNoHelpText;
  SInt16 fHelpIndex = kNoHelpText;
  HWND fNativeWindow = nullptr;
  HDC fDrawingContext = nullptr;
  FourCharCode fPaneID = 0;
  SInt16 fWidth = 0;
  SInt16 fHeight = 0;
  SInt32 fFrameLeft = 0;
  SInt32 fFrameTop = 0;
  SBooleanRect fBindings;
  SInt32 fUserCon = 0;
  LView* fSuperView = nullptr;
  SInt32 fVisible = kTriStateLatent;
  SInt32 fActive = kTriStateLatent;
  SInt32 fEnabled = kTriStateLatent;
  UInt8 fRefreshAllWhenResized = 1;

 private:
  void ReleaseDrawingContext();
};

// The pane id of a pane built without record.
inline constexpr FourCharCode kDefaultPaneId = FourCharCode(-2);

// The mouse position in screen coordinates.
QDPoint GetCursorPosition();

// The multiple-click memory: the pane pressed last (button-up events go to it) and its count.
LPane* GetClickedPane();
void SetClickedPane(LPane* pane);
SInt16 GetClickCount();
// Forgets the remembered press entirely.
void ResetClickMemory();

// The pane under the mouse, kept by the mouse tracker.
LPane* GetTrackedPane();
void SetTrackedPane(LPane* pane);

// The bits per pixel of the colour-depth pass that is running; 0 when none runs.
SInt16 GetDrawingDepth();

// The shared tooltip control, made on first need; null while tooltips are off.
HWND GetTooltipWindow();

// Draws into a pane that may not show: when its frame is hidden, drawing during the scope is
// clipped away.
class StHiddenPaneClip {
 public:
  explicit StHiddenPaneClip(LPane* pane);
  ~StHiddenPaneClip();
  StHiddenPaneClip(const StHiddenPaneClip&) = delete;
  StHiddenPaneClip& operator=(const StHiddenPaneClip&) = delete;

 private:
  RgnHandle fSavedClip = nullptr;
};
