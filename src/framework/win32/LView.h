// Panes and views, as far as the OpenGL drawer uses them: a frame in the coordinates of the window
// that hosts the pane, an enclosing view, and the pane's own native window with the device context
// held for it.
#pragma once

#include "platform/win32/WinTypes.h"
#include "utilities/QDGeometry.h"

struct SDimension16 {
  SInt16 width = 0;
  SInt16 height = 0;
};

class LView;

class LPane {
 public:
  LPane();
  virtual ~LPane();
  LPane(const LPane&) = delete;
  LPane& operator=(const LPane&) = delete;

  LView* GetEnclosingView() const { return fSuperView; }
  void SetSuperView(LView* view) { fSuperView = view; }

  // The frame in port (hosting window) coordinates.
  void SetPortFrame(const QDRect& frame) { fPortFrame = frame; }
  // False when the frame is empty.
  bool CalcPortFrameRect(QDRect& frame) const;
  // A point of the port to screen coordinates.
  void PortToGlobalPoint(QDPoint& point) const;
  SDimension16 GetPaneSize() const;

  HWND GetOwnHWND() const { return fOwnWindow; }
  // The window becomes the pane's own; a device context held for a previous window is released.
  void SetOwnHWND(HWND window);
  // Releases the device context, destroys the window and forgets it.
  void DestroyOwnHWND();
  // The pane's own window, else the enclosing view's.
  HWND GetWindowHandle() const;
  // The device context to draw into (held for the pane's own window).
  HDC GetDrawingContext();

  // Makes the pane's drawing context current; false when it has no window.
  virtual bool PrepareDrawing(bool flag);

 private:
  void ReleaseHeldDC();

  LView* fSuperView = nullptr;
  QDRect fPortFrame;
  HWND fOwnWindow = nullptr;
  HDC fHeldDC = nullptr;
  HWND fHeldDCWindow = nullptr;
};

class LView : public LPane {};

// Forgets the view that holds the drawing focus when it is the given view or when none is given.
void ResetDrawingFocus(LView* view);

// The framework's window class for views; registered on first use.
inline constexpr const char* kLViewClassName = "LViewClass";
void RegisterLViewClass();
