// The address of a table cell. Rows and columns count from 1; (0, 0) is the null cell.
#pragma once

#include "platform/quicktime/MacTypes.h"

struct STableCell {
  UInt32 row = 0;
  UInt32 col = 0;

  STableCell() = default;
  STableCell(UInt32 r, UInt32 c) : row(r), col(c) {}

  bool IsNullCell() const { return row == 0 && col == 0; }
  void SetCell(UInt32 r, UInt32 c) {
    row = r;
    col = c;
  }
  bool operator==(const STableCell& other) const = default;
  // Row-major order.
  bool operator>=(const STableCell& other) const {
    return row > other.row || (row == other.row && col >= other.col);
  }
  bool operator<(const STableCell& other) const { return !(*this >= other); }
};
