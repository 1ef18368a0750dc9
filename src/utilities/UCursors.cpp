/*
 * Maps cursor kinds either to the standard arrow and sizing cursors or to numbered resource
 * cursors, and sets the chosen cursor.
 */
#include "utilities/UCursors.h"

#include "platform/quicktime/QTCursors.h"
#include "platform/win32/WinInput.h"

namespace {

void SetSystemCursor(LPCSTR name) {
  SetCursor(LoadCursorA(nullptr, name));
}

void SetResourceCursor(SInt16 id) {
  // A missing resource leaves the current cursor; otherwise the handle is dereferenced to reach
  // the cursor record.
  if (CursHandle cursor = GetCursor(id)) SetCursor(*cursor);
}

}  // namespace

SInt16 SetCursorByID(SInt16 kind) {
  // Several kinds share one cursor: 0 and 10 give the arrow, and 15 to 17 give the west-east
  // sizer.
  switch (kind) {
    case kCursorArrow:
    case kCursorArrowToo:
      SetSystemCursor(IDC_ARROW);
      break;
    case kCursorSizeWE:
    case kCursorSizeWE2:
    case kCursorSizeWE3:
      SetSystemCursor(IDC_SIZEWE);
      break;
    case kCursorSizeNS:
      SetSystemCursor(IDC_SIZENS);
      break;
    case kCursorResource312:
      SetResourceCursor(312);
      break;
    case kCursorResource308:
      SetResourceCursor(308);
      break;
    case kCursorResource303:
      SetResourceCursor(303);
      break;
    default:
      break;
  }
  return 0;
}
