// Modal alerts. Until the dialog layer exists an alert is not shown: it is written to the
// error output and kept in a log that tests read, and the answer is 'ok  '.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

class LString;

// Answers 'ok  ', 'not!' or 'othr'.
FourCharCode ShowAlert(SInt16 listID, const LString& message, const LString& info, SInt16 okIndex,
                       SInt16 cancelIndex, SInt16 otherIndex, HWND parent);

// The messages of the alerts shown so far, oldest first.
std::vector<std::string>& AlertLog();
