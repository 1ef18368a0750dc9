// A font as options and panes hold it: family name, size in points, kind and style bits.
#pragma once

#include "framework/core/LString.h"

class TFontFace {
 public:
  TFontFace();
  virtual ~TFontFace();

  // Empty name, size 9, the default family, style 0.
  void Reset();
  // The default family; kind 1.
  void SetDefault();
  // The system family; kind 0.
  void SetSystemFont();
  // A non-empty name sets kind 2; an empty one keeps the kind.
  void SetName(const LString& name);
  void GetName(LStr255& name) const { name = fName; }
  const LStr255& GetName() const { return fName; }
  void SetSize(SInt32 size) { fSize = size; }
  SInt32 GetSize() const { return fSize; }
  void SetStyle(SInt32 style) { fStyle = style; }
  SInt32 GetStyle() const { return fStyle; }
  void SetKind(SInt32 kind) { fKind = static_cast<SInt16>(kind); }
  SInt16 GetKind() const { return fKind; }
  void CopyFrom(const TFontFace* other);
  // Sets the facade's text size (size times scale), font name and text face.
  void Apply(double scale) const;
  // The symbol family at the scaled size; the text face is left.
  void ApplySymbol(double scale) const;

 private:
  LStr255 fName;
  SInt32 fSize = 9;
  SInt16 fKind = 1;
  SInt32 fStyle = 0;
};
