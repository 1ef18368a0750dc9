// Tables inside the pane tests' root window, with a recorded mouse for the tracking loops.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "framework/win32/LTableView.h"
#include "framework/win32/panes/PaneFixture.h"

inline bool operator==(const QDRect& a, const QDRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const QDRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const STableCell& c, std::ostream* os) {
  *os << "(" << c.row << ", " << c.col << ")";
}

SViewRecord ViewRecord(SInt32 width, SInt32 height, SInt32 scrollH = 0, SInt32 scrollV = 0,
                       SInt32 unitH = 1, SInt32 unitV = 1);

// Where the mouse is, in local coordinates, and whether its button is down, step by step:
// each reading of the mouse takes the next step; the last one stays.
struct MouseScript {
  struct Step {
    SInt16 h, v;
    bool down;
  };
  std::deque<Step> steps;
  int readings = 0;
  // Answers the next point and sets the scripted button to match.
  QDPoint Next();
};

// A table that logs its hooks and reads the mouse from a script.
class TestTable : public LTableView {
 public:
  TestTable(SInt16 width, SInt16 height, const SViewRecord& view);

  void OnSelectionChanged() override { ++fSelectionChanges; }
  void OnCellClick(const STableCell& cell, const SMouseDownRecord&) override {
    fClicked.push_back(cell);
  }
  void DrawCell(const STableCell& cell, const QDRect& rect) override;
  void GetMouseLocation(QDPoint& point) override;

  int fSelectionChanges = 0;
  std::vector<STableCell> fClicked;
  std::vector<STableCell> fDrawn;
  MouseScript fMouse;
};

// The selected cells in row-major order as "r,c r,c ...".
std::string SelectedCells(const LTableView& table);

// A press at a local point with the given modifier bits.
SMouseDownRecord Press(SInt16 h, SInt16 v, UInt16 modifiers = 0);
