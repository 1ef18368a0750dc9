/*
 * Writes menu templates and accelerator tables in the big-endian layouts the header describes, and
 * reads them back with bounds-checked reads. It also turns a parsed template into live menu
 * handles and parses shortcut texts such as "Ctrl+Shift+P" into accelerator entries. WriteItems
 * and ReadItems mirror each other field for field and recurse into pop-up items, so a change to
 * one needs the same change in the other. Parsing answers false at the first field that would run
 * past the end.
 */
#include "platform/win32/WinMenuRecords.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

#include "platform/win32/WinKeyboard.h"

namespace {

// ReadItems starts the top level at depth 0 and fails above this limit, so pop-ups may nest 16
// levels below the top.
constexpr int kMaxDepth = 16;

// High byte first: 0x1234 becomes 0x12 then 0x34. Put32 writes its high half first in the same
// way.
void Put16(std::vector<UInt8>& out, UInt16 v) {
  out.push_back(UInt8(v >> 8));
  out.push_back(UInt8(v));
}
void Put32(std::vector<UInt8>& out, UInt32 v) {
  Put16(out, UInt16(v >> 16));
  Put16(out, UInt16(v));
}

// Reads big-endian fields from a byte range. Every Get checks the remaining length first; on
// failure it leaves the value and the position untouched. A negative size is read as empty.
class Reader {
 public:
  Reader(const UInt8* bytes, SInt32 size) : fBytes(bytes), fSize(size < 0 ? 0 : size) {}
  bool Get8(UInt8& v) {
    if (fAt + 1 > fSize) return false;
    v = fBytes[fAt++];
    return true;
  }
  bool Get16(UInt16& v) {
    if (fAt + 2 > fSize) return false;
    v = UInt16((fBytes[fAt] << 8) | fBytes[fAt + 1]);
    fAt += 2;
    return true;
  }
  bool Get32(UInt32& v) {
    UInt16 hi, lo;
    if (!Get16(hi) || !Get16(lo)) return false;
    v = (UInt32(hi) << 16) | lo;
    return true;
  }
  // A one-byte length, then that many bytes, so a text holds at most 255 bytes. A length that runs
  // past the end fails without consuming the text.
  bool GetText(std::string& text) {
    UInt8 n;
    if (!Get8(n) || fAt + n > fSize) return false;
    text.assign(reinterpret_cast<const char*>(fBytes + fAt), n);
    fAt += n;
    return true;
  }

 private:
  const UInt8* fBytes;
  SInt32 fSize;
  SInt32 fAt = 0;
};

void WriteItems(std::vector<UInt8>& out, const std::vector<MenuTemplateItem>& items) {
  // The count and the flags are cut to 16 bits, and the id is stored as its 32-bit pattern, so an
  // id of -1 reads back as -1 through SInt32.
  Put16(out, UInt16(items.size()));
  for (const MenuTemplateItem& item : items) {
    Put16(out, item.flags);
    Put32(out, UInt32(item.id));
    const size_t n = std::min<size_t>(item.text.size(), 255);
    out.push_back(UInt8(n));
    out.insert(out.end(), item.text.begin(), item.text.begin() + n);
    // Sub-items follow their pop-up item directly, and only for pop-up items, which is where
    // ReadItems looks for them.
    if (item.flags & MF_POPUP) WriteItems(out, item.items);
  }
}

bool ReadItems(Reader& in, std::vector<MenuTemplateItem>& items, int depth) {
  if (depth > kMaxDepth) return false;
  UInt16 count;
  if (!in.Get16(count)) return false;
  // The vector is cleared only after the count is read. On a later failure it keeps the items read
  // so far.
  items.clear();
  for (UInt16 i = 0; i < count; ++i) {
    MenuTemplateItem item;
    UInt32 id;
    if (!in.Get16(item.flags) || !in.Get32(id) || !in.GetText(item.text)) return false;
    item.id = SInt32(id);
    if ((item.flags & MF_POPUP) && !ReadItems(in, item.items, depth + 1)) return false;
    items.push_back(std::move(item));
  }
  return true;
}

bool AddItems(HMENU menu, const std::vector<MenuTemplateItem>& items) {
  for (const MenuTemplateItem& item : items) {
    // Only these state bits pass to the live menu; no other flags bits are carried.
    const UINT state = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (item.flags & MF_POPUP) {
      const HMENU sub = CreatePopupMenu();
      if (!AddItems(sub, item.items) ||
          !AppendMenuA(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(sub),
                       item.text.c_str())) {
        // Destroying the sub-menu also takes the pop-ups already added inside it. Items already
        // appended to `menu` stay, and MenuFromTemplate then destroys the whole bar.
        DestroyMenu(sub);
        return false;
      }
      // The pop-up item keeps the template's id.
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID;
      info.wID = UINT(item.id);
      // AppendMenuA gives a pop-up item the id 0xFFFFFFFF. The template's id is therefore set
      // afterwards on the last item, which is the one just appended.
      SetMenuItemInfoA(menu, UINT(GetMenuItemCount(menu) - 1), TRUE, &info);
    } else if (item.flags & MF_SEPARATOR) {
      // A separator takes neither the state nor the id of the template.
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(menu, MF_STRING | state, UINT_PTR(UINT(item.id)), item.text.c_str());
    }
  }
  return true;
}

struct NamedKey {
  const char* name;
  int vk;
};
// Names are matched without regard to case, and several names map to the same key.
constexpr NamedKey kNamedKeys[] = {
    {"Esc", VK_ESCAPE},   {"Escape", VK_ESCAPE},  {"Del", VK_DELETE}, {"Delete", VK_DELETE},
    {"Ins", VK_INSERT},   {"Insert", VK_INSERT},  {"Home", VK_HOME},  {"End", VK_END},
    {"PgUp", VK_PRIOR},   {"PgDn", VK_NEXT},      {"Tab", VK_TAB},    {"Space", VK_SPACE},
    {"Enter", VK_RETURN}, {"Backspace", VK_BACK}, {"Left", VK_LEFT},  {"Right", VK_RIGHT},
    {"Up", VK_UP},        {"Down", VK_DOWN},
};

}  // namespace

