/*
 * Reads and writes 'MENU' records in their big-endian layout, and answers menu queries by parsing
 * the handle on each call. Reader walks a byte buffer; its Byte, Word and Long do no bounds
 * checks, so each read must be preceded by a Has call. GetMenu copies a resource only after it
 * parses, giving later calls a well-formed handle independent of the resource.
 */
#include "platform/quicktime/QTMenuRecords.h"

#include <algorithm>
#include <cstring>

#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"

namespace {

class Reader {
 public:
  // A negative size is treated as empty, so every Has call fails.
  Reader(const UInt8* bytes, SInt32 size) : fBytes(bytes), fSize(size > 0 ? size : 0) {}
  bool Has(SInt32 n) const { return fAt + n <= fSize; }
  UInt8 Byte() { return fBytes[fAt++]; }
  // Bytes 0x12 0x34 give 0x1234.
  UInt16 Word() {
    const UInt16 v = UInt16(fBytes[fAt] << 8 | fBytes[fAt + 1]);
    fAt += 2;
    return v;
  }
  UInt32 Long() {
    // The high word is read in its own statement so the two reads happen in order.
    const UInt32 hi = Word();
    return hi << 16 | Word();
  }
  bool Text(std::string& out) {
    if (!Has(1)) return false;
    const UInt8 n = Byte();
    if (!Has(n)) return false;
    out.assign(reinterpret_cast<const char*>(fBytes + fAt), n);
    fAt += n;
    return true;
  }

 private:
  const UInt8* fBytes;
  SInt32 fSize;
  SInt32 fAt = 0;
};

void PutWord(std::vector<UInt8>& out, UInt16 v) {
  out.push_back(UInt8(v >> 8));
  out.push_back(UInt8(v));
}

void PutText(std::vector<UInt8>& out, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), 255);
  out.push_back(UInt8(n));
  out.insert(out.end(), text.begin(), text.begin() + n);
}

bool ReadHandle(MenuHandle menu, SMenuRecord& out) {
  if (!menu || !*menu) return false;
  return ReadMenuRecord(reinterpret_cast<const UInt8*>(*menu), GetHandleSize(menu), out);
}

}  // namespace

bool ReadMenuRecord(const UInt8* bytes, SInt32 size, SMenuRecord& out) {
  out = SMenuRecord();
  Reader r(bytes, size);
  // 14 bytes cover the five words and the enable flags that come before the title.
  if (!bytes || !r.Has(14)) return false;
  SMenuRecord menu;
  menu.id = SInt16(r.Word());
  r.Word();  // width
  r.Word();  // height
  r.Word();  // definition
  r.Word();  // filler
  menu.enableFlags = r.Long();
  if (!r.Text(menu.title)) return false;
  for (;;) {
    if (!r.Has(1)) return false;
    SMenuItemRecord item;
    if (!r.Text(item.text)) return false;
    // A zero length byte ends the items, so an item with empty text cannot be stored;
    // BuildMenuRecord writes such an item as a space.
    if (item.text.empty()) break;  // the end mark
    if (!r.Has(4)) return false;
    item.icon = r.Byte();
    item.key = r.Byte();
    item.mark = r.Byte();
    item.style = r.Byte();
    menu.items.push_back(item);
  }
  // out is set only after the whole record parses; on every earlier return it holds an empty
  // record.
  out = std::move(menu);
  return true;
}

std::vector<UInt8> BuildMenuRecord(const SMenuRecord& menu) {
  std::vector<UInt8> out;
  PutWord(out, UInt16(menu.id));
  for (int i = 0; i < 4; ++i) PutWord(out, 0);
  // Writes the high word first, matching the reader's big-endian Long.
  PutWord(out, UInt16(menu.enableFlags >> 16));
  PutWord(out, UInt16(menu.enableFlags));
  PutText(out, menu.title);
  for (const SMenuItemRecord& item : menu.items) {
    PutText(out, item.text.empty() ? std::string(" ") : item.text);
    out.insert(out.end(), {item.icon, item.key, item.mark, item.style});
  }
  // The end mark: a zero length byte.
  out.push_back(0);
  return out;
}

MenuHandle GetMenu(SInt16 id) {
  Handle resource = GetResource(kMenuType, id);
  if (!resource) return nullptr;
  SMenuRecord check;
  const bool ok = ReadHandle(resource, check);
  Handle copy = nullptr;
  // The copy holds the raw bytes. If PtrToHand fails, copy stays null and so does the result. The
  // resource is released either way.
  if (ok) PtrToHand(*resource, &copy, GetHandleSize(resource));
  ReleaseResource(resource);
  return copy;
}

void DisposeMenu(MenuHandle menu) {
  if (menu) DisposeHandle(menu);
}

SInt16 CountMenuItems(MenuHandle menu) {
  SMenuRecord record;
  if (!ReadHandle(menu, record)) return 0;
  // Clamped to the largest SInt16.
  return SInt16(std::min<size_t>(record.items.size(), 0x7FFF));
}

void GetMenuItemText(MenuHandle menu, SInt16 index, Str255 text) {
  text[0] = 0;
  SMenuRecord record;
  if (!ReadHandle(menu, record) || index < 1 || size_t(index) > record.items.size()) return;
  const std::string& t = record.items[index - 1].text;
  // Parsed texts come with a one-byte length, so they fit the 255 bytes of a Str255.
  text[0] = UInt8(t.size());
  memcpy(text + 1, t.data(), t.size());
}
