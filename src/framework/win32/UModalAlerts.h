// The program's standard message dialog: layout 3091 with a message, an information text and
// up to three buttons (OK 900, Cancel 901, Other 'Othe') whose titles come from a string list.
// Button indexes: 32766 keeps the layout's title, 0x7FFF hides the button (OK is never
// hidden), any other index names the list item that titles it.
//
// Tests answer alerts without a person through SetAlertTestHandler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

class LString;
class LWindow;
class TCompletionObject;

inline constexpr SInt16 kAlertLayout = 3091;
inline constexpr SInt16 kKeepButtonTitle = 32766;
inline constexpr SInt16 kHideButton = 0x7FFF;
// Passed as the list id, the layout's texts and buttons stay as they are.
inline constexpr SInt16 kAlertLayoutAsIs = 0x7FFF;

inline constexpr FourCharCode kAlertOK = 'ok  ';
inline constexpr FourCharCode kAlertNot = 'not!';
inline constexpr FourCharCode kAlertOther = 'othr';

// The panes of the layout.
inline constexpr FourCharCode kAlertMessagePane = 'MSG ';
inline constexpr FourCharCode kAlertInfoPane = 'Info';
inline constexpr FourCharCode kAlertOKButton = 900;
inline constexpr FourCharCode kAlertCancelButton = 901;
inline constexpr FourCharCode kAlertOtherButton = 'Othe';

// Answers 'ok  ' (OK), 'not!' (Cancel, the close box, anything else) or 'othr' (Other). In the
// edition that renders without a user ('s') it answers 'ok  ' at once and shows nothing.
FourCharCode ShowAlert(SInt16 listID, const LString& message, const LString& info, SInt16 okIndex,
                       SInt16 cancelIndex, SInt16 otherIndex, LWindow* parent = nullptr);

// An alert without Other and without parent; true for OK.
bool ConfirmAlert(SInt16 listID, const LString& message, const LString& info, SInt16 okIndex,
                  SInt16 cancelIndex);

// An alert that belongs to a window: the window comes to the front, the completion (when
// given) becomes the target and the window's pending completion, and receives the answer as a
// command once the alert is gone.
void ShowAlertAndComplete(SInt16 listID, const LString& message, const LString& info,
                          SInt16 okIndex, SInt16 cancelIndex, SInt16 otherIndex,
                          TCompletionObject* completion, LWindow* window);

// What an alert would show, its placeholders expanded.
struct SAlertRequest {
  SInt16 listID = 0;
  std::string message;
  std::string info;
  SInt16 okIndex = kKeepButtonTitle;
  SInt16 cancelIndex = kKeepButtonTitle;
  SInt16 otherIndex = kKeepButtonTitle;
  LWindow* parent = nullptr;
};

using AlertTestHandler = std::function<FourCharCode(const SAlertRequest&)>;
// While set, each alert is handed to the function, which answers it, instead of being shown.
// Answers the handler it replaces.
AlertTestHandler SetAlertTestHandler(AlertTestHandler handler);

// The messages of the alerts shown or answered so far, oldest first.
std::vector<std::string>& AlertLog();
