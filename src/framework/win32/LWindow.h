// Framework windows: a view that owns a top-level Win32 window (class "LWindowClass" or
// "LDialogClass") and is a commander at the same time. Built from a window record and a 'WIND'
// template; each belongs to one layer (modal, floating or regular) and keeps itself in the
// window list.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/win32/LView.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinMessages.h"

class LDialogBox;
class LStream;
class TCompletionObject;
class TWin32DragDrop;

// Attribute bits.
enum : UInt32 {
  kWindowModal = 0x80000000,
  kWindowFloating = 0x40000000,
  kWindowRegular = 0x20000000,
  kWindowLayers = 0xE0000000,
  kWindowHasCloseBox = 0x10000000,
  kWindowMovableModalResizes = 0x4000000,
  kWindowResizable = 0x2000000,
  kWindowZoomable = 0x1000000,
  kWindowShowsAfterCreation = 0x800000,
  kWindowEnabledAtCreation = 0x400000,
  kWindowTargetsWhenActivated = 0x200000,
  kWindowCreated = 0x100000,
  kWindowHidesWhenInactive = 0x80000,
  kWindowErasesBackground = 0x20000,
};

// The window record of layout streams (24 bytes, big-endian).
struct SWindowRecord {
  SInt16 templateId = 0;
  SInt16 layer = 2;  // 0 modal, 1 floating, other regular
  UInt32 attributes = 0;
  SInt16 minWidth = 0, minHeight = 0;
  SInt16 maxWidth = -1, maxHeight = -1;
  SInt16 standardWidth = -1, standardHeight = -1;
  SInt32 userCon = 0;
};

// The window classes.
inline constexpr const char* kLWindowClassName = "LWindowClass";
inline constexpr const char* kLDialogClassName = "LDialogClass";
// The grow box: a square of this size at the bottom-right of a resizable window's content.
inline constexpr SInt16 kGrowBoxSize = 15;

class LWindow : public LView, public LCommander {
 public:
  explicit LWindow(LStream* stream);
  LWindow(const SWindowRecord& record, LCommander* superCommander);
  // The template with these attributes (a layer bit included), no record; minimum 0 x 0,
  // maximum 16000 x 16000, standard 32767 x 32767.
  LWindow(SInt16 templateId, UInt32 attributes, LCommander* superCommander);
  ~LWindow() override;

  // LPane operations.
  LView* GetOwnerWindow() override { return this; }
  bool IsBusy() override;
  LPane* GetDropTargetPane() override;
  void ShowNativeWindow() override {}
  void HideNativeWindow() override {}
  GrafPtr GetPort() override { return fDrawingPort; }
  GrafPtr GetDrawingPort() override { return fDrawingPort; }
  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  void ResizeBy(SInt32 dw, SInt32 dh, bool redraw) override;
  void ShowPane() override;
  void ActivatePane() override;
  void DeactivatePane() override;
  void EnablePane() override;
  void MarkPortRectDirty(const QDRect& rect, bool erase) override;
  void MarkPortRegionDirty(RgnHandle region, bool erase) override;
  void MarkPortRectClean(const QDRect& rect) override;
  void MarkPortRegionClean(RgnHandle region) override;
  void ApplyDefaultBackground() override;
  void SetWindowColours(const QDColour& foreground, const QDColour& background) override;
  void GetWindowColours(QDColour& foreground, QDColour& background) override;
  void UpdatePort() override;
  void OnDraw() override;
  void GlobalToPort(QDPoint& point) override;
  void PortToGlobal(QDPoint& point) override;
  void OnShown() override;
  void OnHidden() override;
  void OnActivated() override;
  void OnDeactivated() override;
  // LView operations.
  bool EstablishPort() override;
  void StretchSubpane(LPane* pane, bool fullWidth, bool fullHeight) override;

  // Window operations, in slot order.
  virtual void OnWindowResized(SInt16 width, SInt16 height);
  // A close request of the user: refused while the window is busy.
  virtual void RequestClose();
  virtual bool HitTestGrowBox(POINT screenPoint);
  virtual LRESULT CallDefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnNotifyMessage(HWND window, WPARAM wParam, NMHDR* header);
  virtual void OnRestore() {}
  virtual void OnMaximize() {}
  virtual void OnMinimize() {}
  virtual bool IsMinimized();
  virtual void HandlePaint();
  virtual void ReservedHook1(void*) {}
  virtual void ReservedHook2(void*) {}
  virtual void BringToFront();
  virtual void OnAppSuspended();
  virtual void OnAppResumed();
  // A screen point for the outer top-left; (-999, -999) leaves the window where it is.
  virtual void MoveWindowTo(SInt16 h, SInt16 v);
  // The content rectangle in screen coordinates; top -999 with right -1000 changes nothing.
  virtual void SetGlobalBounds(const QDRect& bounds);
  virtual bool CalcStandardBounds(QDRect& bounds);
  virtual bool CalcStandardBoundsIn(const QDRect& screen, QDRect& bounds);
  virtual void ZoomWindow(bool toStandard);
  virtual void CloseAndDelete();
  virtual bool TryClose();
  virtual void DrawGrowBox();

