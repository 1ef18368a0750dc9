// The compiler of the resource file's menus (pop-up and bevel-button menus).
//
//   'MENU'   title "<text>"     once, before the items
//            item "<text>"      in menu order; "-" is a separator line
#include "platform/quicktime/QTMenuRecords.h"
#include "rc/RcCompiler.h"

std::vector<UInt8> CompileMenuSource(const RcSource& source) {
  SMenuRecord menu;
  menu.id = source.id;
  bool titled = false;
  for (const RcLine& line : source.body) {
    RcExpect(source, line, {RcToken::kText});
    const std::string& text = line.tokens[1].text;
    if (text.size() > 255)
      RcFail(source, line.number,
             "the text holds " + std::to_string(text.size()) + " bytes; at most 255 fit");
    if (line.Keyword() == "title") {
      if (titled || !menu.items.empty())
        RcFail(source, line.number, "the title comes once, before the items");
      titled = true;
      menu.title = text;
    } else if (line.Keyword() == "item") {
      if (text.empty()) RcFail(source, line.number, "an item needs a text");
      if (menu.items.size() == 0x7FFF) RcFail(source, line.number, "too many items");
      menu.items.push_back(SMenuItemRecord{text});
    } else {
      RcFail(source, line.number,
             "unknown keyword '" + line.Keyword() + "'; expected 'title' or 'item'");
    }
  }
  return BuildMenuRecord(menu);
}
