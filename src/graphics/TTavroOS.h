// The operating-system facade of the framework and the drawing layer: the mouse, memory,
// pixel-map geometry and quitting, and the small toolbox helpers they share.
#pragma once

#include <cstddef>

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "utilities/QDGeometry.h"
#include "utilities/VGeometry.h"

class LPane;

class TTavroOS {
 public:
  TTavroOS() = default;
  virtual ~TTavroOS();
  // The mouse in the pane's local coordinates; button code 9 while the primary button is down,
  // 2 otherwise. Answers 0.
  virtual SInt16 GetMouse(LPane* pane, QDPoint& point, SInt16& button) = 0;
  virtual bool IsMouseButtonDown() = 0;
  // The pixel map's row bytes without its two flag bits.
  virtual SInt32 GetRowBytes(PixMapHandle pixels) = 0;
  // Run state 2 and no menu refresh: the main loop ends after the current pass.
  virtual void QuitApplication() = 0;
  virtual void DoNothingWith(SInt32, SInt32) = 0;
  virtual void DoNothing() = 0;
  virtual bool HasAlphaBlend();

  // A new block from the run-time heap (1 byte for a size of 0), null when no memory is left;
  // release it with std::free. Any thread.
  static void* Allocate(SInt32 size);
  bool IsBusy() const { return fBusy; }

 protected:
  bool fBusy = false;
};

class TWindowsOS : public TTavroOS {
 public:
  SInt16 GetMouse(LPane* pane, QDPoint& point, SInt16& button) override;
  bool IsMouseButtonDown() override;
  SInt32 GetRowBytes(PixMapHandle pixels) override;
  void QuitApplication() override;
  void DoNothingWith(SInt32, SInt32) override {}
  void DoNothing() override {}
  bool HasAlphaBlend() override;

 private:
  SInt32 fUnused = 0;
  void* fAlphaBlend = nullptr;
  bool fLookedUp = false;
};

extern TWindowsOS gOS;

// The modifier word: 0x0100 Alt, 0x0200 Shift, 0x0800 and 0x1000 Control.
UInt16 CurrentModifiers();
void OffsetQDRect(QDRect& rect, SInt16 dh, SInt16 dv);
// Negative values grow the rectangle.
void InsetQDRect(QDRect& rect, SInt16 dh, SInt16 dv);
// Left and top edges inside, right and bottom outside.
bool PointInQDRect(const QDPoint& point, const QDRect& rect);
bool PointInVRect(SInt32 h, SInt32 v, const VRect& rect);
void GetPortRect(GrafPtr port, QDRect& rect);
// Bits per pixel of the screen.
SInt16 GetDisplayBitsPerPixel();
