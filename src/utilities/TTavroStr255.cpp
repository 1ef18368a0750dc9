/*
 * Wraps the shared trimming helpers and adds a whole-word search built on FindInString.
 */
#include "utilities/TTavroStr255.h"

#include "utilities/UTextUtilities.h"

TTavroStr255::~TTavroStr255() = default;

void TTavroStr255::TrimTrailingSpaces() {
  ::TrimTrailingSpaces(*this);
}

void TTavroStr255::TrimLeadingSpaces() {
  ::TrimLeadingSpaces(*this);
}

SInt32 TTavroStr255::FindWord(const LString& text) const {
  const SInt32 at = FindInString(text, 1);
  if (at == 0) return 0;
  // Example: "cat" in "the cat sat" gives at 5 and end 8; characters 4 and 8 are blanks, so the
  // result is 5.
  const SInt32 end = at + GetLength();  // the position just after the occurrence
  const bool startsWord = at == 1 || *text.CharAt(UInt16(at - 1)) == ' ';
  // end beyond the length means the occurrence closes the text; this check comes first so CharAt
  // is not read past the end.
  const bool endsWord = end > text.GetLength() || *text.CharAt(UInt16(end)) == ' ';
  return startsWord && endsWord ? at : 0;
}
