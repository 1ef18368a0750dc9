// A resource file in the Mac layout, held in memory, and the writer that builds one.
//
// Layout (every number big-endian):
//   header   16 bytes: data offset, map offset, data length, map length (32-bit each)
//   data     per resource: its length (32-bit), then its bytes
//   map      a copy of the header (16), next-map handle (4), file reference (2), attributes (2),
//            offset of the type list from the map (2), offset of the name list from the map (2);
//            type list: count - 1 (16-bit), then per type: code (4), count - 1 (2), offset of
//            its reference list from the type list (2); reference lists: per resource: id (2),
//            offset of its name in the name list or -1 (2), attributes (1), offset of its data
//            in the data area (3), handle slot (4); name list: length-prefixed names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

class QTResourceFile {
 public:
  struct Entry {
    ResType type;
    SInt16 id;
    UInt8 attributes;
    std::string name;
    UInt32 offset;  // of the resource's bytes in the file image
    UInt32 size;
  };

  // Checks the whole structure; a malformed image gives null and a message in `error`.
  static std::unique_ptr<QTResourceFile> Parse(std::vector<UInt8> image, std::string& error);

  const Entry* Find(ResType type, SInt16 id) const;
  const Entry* FindNamed(ResType type, const std::string& name) const;
  const UInt8* BytesOf(const Entry& entry) const { return fImage.data() + entry.offset; }
  const std::vector<Entry>& Entries() const { return fEntries; }

 private:
  QTResourceFile() = default;
  std::vector<UInt8> fImage;
  std::vector<Entry> fEntries;  // sorted by type, then id
};

class QTResourceFileWriter {
 public:
  // False when a resource of that type and id was already added, the name is longer than 255
  // bytes or the bytes are too many for the format.
  bool Add(ResType type, SInt16 id, const std::string& name, std::vector<UInt8> bytes,
           UInt8 attributes = 0);
  bool Contains(ResType type, SInt16 id) const;
  // The file image; types and ids in ascending order, so equal input gives equal bytes.
  // Empty when the resources do not fit the format's offsets (16 MB of data, 64 KB of map).
  std::vector<UInt8> Build() const;

 private:
  struct Item {
    ResType type;
    SInt16 id;
    UInt8 attributes;
    std::string name;
    std::vector<UInt8> bytes;
  };
  std::vector<Item> fItems;
};
