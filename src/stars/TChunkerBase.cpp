/*
 * Visibility is a test against the stored box; updating leaves the box as SetVisibleBox set it.
 */
#include "stars/TChunkerBase.h"

#include <initializer_list>

void TChunkerBase::UpdateVisibleCells(TScene*, const FRect&, bool) {}

bool TChunkerBase::IsCellVisible(SInt32 column, SInt32 row) const {
  if (row < fBox.top || row >= fBox.bottom) return false;
  // A column is also tried one turn on: with 360 columns and a box from 350 to 370, column 5
  // matches as 365.
  for (SInt32 c : {column, column + fColumns})
    if (c >= fBox.left && c < fBox.right) return true;
  return false;
}
