// Fuzz target: colour-table ('clut') records, read as the colour-table lookup reads them.
#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "platform/quicktime/QTColourTables.h"

namespace {

std::vector<SColourTableEntry> SixteenEntries() {
  std::vector<SColourTableEntry> entries;
  for (UInt16 i = 0; i < 16; ++i)
    entries.push_back({i, UInt16(i * 4369), UInt16(65535 - i * 4369), UInt16(i * 2000)});
  return entries;
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::RequireReaderReached("colour_table", [] {
    const std::vector<UInt8> record = BuildColourTableRecord(0, 0x8000, SixteenEntries());
    SInt32 seed = -1;
    UInt16 flags = 0;
    std::vector<SColourTableEntry> entries;
    return ReadColourTableRecord(record.data(), record.size(), seed, flags, entries) &&
           entries.size() == 16 && seed == 0 && flags == 0x8000;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  SInt32 seed = 0;
  UInt16 flags = 0;
  std::vector<SColourTableEntry> entries;
  if (ReadColourTableRecord(data, size, seed, flags, entries)) {
    // What was read writes back to the bytes it came from.
    const std::vector<UInt8> again = BuildColourTableRecord(seed, flags, entries);
    if (again.size() > size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  const std::vector<UInt8> record = BuildColourTableRecord(0, 0x8000, SixteenEntries());
  OrvaneFuzz::WriteSeed(dir, "sixteen.clut", record.data(), record.size());
  const std::vector<UInt8> one = BuildColourTableRecord(7, 0, {{0, 65535, 65535, 65535}});
  OrvaneFuzz::WriteSeed(dir, "one.clut", one.data(), one.size());
}