std::vector<UInt8> BuildMenuTemplate(const std::vector<MenuTemplateItem>& items) {
  std::vector<UInt8> out;
  WriteItems(out, items);
  return out;
}

bool ParseMenuTemplate(const UInt8* bytes, SInt32 size, std::vector<MenuTemplateItem>& items) {
  Reader in(bytes, size);
  return ReadItems(in, items, 0);
}

HMENU MenuFromTemplate(const std::vector<MenuTemplateItem>& items) {
  const HMENU bar = CreateMenu();
  if (!AddItems(bar, items)) {
    DestroyMenu(bar);
    return nullptr;
  }
  return bar;
}

std::vector<UInt8> BuildAcceleratorTable(const std::vector<ACCEL>& entries) {
  std::vector<UInt8> out;
  Put16(out, UInt16(entries.size()));
  for (const ACCEL& a : entries) {
    out.push_back(a.fVirt);
    Put16(out, a.key);
    Put16(out, a.cmd);
  }
  return out;
}

bool ParseAcceleratorTable(const UInt8* bytes, SInt32 size, std::vector<ACCEL>& entries) {
  Reader in(bytes, size);
  UInt16 count;
  if (!in.Get16(count)) return false;
  entries.clear();
  for (UInt16 i = 0; i < count; ++i) {
    ACCEL a{};
    if (!in.Get8(a.fVirt) || !in.Get16(a.key) || !in.Get16(a.cmd)) return false;
    entries.push_back(a);
  }
  return true;
}

// Each part that ends in '+' must be a modifier, and the last part is the key. For "Ctrl+Shift+P"
// the loop adds FCONTROL and FSHIFT, then "P" gives the key 'P'. A '+' that is the last character
// does not split, so "Ctrl++" leaves the key "+", which names no key and fails.
bool ParseShortcutText(const std::string& text, ACCEL& entry) {
  entry = ACCEL{FVIRTKEY, 0, 0};
  size_t at = 0;
  while (true) {
    const size_t plus = text.find('+', at);
    if (plus == std::string::npos || plus + 1 >= text.size()) break;
    const std::string part = text.substr(at, plus - at);
    if (strcasecmp(part.c_str(), "Ctrl") == 0)
      entry.fVirt |= FCONTROL;
    else if (strcasecmp(part.c_str(), "Shift") == 0)
      entry.fVirt |= FSHIFT;
    else if (strcasecmp(part.c_str(), "Alt") == 0)
      entry.fVirt |= FALT;
    else
      return false;
    at = plus + 1;
  }
  const std::string key = text.substr(at);
  // A letter or digit is its own virtual key in upper case, since Windows virtual-key codes for
  // A-Z and 0-9 equal the upper-case ASCII codes. "Ctrl+s" gives the key 'S', and a lone "F" lands
  // here as a letter.
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
    entry.key = WORD(std::toupper(static_cast<unsigned char>(key[0])));
    return true;
  }
  if (key.size() >= 2 && (key[0] == 'F' || key[0] == 'f')) {
    const std::string digits = key.substr(1);
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(UInt8(c)); })) {
      // "F7" gives n = 7 and the key VK_F1 + 6; "F0" and "F25" fail.
      const int n = std::stoi(digits);
      if (n < 1 || n > 24) return false;
      entry.key = WORD(VK_F1 + n - 1);
      return true;
    }
  }
  for (const NamedKey& k : kNamedKeys)
    if (strcasecmp(k.name, key.c_str()) == 0) {
      entry.key = WORD(k.vk);
      return true;
    }
  return false;
}

std::string ShortcutTextOfItem(const std::string& itemText) {
  const size_t tab = itemText.find('\t');
  // Everything after the first tab: "Open\tCtrl+O" gives "Ctrl+O".
  return tab == std::string::npos ? std::string() : itemText.substr(tab + 1);
}
