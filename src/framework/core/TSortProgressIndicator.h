// The busy indicator that an array sort steps after each item it places.
#pragma once

class TSortProgressIndicator {
 public:
  virtual ~TSortProgressIndicator() = default;
  virtual void Tick() = 0;
  // The final redraw once the sort has ended.
  virtual void Finish() {}
};

// Set by the data browser while it sorts a column; null when no sort runs.
extern TSortProgressIndicator* gSortProgressIndicator;
