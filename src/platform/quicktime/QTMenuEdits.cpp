/*
 * Edits menu handles by parsing the whole record with ReadMenuRecord, changing the parsed items
 * and writing a freshly built record back with BuildMenuRecord. A handle that does not parse is
 * left unchanged.
 */
#include "platform/quicktime/QTMenuEdits.h"

#include <cstring>

#include "platform/quicktime/QTMemory.h"

namespace {

bool Read(MenuHandle menu, SMenuRecord& record) {
  return menu && *menu &&
         ReadMenuRecord(reinterpret_cast<const UInt8*>(*menu), GetHandleSize(menu), record);
}

// If the resize fails, for example when growing a locked handle, MemError is set and the old bytes
// stay.
void Write(MenuHandle menu, const SMenuRecord& record) {
  const std::vector<UInt8> bytes = BuildMenuRecord(record);
  SetHandleSize(menu, SInt32(bytes.size()));
  if (MemError() == noErr) std::memcpy(*menu, bytes.data(), bytes.size());
}

}  // namespace

void AppendMenu(MenuHandle menu, ConstStr255Param data) {
  SMenuRecord record;
  if (!data || !Read(menu, record)) return;
  const std::string text(reinterpret_cast<const char*>(data + 1), data[0]);
  SMenuItemRecord item;
  bool disabled = false;
  // Item n's enable bit is bit n, since bit 0 belongs to the menu. From item 32 on there is no
  // bit, so a disable mark is dropped.
  auto finish = [&] {
    const size_t index = record.items.size() + 1;
    if (disabled && index < 32) record.enableFlags &= ~(UInt32(1) << index);
    record.items.push_back(item);
    item = SMenuItemRecord();
    disabled = false;
  };
  // For "Open;(Close/W" this gives "Open" enabled and "Close" disabled with key 'W'. A marker
  // character at the very end has nothing to take and is dropped.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool hasNext = i + 1 < text.size();
    switch (c) {
      case ';':
      case '\r':
        finish();
        break;
      case '(':
        disabled = true;
        break;
      case '^':
        if (hasNext) item.icon = UInt8(text[++i]);
        break;
      case '!':
        if (hasNext) item.mark = UInt8(text[++i]);
        break;
      case '<':
        if (hasNext) item.style = UInt8(text[++i]);
        break;
      case '/':
        if (hasNext) item.key = UInt8(text[++i]);
        break;
      default:
        item.text += c;
    }
  }
  // This also closes the last item, so a trailing ';' adds an empty item, which BuildMenuRecord
  // stores as a single space.
  finish();
  Write(menu, record);
}

void SetMenuItemText(MenuHandle menu, SInt16 index, ConstStr255Param text) {
  SMenuRecord record;
  if (!text || !Read(menu, record) || index < 1 || size_t(index) > record.items.size()) return;
  record.items[size_t(index) - 1].text.assign(reinterpret_cast<const char*>(text + 1), text[0]);
  Write(menu, record);
}

bool IsMenuItemEnabled(MenuHandle menu, SInt16 index) {
  SMenuRecord record;
  if (!Read(menu, record) || index < 1 || size_t(index) > record.items.size()) return false;
  // Item 3 tests mask 0x8 (1 << 3). An index of 32 or more tests bit 0 again, the menu's own flag.
  const UInt32 bit = index < 32 ? UInt32(1) << index : 1;
  return (record.enableFlags & 1) && (record.enableFlags & bit);
}
