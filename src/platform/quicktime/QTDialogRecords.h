// The records of alerts, read and written in one place. All numbers are big-endian.
//   'ALRT'  alert template: bounds (top, left, bottom, right, 16-bit each), the id of its item
//           list (16-bit), the stages word (16-bit).
//   'DITL'  item list: item count minus one (16-bit), then per item a 4-byte placeholder, the
//           item's box (four 16-bit values), its type byte, its data length byte and the data,
//           padded to an even length. Buttons and texts carry their text as data, icons and
//           pictures their 16-bit resource id.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

constexpr ResType kAlertType = 'ALRT';
constexpr ResType kItemListType = 'DITL';

// Item types; kItemDisabled may be added to any of them.
enum : UInt8 {
  kUserItem = 0,
  kButtonItem = 4,
  kCheckBoxItem = 5,
  kRadioButtonItem = 6,
  kStaticTextItem = 8,
  kEditTextItem = 16,
  kIconItem = 32,
  kPictureItem = 64,
  kItemDisabled = 128,
};

struct SAlertTemplate {
  Rect bounds = {0, 0, 0, 0};
  SInt16 itemsID = 0;
  UInt16 stages = 0;
};

struct SDialogItem {
  UInt8 type = kUserItem;
  Rect box = {0, 0, 0, 0};
  std::string text;       // buttons, check boxes, radio buttons, texts
  SInt16 resourceID = 0;  // icons and pictures
};

bool ReadAlertTemplate(const UInt8* bytes, SInt32 size, SAlertTemplate& out);
std::vector<UInt8> BuildAlertTemplate(const SAlertTemplate& alert);

// False for an item list cut off by the end of the bytes; `out` then holds nothing.
bool ReadItemList(const UInt8* bytes, SInt32 size, std::vector<SDialogItem>& out);
// Texts longer than 255 bytes are refused by the caller; here they are cut.
std::vector<UInt8> BuildItemList(const std::vector<SDialogItem>& items);
