// The colour of the 2-D drawing layer, of saved options and of the Win32 controls: three unsigned
// 16-bit channels (0 none, 65535 full) in the layout of a QuickDraw colour record, so it is handed
// to the platform unchanged.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

struct QDColour {
  UInt16 red = 0;
  UInt16 green = 0;
  UInt16 blue = 0;

  void Set(UInt16 r, UInt16 g, UInt16 b) {
    red = r;
    green = g;
    blue = b;
  }
  void Copy(const QDColour& other) { *this = other; }
  void CopyConstruct(const QDColour& other) { *this = other; }
  // Identity: lets a colour constant be passed where a reference is expected.
  QDColour& Get() { return *this; }
  const QDColour& GetConst() const { return *this; }

  bool operator==(const QDColour& o) const {
    return red == o.red && green == o.green && blue == o.blue;
  }
  bool operator!=(const QDColour& o) const { return !(*this == o); }

  // Each channel becomes 65535 - channel.
  void Invert();
  // Each channel times the factor, clamped to 0..65535 (a NaN product gives the midpoint), then
  // truncated toward zero.
  void Scale(double factor);
  // From a Win32 colour word 0x00BBGGRR: each 8-bit value times 256 (the low byte stays 0).
  void FromCOLORREF(COLORREF word);
  // To a Win32 colour word, rounding each channel to the nearest step of 256, with the
  // palette-relative flag 0x02000000 set.
  COLORREF ToCOLORREF() const;

  // The drawn controls' shades (UControlColours.cpp): halfway to white, and half as bright.
  static QDColour Lighten(const QDColour& colour);
  static QDColour Darken(const QDColour& colour);
  static bool Equals(const QDColour& a, const QDColour& b);
  static bool Differs(const QDColour& a, const QDColour& b);
};

extern const QDColour kWhiteQDColour;