  // Commands: 104 closes, 7011 shows or hides the toolbar.
  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;

  // Content size; -1 keeps a dimension. Clamped to the minimum and maximum sizes.
  void ResizeWindowTo(SInt16 width, SInt16 height);
  void ResizeWindowBy(SInt16 dw, SInt16 dh);
  // The content rectangle in screen coordinates.
  QDRect GetGlobalBounds();
  SInt16 GetToolbarHeight();
  HWND GetDockedChildWindow() const { return fDockedChild; }
  void SetDockedChildWindow(HWND child) { fDockedChild = child; }
  LPane* GetToolbarPane() const { return fToolbar; }
  void SetToolbarPane(LPane* toolbar) { fToolbar = toolbar; }
  LDialogBox* GetChildDialog() const { return fChildDialog; }
  void SetChildDialog(LDialogBox* dialog) { fChildDialog = dialog; }
  void SetPendingCompletion(TCompletionObject* completion) { fPendingCompletion = completion; }
  bool UsesDialogKeyboardNavigation() const { return fDialogNavigation != 0; }
  void SetDialogKeyboardNavigation(bool on) { fDialogNavigation = on; }
  // Kind 0 none, 1 fade, 2 vertical slide, 3 horizontal slide; used only while window
  // animations are on.
  void SetShowAnimation(SInt32 kind, SInt16 milliseconds);
  void GetShowAnimation(SInt32& kind, SInt16& milliseconds) const;
  // Minimum (height, width) and maximum (height, width), as two pairs.
  void GetMinimumSize(SDimension16& minimum, SDimension16& maximum) const;
  void SetMinimumSize(const SDimension16& minimum, const SDimension16& maximum);
  SDimension16 GetStandardSize() const { return fStandardSize; }
  QDRect GetUserBounds() const { return fUserBounds; }
  bool HasAttribute(UInt32 bits) const { return (fAttributes & bits) != 0; }
  UInt32 GetAttributes() const { return fAttributes; }
  void AddAttributes(UInt32 bits) { fAttributes |= bits; }
  void RemoveAttributes(UInt32 bits) { fAttributes &= ~bits; }
  bool IsZoomedToStandard() const { return fZoomed != 0; }
  bool IsModal() const { return HasAttribute(kWindowModal); }
  bool IsFloating() const { return HasAttribute(kWindowFloating); }
  bool IsRegular() const { return HasAttribute(kWindowRegular); }

 protected:
  void ApplyWindowRecord(const SWindowRecord& record);
  // Makes the handle from the template and sizes the view to its client area.
  void CreateHandle(SInt16 templateId);

 private:
  void InitFields();
  // A constructor that fails gives back the drawing port and the native window it made (the
  // destructor does not run for it).
  void ReleaseUnconstructed();
  void FrameExtra(RECT& extra);

  LDialogBox* fChildDialog = nullptr;
  TCompletionObject* fPendingCompletion = nullptr;
  HWND fDockedChild = nullptr;
  LPane* fToolbar = nullptr;
  UInt8 fDialogNavigation = 1;
  SInt32 fAnimationKind = 0;
  SInt16 fAnimationTime = 0;
  TWin32DragDrop* fDropTarget = nullptr;
  GWorldPtr fDrawingPort = nullptr;
  SDimension16 fMinimumSize;  // height, width as the record stores them
  SDimension16 fMaximumSize;
  SDimension16 fStandardSize;
  QDRect fUserBounds;
  UInt32 fAttributes = 0;
  QDColour fTextColour;
  QDColour fBackColour;
  UInt8 fZoomed = 0;
};

// Builds the window of layout 'PPob' `layoutId` under the super-commander, runs both creation
// passes and shows it when it asks to be shown.
LWindow* CreateWindowFromResource(SInt16 layoutId, LCommander* superCommander);

// Registers the two framework window classes (done by the entry point).
void RegisterFrameWindowClasses(HINSTANCE instance);
// The class id of windows in layouts, and the registration of their creator.
inline constexpr FourCharCode kWindowClassId = 'wind';
void RegisterWindowClasses();
