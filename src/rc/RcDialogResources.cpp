// Compilers of the alert resources.
//
//   'ALRT'   bounds <top> <left> <bottom> <right>
//            items <item list id>
//            stages <number>                 optional; 0 when left out
//   'DITL'   one line per item, in item order (the first line is item 1):
//            button|checkbox|radio|text|edit <top> <left> <bottom> <right> "<text>" [disabled]
//            icon|picture <top> <left> <bottom> <right> <resource id> [disabled]
//            user <top> <left> <bottom> <right> [disabled]
#include "platform/quicktime/QTDialogRecords.h"
#include "rc/RcCompiler.h"

namespace {

// Reads tokens 1 to 4 as top, left, bottom and right, each a signed 16-bit value. No order between
// them is checked.
Rect ReadBox(const RcSource& source, const RcLine& line) {
  Rect r;
  r.top = SInt16(RcNumber(source, line, 1, -32768, 32767));
  r.left = SInt16(RcNumber(source, line, 2, -32768, 32767));
  r.bottom = SInt16(RcNumber(source, line, 3, -32768, 32767));
  r.right = SInt16(RcNumber(source, line, 4, -32768, 32767));
  return r;
}

// A 'DITL' item keyword, the item type it writes, and the kind of its value token after the box.
struct ItemKind {
  const char* word;
  UInt8 type;
  RcToken::Kind value;  // kWord: no value
};

const ItemKind kItemKinds[] = {
    {"button", kButtonItem, RcToken::kText},     {"checkbox", kCheckBoxItem, RcToken::kText},
    {"radio", kRadioButtonItem, RcToken::kText}, {"text", kStaticTextItem, RcToken::kText},
    {"edit", kEditTextItem, RcToken::kText},     {"icon", kIconItem, RcToken::kNumber},
    {"picture", kPictureItem, RcToken::kNumber}, {"user", kUserItem, RcToken::kWord},
};

}  // namespace

// 'bounds' and 'items' are required. Any keyword may repeat, and the last line of that keyword
// wins.
std::vector<UInt8> CompileAlertSource(const RcSource& source) {
  SAlertTemplate alert;
  bool bounds = false, items = false;
  for (const RcLine& line : source.body) {
    if (line.Keyword() == "bounds") {
      RcExpect(source, line,
               {RcToken::kNumber, RcToken::kNumber, RcToken::kNumber, RcToken::kNumber});
      alert.bounds = ReadBox(source, line);
      bounds = true;
    } else if (line.Keyword() == "items") {
      RcExpect(source, line, {RcToken::kNumber});
      alert.itemsID = SInt16(RcNumber(source, line, 1, -32768, 32767));
      items = true;
    } else if (line.Keyword() == "stages") {
      RcExpect(source, line, {RcToken::kNumber});
      alert.stages = UInt16(RcNumber(source, line, 1, 0, 0xFFFF));
    } else {
      RcFail(source, line.number,
             "unknown keyword '" + line.Keyword() + "'; expected 'bounds', 'items' or 'stages'");
    }
  }
  // The check comes after the loop, so the keywords may appear in any order.
  if (!bounds || !items) RcFail(source, 1, "an 'ALRT' resource needs 'bounds' and 'items'");
  return BuildAlertTemplate(alert);
}

std::vector<UInt8> CompileItemListSource(const RcSource& source) {
  std::vector<SDialogItem> items;
  for (const RcLine& line : source.body) {
    const ItemKind* kind = nullptr;
    // Each word appears once in kItemKinds, so at most one kind matches.
    for (const ItemKind& k : kItemKinds)
      if (line.Keyword() == k.word) kind = &k;
    if (!kind) RcFail(source, line.number, "unknown item kind '" + line.Keyword() + "'");
    // A copy of the line, so a trailing 'disabled' can be dropped before RcExpect checks the
    // remaining tokens.
    RcLine values = line;
    bool disabled = false;
    // Only a final word token after the keyword is read as the flag. Any word other than
    // 'disabled' in that place fails.
    if (values.tokens.size() > 1 && values.tokens.back().kind == RcToken::kWord) {
      if (values.tokens.back().text != "disabled")
        RcFail(source, line.number, "unknown word '" + values.tokens.back().text + "'");
      disabled = true;
      values.tokens.pop_back();
    }
    // Every kind expects four box numbers. Text kinds add a text token, and icon and picture add a
    // resource id, so 'user' takes only the box.
    std::vector<RcToken::Kind> kinds(4, RcToken::kNumber);
    if (kind->value != RcToken::kWord) kinds.push_back(kind->value);
    RcExpect(source, values, kinds);
    SDialogItem item;
    // The disabled flag is merged into the type byte with a bitwise OR.
    item.type = UInt8(kind->type | (disabled ? kItemDisabled : 0));
    item.box = ReadBox(source, values);
    if (kind->value == RcToken::kText) {
      item.text = values.tokens[5].text;
      // Text longer than 255 bytes is refused. The source line's number is used, as the copy
      // carries the same number.
      if (item.text.size() > 255)
        RcFail(source, line.number,
               "the text holds " + std::to_string(item.text.size()) + " bytes; at most 255 fit");
    } else if (kind->value == RcToken::kNumber) {
      item.resourceID = SInt16(RcNumber(source, values, 5, -32768, 32767));
    }
    items.push_back(item);
  }
  // The item order is the line order, so the first line becomes item 1.
  if (items.empty()) RcFail(source, 1, "a 'DITL' resource needs at least one item");
  return BuildItemList(items);
}
