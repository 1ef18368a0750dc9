/*
 * Each new NCursor becomes gCursorManager, and destroying it clears that pointer.
 */
#include "application/NCursor.h"

NCursor* gCursorManager = nullptr;

NCursor::NCursor() {
  gCursorManager = this;
}

NCursor::~NCursor() {
  if (gCursorManager == this) gCursorManager = nullptr;
}
