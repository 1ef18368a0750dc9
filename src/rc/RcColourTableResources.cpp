// The compiler of colour tables ('clut'):
//   seed 0                          # optional, before the entries
//   flags 0                         # optional, before the entries
//   entry <value> <red> <green> <blue>   # 16-bit channels, in table order
#include "platform/quicktime/QTColourTables.h"
#include "rc/RcCompiler.h"

// Reads the optional seed and flags, then the entries in order, and hands them to
// BuildColourTableRecord. Seed and flags are 0 when left out.
std::vector<UInt8> CompileColourTableSource(const RcSource& source) {
  std::vector<SColourTableEntry> entries;
  SInt32 seed = 0;
  UInt16 flags = 0;
  for (const RcLine& line : source.body) {
    const std::string& k = line.Keyword();
    if (k == "seed" || k == "flags") {
      RcExpect(source, line, {RcToken::kNumber});
      // Seed and flags are refused once an entry has been read. Repeated seed or flags lines
      // before the entries are accepted, and the last one wins.
      if (!entries.empty()) RcFail(source, line.number, "'" + k + "' comes before the entries");
      if (k == "seed")
        seed = SInt32(RcNumber(source, line, 1, INT32_MIN, INT32_MAX));
      else
        flags = UInt16(RcNumber(source, line, 1, 0, 0xFFFF));
    } else if (k == "entry") {
      RcExpect(source, line,
               {RcToken::kNumber, RcToken::kNumber, RcToken::kNumber, RcToken::kNumber});
      // Each entry's four numbers are its value and its red, green and blue channels. Each is
      // range-checked to 0 to 65535 before narrowing to UInt16.
      entries.push_back({UInt16(RcNumber(source, line, 1, 0, 0xFFFF)),
                         UInt16(RcNumber(source, line, 2, 0, 0xFFFF)),
                         UInt16(RcNumber(source, line, 3, 0, 0xFFFF)),
                         UInt16(RcNumber(source, line, 4, 0, 0xFFFF))});
    } else {
      RcFail(source, line.number,
             "unknown keyword '" + k + "'; expected 'entry', 'seed' or 'flags'");
    }
  }
  // An empty table fails. The upper limit, 0x8000, is 32768 entries.
  if (entries.empty() || entries.size() > 0x8000)
    RcFail(source, 1, "a colour table holds 1 to 32768 entries");
  return BuildColourTableRecord(seed, flags, entries);
}
