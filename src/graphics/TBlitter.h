// Saves the screen pixels under a small area so they can be put back before the area is drawn
// elsewhere, without redrawing the view.
#pragma once

#include "platform/win32/WinTypes.h"
#include "utilities/QDGeometry.h"

class TBlitter {
 public:
  TBlitter() = default;
  virtual ~TBlitter();

  // Width in the low 16 bits, height in the high 16 bits; makes a 32-bit section of that size
  // compatible with the facade's context when both are positive.
  void SetSize(SInt32 size);
  // Copies the area whose top-left is (v, h) in port coordinates.
  void Capture(SInt16 v, SInt16 h);
  void Restore();
  void Release();
  bool IsInvalid() const { return !fBitmap || !fDC; }
  const QDRect& GetSavedRect() const { return fRect; }

 private:
  QDRect fRect;
  SInt16 fWidth = 0;
  SInt16 fHeight = 0;
  HBITMAP fBitmap = nullptr;
  HDC fDC = nullptr;
  void* fOldBitmap = nullptr;
};
