/*
 * Reads and writes alert templates and dialog item lists as big-endian byte records. Both readers
 * walk the bytes with Reader and call Has before each group of reads. The builders append the
 * fields through Put16 and PutRect in the same order the readers expect.
 */
#include "platform/quicktime/QTDialogRecords.h"

namespace {

class Reader {
 public:
  // A null byte pointer is treated as zero bytes, so every Has check fails instead of reading
  // through null.
  Reader(const UInt8* bytes, SInt32 size) : fBytes(bytes), fSize(bytes ? size : 0) {}
  // Read16, Read8, ReadText and Skip advance without any checks, so a Has call must cover them
  // first.
  bool Has(SInt32 count) const { return count >= 0 && fSize - fAt >= count; }
  SInt16 Read16() {
    const SInt16 v = SInt16((fBytes[fAt] << 8) | fBytes[fAt + 1]);
    fAt += 2;
    return v;
  }
  UInt8 Read8() { return fBytes[fAt++]; }
  std::string ReadText(SInt32 count) {
    std::string s(reinterpret_cast<const char*>(fBytes + fAt), size_t(count));
    fAt += count;
    return s;
  }
  void Skip(SInt32 count) { fAt += count; }
  bool ReadRect(Rect& r) {
    if (!Has(8)) return false;
    r.top = Read16();
    r.left = Read16();
    r.bottom = Read16();
    r.right = Read16();
    return true;
  }

 private:
  const UInt8* fBytes;
  SInt32 fSize;
  SInt32 fAt = 0;
};

void Put16(std::vector<UInt8>& out, SInt32 v) {
  out.push_back(UInt8(v >> 8));
  out.push_back(UInt8(v));
}

void PutRect(std::vector<UInt8>& out, const Rect& r) {
  Put16(out, r.top);
  Put16(out, r.left);
  Put16(out, r.bottom);
  Put16(out, r.right);
}

bool CarriesID(UInt8 type) {
  const UInt8 kind = type & ~kItemDisabled;
  return kind == kIconItem || kind == kPictureItem;
}

}  // namespace

bool ReadAlertTemplate(const UInt8* bytes, SInt32 size, SAlertTemplate& out) {
  Reader r(bytes, size);
  // Twelve bytes cover the rectangle (8), the item list id (2) and the stages word (2), so the
  // reads that follow need no checks of their own.
  if (!r.Has(12)) return false;
  r.ReadRect(out.bounds);
  out.itemsID = r.Read16();
  out.stages = UInt16(r.Read16());
  return true;
}

std::vector<UInt8> BuildAlertTemplate(const SAlertTemplate& alert) {
  std::vector<UInt8> out;
  PutRect(out, alert.bounds);
  Put16(out, alert.itemsID);
  Put16(out, alert.stages);
  return out;
}

bool ReadItemList(const UInt8* bytes, SInt32 size, std::vector<SDialogItem>& out) {
  out.clear();
  Reader r(bytes, size);
  if (!r.Has(2)) return false;
  // The count word holds the number of items minus one: 0 means one item, and a stored -1 reads as
  // zero items.
  const SInt32 count = SInt32(r.Read16()) + 1;
  std::vector<SDialogItem> items;
  for (SInt32 i = 0; i < count; ++i) {
    SDialogItem item;
    if (!r.Has(4)) return false;
    r.Skip(4);
    if (!r.ReadRect(item.box) || !r.Has(2)) return false;
    item.type = r.Read8();
    const SInt32 length = r.Read8();
    if (!r.Has(length + (length & 1))) return false;
    // An icon or picture whose data is shorter than two bytes takes the text branch and keeps its
    // bytes as text.
    if (CarriesID(item.type) && length >= 2) {
      item.resourceID = r.Read16();
      r.Skip(length - 2);
    } else {
      item.text = r.ReadText(length);
    }
    // An odd length such as 5 is followed by one pad byte; the Has check above already counted it.
    r.Skip(length & 1);
    items.push_back(item);
  }
  out = std::move(items);
  return true;
}

std::vector<UInt8> BuildItemList(const std::vector<SDialogItem>& items) {
  std::vector<UInt8> out;
  // An empty list writes -1, which ReadItemList reads back as zero items.
  Put16(out, SInt32(items.size()) - 1);
  for (const SDialogItem& item : items) {
    for (int i = 0; i < 4; ++i) out.push_back(0);
    PutRect(out, item.box);
    out.push_back(item.type);
    if (CarriesID(item.type)) {
      out.push_back(2);
      Put16(out, item.resourceID);
    } else {
      const size_t length = item.text.size() > 255 ? 255 : item.text.size();
      out.push_back(UInt8(length));
      out.insert(out.end(), item.text.begin(), item.text.begin() + long(length));
      if (length & 1) out.push_back(0);
    }
  }
  return out;
}
