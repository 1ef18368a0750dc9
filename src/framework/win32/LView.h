// Views: panes that contain panes. A view owns its subpanes and an image, a scrollable surface in
// whose (local) coordinates the subpanes are placed and the view draws. It keeps the port origin
// that turns port points into local ones, the revealed rectangle (its frame clipped by every
// enclosing view) and takes the drawing focus (origin and clip) for itself and its panes.
#pragma once

#include "framework/core/TArray.h"
#include "framework/win32/LPane.h"

class TOpenGLDrawer;

class LView : public LPane {
 public:
  // An empty image of 0 x 0, scroll unit 1; does not become the default view.
  LView();
  // Pane record, view record; becomes the default view.
  explicit LView(LStream* stream);
  LView(const SPaneRecord& pane, const SViewRecord& view);
  LView(const SPaneRecord& pane, const SViewRecord& view, LView* superView);
  // Deletes every subpane, last first.
  ~LView() override;

  // Non-virtual operations.
  SPoint32 GetScrollUnit() const { return {fScrollUnitH, fScrollUnitV}; }
  void SetScrollUnit(SInt32 h, SInt32 v);
  SPoint32 GetImageLocation() const { return {fImageLeft, fImageTop}; }
  bool GetReconcileOverscroll() const { return fReconcileOverscroll != 0; }
  void SetReconcileOverscroll(bool on) { fReconcileOverscroll = on; }
  void ResizeImageTo(SInt32 width, SInt32 height, bool redraw);
  void ScrollContentTo(SInt32 h, SInt32 v, bool redraw);
  bool ScrollContentClampedTo(SInt32 h, SInt32 v, bool redraw);
  QDPoint ImageToLocalPoint(const SPoint32& image) const;
  SPoint32 LocalToImagePoint(const QDPoint& local) const;
  bool ImagePointIsInFrame(SInt32 h, SInt32 v);
  bool ImageRectIntersectsFrame(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom);
  void CalcRevealedRect();
  const QDRect& GetRevealedRect() const { return fRevealedRect; }
  void DeleteAllSubpanes();
  TArray<LPane*>& GetSubpanes() { return fSubpanes; }
  // The client rectangle of the hosting window, in screen coordinates.
  QDRect GetHostScreenRect();
  // Hook called with the port origin whenever the view takes the drawing focus.
  void OnPortOriginSet(SInt16 h, SInt16 v);

  // LPane operations a view changes.
  void GetMouseLocation(QDPoint& point) override;
  void HandleMiddleMouseDown(SMouseDownRecord& record) override;
  void HandleRightMouseDown(SMouseDownRecord& record) override;
  void OnHierarchyBuilt() override;
  void CompleteCreation() override;
  LPane* FindPaneWithId(FourCharCode id) override;
  LPane* FindPaneWithIdInside(FourCharCode id) override;
  void ResizeBy(SInt32 dw, SInt32 dh, bool redraw) override;
  void OffsetBy(SInt32 dh, SInt32 dv, bool redraw) override;
  void WriteFrame(LStream& stream) override;
  void ReadFrame(LStream& stream) override;
  void UpdateRevealed() override;
  void AdaptToSuperviewResize(SInt32 dw, SInt32 dh, bool redraw) override;
  LPane* FindSubpaneAt(SInt32 h, SInt32 v) override;
  LPane* FindDeepestShownPaneAt(SInt32 h, SInt32 v) override;
  LPane* FindShownSubpaneAt(SInt32 h, SInt32 v) override;
  void HandleMouseDown(SMouseDownRecord& record) override;
  void HandleCursorUpdate(QDPoint portPoint, const SEventRecord& event,
                          RgnHandle cursorRegion) override;
  void HandleMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta) override;
  void ShowPane() override;
  void HidePane() override;
  void ActivatePane() override;
  void DeactivatePane() override;
  void EnablePane() override;
  void DisablePane() override;
  void InvalidateFrame() override;
  void ValidateFrame(bool force = false) override;
  RgnHandle CopyLocalDrawingRegion() override;
  bool PrepareDrawing(LPane* pane) override;
  bool PrepareDrawingIfRevealed(bool force = false) override;
  void DrawClipped(RgnHandle updateRegion, SInt32 ignored, bool draw) override;
  void CountPanels(SInt32& horizontal, SInt32& vertical) override;
  bool ScrollToPanel(const SPanelSpec& panel) override;
  void PrintPanel(const SPanelSpec& panel, RgnHandle region) override;
  void PrintPanelForSuperview(const SPanelSpec& panel, RgnHandle region) override;
  void ConvertPortToLocal(QDPoint& point) override;
  void ConvertLocalToPort(QDPoint& point) override;
  void OnSuperviewShown() override;
  void OnSuperviewHidden() override;
  void OnSuperviewActivated() override;
  void OnSuperviewDeactivated() override;
  void OnSuperviewEnabled() override;
  void OnSuperviewDisabled() override;

  // Virtual operations of views, in slot order.
  virtual void GetImageExtent(SPoint32& size);
  virtual void GetScrollOffset(SPoint32& offset);
  virtual void CalcPortOrigin();
  virtual void GetOriginInPort(QDPoint& origin);
  virtual bool EstablishPort();
  virtual TOpenGLDrawer* GetOpenGLDrawer();
  virtual void ScrollContentBy(SInt32 dh, SInt32 dv, bool redraw);
  virtual bool ScrollContentClampedBy(SInt32 dh, SInt32 dv, bool redraw);
  virtual void ScrollBits(SInt32 dh, SInt32 dv);
  virtual bool AutoScrollToward(QDPoint localPoint);
  virtual void GrowImageBy(SInt32 dw, SInt32 dh, bool redraw);
  virtual void OnSubviewImageChanged(LView* view);
  virtual SInt32 GetSubpaneValue(FourCharCode id);
  virtual void SetSubpaneValue(FourCharCode id, SInt32 value);
  virtual void GetSubpaneText(FourCharCode id, LString& text);
  virtual void SetSubpaneText(FourCharCode id, const LString& text);
  virtual void AttachSubpane(LPane* pane);
  virtual void DetachSubpane(LPane* pane);
  virtual void AdoptSubpaneStates(LPane* pane);
  virtual void StretchSubpane(LPane* pane, bool fullWidth, bool fullHeight);
  virtual void DrawSubpanes();
  virtual void ReconcileScrollPosition(bool redraw);

 protected:
  void InitFromRecord(const SViewRecord& record);
  // Hands the record to the subpane hit at its port point; false when none is hit.
  bool PassMouseDownToSubpane(SMouseDownRecord& record, int button);

  SInt32 fImageWidth = 0;
  SInt32 fImageHeight = 0;
  SInt32 fImageLeft = 0;
  SInt32 fImageTop = 0;
  SInt32 fScrollUnitH = 1;
  SInt32 fScrollUnitV = 1;
  QDPoint fPortOrigin;
  TArray<LPane*> fSubpanes;
  QDRect fRevealedRect;
  RgnHandle fDrawingRegion = nullptr;
  UInt8 fReconcileOverscroll = 0;
};

// The most recently constructed view; a layout record with superview -1 goes inside it.
LView* GetDefaultView();
void SetDefaultView(LView* view);

// Forgets the view that holds the drawing focus when it is the given view, or always for none.
void ResetDrawingFocus(LView* view);
LView* GetDrawingFocusView();

// The framework's window class for views; registered on first use.
inline constexpr const char* kLViewClassName = "LViewClass";
void RegisterLViewClass();
