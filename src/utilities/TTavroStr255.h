// A counted string with space trimming and whole-word search.
#pragma once

#include "framework/core/LString.h"

class TTavroStr255 : public LStr255 {
 public:
  using LStr255::LStr255;
  TTavroStr255() = default;
  TTavroStr255(const TTavroStr255& other) = default;
  ~TTavroStr255() override;

  using LStr255::operator=;
  TTavroStr255& operator=(const TTavroStr255& other) {
    LStr255::operator=(other);
    return *this;
  }

  // Removes blanks (32) at the end or at the start.
  void TrimTrailingSpaces();
  void TrimLeadingSpaces();
  // Where this string first occurs in `text`, when that occurrence is a whole word (at the
  // start or after a blank, and at the end or before a blank); 0 otherwise, even when a later
  // occurrence would be one.
  SInt32 FindWord(const LString& text) const;
};
