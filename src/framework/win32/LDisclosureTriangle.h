// A disclosure triangle: a two-state control pane that flips between 0 (closed) and 1 (open)
// when clicked, drawn by its 'idtr' implementation.
#pragma once

#include "framework/win32/LControlPane.h"

inline constexpr FourCharCode kDisclosureTriangleClassId = 'dtri';
inline constexpr FourCharCode kDisclosureTriangleImpId = 'idtr';

class LDisclosureTriangle : public LControlPane {
 public:
  // The control record, then the implementation's kind, text traits id and title.
  explicit LDisclosureTriangle(LStream* stream);

  // Sets the value to 1 - value, which broadcasts it.
  void OnPartClicked(SInt16 part) override;
};
