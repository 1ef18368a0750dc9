#include "platform/quicktime/QTColourTables.h"

#include <cstddef>

#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"

namespace {

void Put16(std::vector<UInt8>& out, UInt16 v) {
  out.push_back(UInt8(v >> 8));
  out.push_back(UInt8(v));
}

UInt16 Get16(const UInt8* p) {
  return UInt16((p[0] << 8) | p[1]);
}

}  // namespace

std::vector<UInt8> BuildColourTableRecord(SInt32 seed, UInt16 flags,
                                          const std::vector<SColourTableEntry>& entries) {
  std::vector<UInt8> out;
  Put16(out, UInt16(UInt32(seed) >> 16));
  Put16(out, UInt16(seed));
  Put16(out, flags);
  Put16(out, UInt16(SInt16(entries.size()) - 1));
  for (const SColourTableEntry& e : entries) {
    Put16(out, e.value);
    Put16(out, e.red);
    Put16(out, e.green);
    Put16(out, e.blue);
  }
  return out;
}

bool ReadColourTableRecord(const UInt8* data, size_t length, SInt32& seed, UInt16& flags,
                           std::vector<SColourTableEntry>& entries) {
  entries.clear();
  if (!data || length < 8) return false;
  seed = SInt32((UInt32(Get16(data)) << 16) | Get16(data + 2));
  flags = Get16(data + 4);
  const SInt16 last = SInt16(Get16(data + 6));
  if (last < 0) return false;
  const size_t count = size_t(last) + 1;
  if (length < 8 + count * 8) return false;
  for (size_t i = 0; i < count; ++i) {
    const UInt8* p = data + 8 + i * 8;
    entries.push_back({Get16(p), Get16(p + 2), Get16(p + 4), Get16(p + 6)});
  }
  return true;
}

CTabHandle GetCTable(SInt16 id) {
  Handle resource = GetResource(kColourTableType, id);
  if (!resource) return nullptr;
  SInt32 seed = 0;
  UInt16 flags = 0;
  std::vector<SColourTableEntry> entries;
  const bool ok = ReadColourTableRecord(reinterpret_cast<const UInt8*>(*resource),
                                        size_t(GetHandleSize(resource)), seed, flags, entries);
  ReleaseResource(resource);
  if (!ok) return nullptr;
  const size_t bytes = offsetof(ColorTable, ctTable) + entries.size() * sizeof(ColorSpec);
  Handle table = NewHandleClear(SInt32(bytes));
  if (!table) return nullptr;
  auto* t = reinterpret_cast<ColorTable*>(*table);
  t->ctSeed = seed;
  t->ctFlags = flags;
  t->ctSize = SInt16(entries.size() - 1);
  ColorSpec* specs = t->ctTable;
  for (size_t i = 0; i < entries.size(); ++i)
    specs[i] = {entries[i].value, {entries[i].red, entries[i].green, entries[i].blue}};
  return table;
}

void DisposeCTable(CTabHandle table) {
  DisposeHandle(static_cast<Handle>(table));
}
