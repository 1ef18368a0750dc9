/*
 * Reads and writes the big-endian resource file layout described in the header. Parse checks every
 * offset and length against the area it points into before reading through it. It then collects
 * one Entry per reference, sorts the entries by type and id, and rejects a repeated pair. Finally
 * it keeps the image, so that entry offsets index straight into it, and Find relies on the sort
 * for a binary search. The writer only collects items; Build lays out the data and the map in one
 * pass, and answers an empty image when any count or offset will not fit its field.
 */
#include "platform/quicktime/QTResourceFile.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr UInt32 kHeaderSize = 16;
constexpr UInt32 kReservedSize = 256;  // header plus the system and application areas
constexpr UInt32 kMapFixedSize = 28;   // header copy, next map, file ref, attributes, 2 offsets
constexpr UInt32 kTypeEntrySize = 8;
constexpr UInt32 kRefEntrySize = 12;
// The largest value the 3-byte data offset field of a reference entry can hold.
constexpr UInt32 kMaxDataOffset = 0xFFFFFF;

UInt32 Get16(const UInt8* p) {
  return (UInt32(p[0]) << 8) | p[1];
}
UInt32 Get24(const UInt8* p) {
  return (UInt32(p[0]) << 16) | (UInt32(p[1]) << 8) | p[2];
}
UInt32 Get32(const UInt8* p) {
  return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3];
}

void Put16(std::vector<UInt8>& out, UInt32 v) {
  out.push_back(UInt8(v >> 8));
  out.push_back(UInt8(v));
}
void Put32(std::vector<UInt8>& out, UInt32 v) {
  Put16(out, v >> 16);
  Put16(out, v);
}
void Set32(std::vector<UInt8>& out, size_t at, UInt32 v) {
  out[at] = UInt8(v >> 24);
  out[at + 1] = UInt8(v >> 16);
  out[at + 2] = UInt8(v >> 8);
  out[at + 3] = UInt8(v);
}

// Renders a four-character code in quotes for messages, printing '?' for any byte outside
// printable ASCII.
std::string TypeText(ResType type) {
  std::string s = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = char(type >> shift);
    s += (c >= 32 && c < 127) ? c : '?';
  }
  return s + "'";
}

std::string ResourceText(ResType type, SInt16 id) {
  return "resource " + TypeText(type) + " " + std::to_string(id);
}

// Whether [offset, offset + length) lies inside [0, limit), without overflow.
bool Inside(UInt64 offset, UInt64 length, UInt64 limit) {
  // With offset 10 and limit 16, a length of 6 fits and a length of 7 does not.
  return offset <= limit && length <= limit - offset;
}

}  // namespace

