// The cursor manager that tracks what the cursor hovers over.
#pragma once

class NCursor {
 public:
  NCursor();
  ~NCursor();
};
extern NCursor* gCursorManager;
