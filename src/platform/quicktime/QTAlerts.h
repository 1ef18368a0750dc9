// The media layer's alerts: an 'ALRT' template and its 'DITL' item list from the resource
// chain, shown modally with the toolkit's message box. "^0" to "^3" in the texts are replaced
// by the ParamText parameters. The answer is the item number of the button chosen.
//
// Tests answer alerts without a person through PlatformSetAlertHandler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

typedef SInt16 DialogItemIndex;
typedef Boolean (*ModalFilterUPP)(void* dialog, void* event, DialogItemIndex* item);

// The texts that replace "^0" to "^3" in later alerts; null stands for an empty text.
void ParamText(ConstStr255Param text0, ConstStr255Param text1, ConstStr255Param text2,
               ConstStr255Param text3);

// Shows the alert; item 1 is the default button and item 2, when it is a button, answers
// Escape. -1 when the template or its item list is missing (ResError tells) or malformed, or
// when the list has no button. The filter is not called.
DialogItemIndex Alert(SInt16 alertID, ModalFilterUPP filter);

struct PlatformAlertButton {
  DialogItemIndex item;
  std::string title;
};

// What an alert would show, its texts with the parameters in place.
struct PlatformAlertRequest {
  SInt16 alertID = 0;
  std::vector<std::string> texts;
  std::vector<PlatformAlertButton> buttons;  // in item order
};

using PlatformAlertHandler = std::function<DialogItemIndex(const PlatformAlertRequest&)>;
// Replaces the alert by a function answering an item number; an empty function restores the
// message box.
void PlatformSetAlertHandler(PlatformAlertHandler handler);
