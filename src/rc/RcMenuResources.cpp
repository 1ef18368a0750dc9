// Compilers of the executable's menu bars and accelerator tables.
//
//   'WMNU'   menu "<title>"                  a pop-up; its items follow until 'end'
//            item <command> "<title>" ["<shortcut>"]
//            separator
//            end
//   'WACC'   key "<shortcut>" <command>      shortcuts as menus show them ("Ctrl+Shift+P")
#include <map>

#include "platform/win32/WinMenuRecords.h"
#include "rc/RcCompiler.h"

namespace {

// The entry is passed by reference, so callers read whatever ParseShortcutText stores in it; a
// text it rejects fails the line here.
void CheckShortcut(const RcSource& source, const RcLine& line, const std::string& text,
                   ACCEL& entry) {
  if (!ParseShortcutText(text, entry)) RcFail(source, line.number, "\"" + text + "\" names no key");
}

}  // namespace

// The menus are built as a tree: open is a stack of the item lists still taking lines, with top at
// its bottom. A 'menu' line pushes the new pop-up's child list and an 'end' line pops it, so every
// line appends to the innermost open menu.
std::vector<UInt8> CompileMenuTemplateSource(const RcSource& source) {
  std::vector<MenuTemplateItem> top;
  std::vector<std::vector<MenuTemplateItem>*> open{&top};
  for (const RcLine& line : source.body) {
    const std::string& keyword = line.Keyword();
    std::vector<MenuTemplateItem>& items = *open.back();
    if (keyword == "menu") {
      RcExpect(source, line, {RcToken::kText});
      MenuTemplateItem item;
      item.flags = MF_POPUP;
      item.text = line.tokens[1].text;
      items.push_back(std::move(item));
      // open holds top plus one list for each open menu, so with 16 menus already open its size is
      // 17 and a further 'menu' line fails here; menus nest at most 16 deep.
      if (open.size() > 16) RcFail(source, line.number, "menus nest more than 16 deep");
      // This pointer into the parent's last element stays valid because the parent list gets no
      // new items while this child is open; its lines all go to the child until 'end'.
      open.push_back(&items.back().items);
    } else if (keyword == "item") {
      if (line.tokens.size() == 4)
        RcExpect(source, line, {RcToken::kNumber, RcToken::kText, RcToken::kText});
      else
        RcExpect(source, line, {RcToken::kNumber, RcToken::kText});
      MenuTemplateItem item;
      item.id = SInt32(RcNumber(source, line, 1, -1, 65535));
      item.text = line.tokens[2].text;
      // The shortcut is only checked here and entry is thrown away. The shortcut is appended to
      // the title after a tab, so the 255-byte limit below counts the title, the tab and the
      // shortcut together.
      if (line.tokens.size() == 4) {
        ACCEL entry;
        CheckShortcut(source, line, line.tokens[3].text, entry);
        item.text += "\t" + line.tokens[3].text;
      }
      if (item.text.size() > 255)
        RcFail(source, line.number, "the title holds more than 255 bytes");
      items.push_back(std::move(item));
    } else if (keyword == "separator") {
      RcExpect(source, line, {});
      MenuTemplateItem item;
      item.flags = MF_SEPARATOR;
      item.id = 0;
      items.push_back(std::move(item));
    } else if (keyword == "end") {
      RcExpect(source, line, {});
      // A size of 1 means only top is open, so there is no menu for this 'end' to close.
      if (open.size() == 1) RcFail(source, line.number, "'end' without a menu");
      open.pop_back();
    } else {
      RcFail(source, line.number,
             "unknown keyword '" + keyword + "'; expected 'menu', 'item', 'separator' or 'end'");
    }
  }
  // If a menu is still open, the body holds at least its 'menu' line, so back() exists; the error
  // points at the last line.
  if (open.size() != 1) RcFail(source, source.body.back().number, "a menu lacks its 'end'");
  return BuildMenuTemplate(top);
}

std::vector<UInt8> CompileAcceleratorTableSource(const RcSource& source) {
  std::vector<ACCEL> entries;
  std::map<std::pair<BYTE, WORD>, int> seen;
  for (const RcLine& line : source.body) {
    if (line.Keyword() != "key")
      RcFail(source, line.number, "unknown keyword '" + line.Keyword() + "'; expected 'key'");
    RcExpect(source, line, {RcToken::kText, RcToken::kNumber});
    ACCEL entry;
    CheckShortcut(source, line, line.tokens[1].text, entry);
    entry.cmd = WORD(RcNumber(source, line, 2, 1, 65535));
    // The map is keyed by the parsed flags and key, so two lines whose shortcuts parse to the same
    // pair collide. It stores the first line's number so the message can name that line.
    auto [it, fresh] = seen.emplace(std::make_pair(entry.fVirt, entry.key), line.number);
    if (!fresh)
      RcFail(
          source, line.number,
          "\"" + line.tokens[1].text + "\" is already given on line " + std::to_string(it->second));
    entries.push_back(entry);
  }
  return BuildAcceleratorTable(entries);
}