std::unique_ptr<QTResourceFile> QTResourceFile::Parse(std::vector<UInt8> image,
                                                      std::string& error) {
  const UInt64 fileSize = image.size();
  if (fileSize < kHeaderSize) {
    error = "the file is too short for a resource header (" + std::to_string(fileSize) + " bytes)";
    return nullptr;
  }
  const UInt8* p = image.data();
  const UInt32 dataOffset = Get32(p), mapOffset = Get32(p + 4);
  const UInt32 dataLength = Get32(p + 8), mapLength = Get32(p + 12);
  if (!Inside(dataOffset, dataLength, fileSize)) {
    error = "the data area runs past the end of the file";
    return nullptr;
  }
  if (!Inside(mapOffset, mapLength, fileSize)) {
    error = "the resource map runs past the end of the file";
    return nullptr;
  }
  // The map must hold its fixed part plus at least the 2-byte type count.
  if (mapLength < kMapFixedSize + 2) {
    error = "the resource map is too short (" + std::to_string(mapLength) + " bytes)";
    return nullptr;
  }
  const UInt8* map = p + mapOffset;
  // Both offsets are relative to the start of the map.
  const UInt32 typeListOffset = Get16(map + 24), nameListOffset = Get16(map + 26);
  if (!Inside(typeListOffset, 2, mapLength)) {
    error = "the type list lies outside the resource map";
    return nullptr;
  }
  if (nameListOffset > mapLength) {
    error = "the name list lies outside the resource map";
    return nullptr;
  }
  const UInt8* typeList = map + typeListOffset;
  // The stored value is the count minus one, masked to 16 bits. A stored 0 means one type, and
  // 0xFFFF wraps to zero types, which is what Build writes for an empty file.
  const UInt32 typeCount = (Get16(typeList) + 1) & 0xFFFF;
  if (!Inside(UInt64(typeListOffset) + 2, UInt64(typeCount) * kTypeEntrySize, mapLength)) {
    error = "the type list runs past the end of the resource map";
    return nullptr;
  }

  std::unique_ptr<QTResourceFile> file(new QTResourceFile);
  for (UInt32 t = 0; t < typeCount; ++t) {
    const UInt8* typeEntry = typeList + 2 + t * kTypeEntrySize;
    const ResType type = Get32(typeEntry);
    // Unlike the type count, this is not masked, so a type holds from 1 to 65536 references.
    const UInt32 count = Get16(typeEntry + 4) + 1;
    // Reference list offsets are relative to the type list, not to the map.
    const UInt64 refListOffset = UInt64(typeListOffset) + Get16(typeEntry + 6);
    if (!Inside(refListOffset, UInt64(count) * kRefEntrySize, mapLength)) {
      error =
          "the reference list of type " + TypeText(type) + " runs past the end of the resource map";
      return nullptr;
    }
    for (UInt32 r = 0; r < count; ++r) {
      const UInt8* ref = map + refListOffset + r * kRefEntrySize;
      Entry entry;
      entry.type = type;
      entry.id = SInt16(Get16(ref));
      const UInt32 nameOffset = Get16(ref + 2);
      entry.attributes = ref[4];
      const UInt32 itemOffset = Get24(ref + 5);
      // The item offset is relative to the data area, and the item's first 4 bytes are its length.
      // Both the length field and the bytes it claims must lie inside the data area.
      if (!Inside(itemOffset, 4, dataLength)) {
        error = ResourceText(type, entry.id) + " has its data outside the data area";
        return nullptr;
      }
      const UInt32 size = Get32(p + dataOffset + itemOffset);
      if (!Inside(UInt64(itemOffset) + 4, size, dataLength)) {
        error = ResourceText(type, entry.id) + " claims " + std::to_string(size) +
                " bytes, more than the data area holds";
        return nullptr;
      }
      // Stored as an offset into the whole image, past the length field, so BytesOf can add it to
      // the image start directly.
      entry.offset = dataOffset + itemOffset + 4;
      entry.size = size;
      // 0xFFFF marks an unnamed resource; otherwise the name is a length byte followed by that
      // many bytes in the name list.
      if (nameOffset != 0xFFFF) {
        const UInt64 at = UInt64(nameListOffset) + nameOffset;
        if (!Inside(at, 1, mapLength) || !Inside(at + 1, map[at], mapLength)) {
          error = "the name of " + ResourceText(type, entry.id) + " lies outside the map";
          return nullptr;
        }
        entry.name.assign(reinterpret_cast<const char*>(map + at + 1), map[at]);
      }
      file->fEntries.push_back(std::move(entry));
    }
  }
  // Sorting by (type, id) lets Find use a binary search and places duplicates side by side, so a
  // single pass finds any repeated pair.
  auto key = [](const Entry& e) { return std::make_tuple(e.type, e.id); };
  std::sort(file->fEntries.begin(), file->fEntries.end(),
            [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
  for (size_t i = 1; i < file->fEntries.size(); ++i) {
    if (key(file->fEntries[i]) == key(file->fEntries[i - 1])) {
      error = ResourceText(file->fEntries[i].type, file->fEntries[i].id) + " appears twice";
      return nullptr;
    }
  }
  // The image is moved in only after every check has passed.
  file->fImage = std::move(image);
  return file;
}

const QTResourceFile::Entry* QTResourceFile::Find(ResType type, SInt16 id) const {
  // lower_bound finds the first entry not below (type, id); anything other than an exact match
  // answers null.
  auto it = std::lower_bound(fEntries.begin(), fEntries.end(), std::make_tuple(type, id),
                             [](const Entry& e, const std::tuple<ResType, SInt16>& k) {
                               return std::make_tuple(e.type, e.id) < k;
                             });
  if (it == fEntries.end() || it->type != type || it->id != id) return nullptr;
  return &*it;
}

const QTResourceFile::Entry* QTResourceFile::FindNamed(ResType type,
                                                       const std::string& name) const {
  // A linear scan. With several matches, the one with the lowest id wins, because the entries are
  // sorted.
  for (const Entry& e : fEntries)
    if (e.type == type && e.name == name) return &e;
  return nullptr;
}

bool QTResourceFileWriter::Add(ResType type, SInt16 id, const std::string& name,
                               std::vector<UInt8> bytes, UInt8 attributes) {
  // The name must fit in one length byte, and the size must not exceed the largest 3-byte offset.
  if (Contains(type, id) || name.size() > 255 || bytes.size() > kMaxDataOffset) return false;
  fItems.push_back(Item{type, id, attributes, name, std::move(bytes)});
  return true;
}

bool QTResourceFileWriter::Contains(ResType type, SInt16 id) const {
  // A linear scan, so adding n items costs time in the order of n squared.
  return std::any_of(fItems.begin(), fItems.end(),
                     [&](const Item& i) { return i.type == type && i.id == id; });
}

std::vector<UInt8> QTResourceFileWriter::Build() const {
  // Sorts pointers, so fItems keeps its insertion order while the image comes out in (type, id)
  // order.
  std::vector<const Item*> items;
  for (const Item& i : fItems) items.push_back(&i);
  std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
    return std::make_tuple(a->type, a->id) < std::make_tuple(b->type, b->id);
  });

  // The first 256 bytes are reserved and zeroed; the header inside them is filled in last, once
  // the offsets are known.
  std::vector<UInt8> out(kReservedSize, 0);
  std::vector<UInt32> itemOffsets;
  for (const Item* i : items) {
    // Offsets count from the data area, which begins at byte 256. The check comes before the item
    // is written, since only its start must fit the 3-byte field.
    const UInt32 at = UInt32(out.size() - kReservedSize);
    if (at > kMaxDataOffset) return {};
    itemOffsets.push_back(at);
    Put32(out, UInt32(i->bytes.size()));
    out.insert(out.end(), i->bytes.begin(), i->bytes.end());
  }
  const UInt64 dataLength = out.size() - kReservedSize;
  if (dataLength > 0x7FFFFFFF) return {};

  // Types in order, each with its run of items.
  std::vector<std::pair<ResType, std::vector<size_t>>> types;
  // Because the items are sorted, each type's items are adjacent, and one pass groups them.
  for (size_t n = 0; n < items.size(); ++n) {
    if (types.empty() || types.back().first != items[n]->type)
      types.push_back({items[n]->type, {}});
    types.back().second.push_back(n);
  }
  std::vector<UInt8> map(kMapFixedSize, 0);
  // The type list offset is 28: the type list begins right after the fixed part.
  map[24] = 0;
  map[25] = UInt8(kMapFixedSize);
  // Count minus one. With no items, 0 - 1 is written as 0xFFFF, which Parse reads back as zero
  // types.
  Put16(map, UInt32(types.size()) - 1);
  // The first reference list follows the count and all the type entries: with 3 types it sits 2 +
  // 3 * 8 = 26 bytes after the start of the type list.
  UInt64 refOffset = 2 + types.size() * kTypeEntrySize;  // from the type list
  for (const auto& [type, members] : types) {
    // The list offset must fit in 16 bits, and so must the count minus one, which allows at most
    // 65536 items per type.
    if (refOffset > 0xFFFF || members.size() > 0x10000) return {};
    Put32(map, type);
    Put16(map, UInt32(members.size()) - 1);
    Put16(map, UInt32(refOffset));
    refOffset += members.size() * kRefEntrySize;
  }
  std::vector<UInt8> names;
  // Reference lists are written in the same type order that the offsets above were computed for.
  for (const auto& [type, members] : types) {
    for (size_t n : members) {
      const Item* i = items[n];
      Put16(map, UInt16(i->id));
      if (i->name.empty()) {
        Put16(map, 0xFFFF);
      } else {
        // 0xFFFF is reserved for "no name", so a name may not start there.
        if (names.size() >= 0xFFFF) return {};
        Put16(map, UInt32(names.size()));
        names.push_back(UInt8(i->name.size()));
        names.insert(names.end(), i->name.begin(), i->name.end());
      }
      map.push_back(i->attributes);
      map.push_back(UInt8(itemOffsets[n] >> 16));
      map.push_back(UInt8(itemOffsets[n] >> 8));
      map.push_back(UInt8(itemOffsets[n]));
      // The handle slot, always zero in the file.
      Put32(map, 0);
    }
  }
  // The name list offset is stored in 16 bits, so the map up to that point must fit them.
  if (map.size() > 0xFFFF) return {};
  const UInt32 nameListOffset = UInt32(map.size());
  map[26] = UInt8(nameListOffset >> 8);
  map[27] = UInt8(nameListOffset);
  map.insert(map.end(), names.begin(), names.end());

  const UInt64 mapOffset = out.size();
  // The map offset and map length fields are each 32 bits.
  if (mapOffset + map.size() > 0xFFFFFFFFull) return {};
  // The map starts with a copy of the header.
  for (std::vector<UInt8>* target : {&out, &map}) {
    // Data starts right after the reserved area. By now map.size() includes the name list, so both
    // copies record the full map length.
    Set32(*target, 0, kReservedSize);
    Set32(*target, 4, UInt32(mapOffset));
    Set32(*target, 8, UInt32(dataLength));
    Set32(*target, 12, UInt32(map.size()));
  }
  out.insert(out.end(), map.begin(), map.end());
  return out;
}
