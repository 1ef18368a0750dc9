// Small chunked catalogue files in the byte layout the readers take: a meta-chunked header,
// the block table and the blocks, each block its chunk index (format 2000 words) and then one
// 4-byte payload per chunk: 'K', the block number, the chunk's column and row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvaneTest {

struct ChunkedFileSpec {
  uint8_t type = 7;
  int32_t format = 2000;
  int16_t rows = 4, columns = 4, polarRows = 1;
  int16_t blockRows = 2, blockColumns = 2, metaRows = 1, metaColumns = 2;
  int16_t minimumLevel = -100, maximumLevel = 1200;
  // Custom data files carry 10 bytes more after the meta header.
  bool custom = false;
  bool alwaysLoaded = false;
  int32_t handlerID = 0, handlerOrder = 0;
  // Block numbers whose first word is written as 0 (an empty first index entry).
  std::vector<int> zeroFirstWord;
};

inline void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}
inline void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (24 - 8 * i));
}

// One block: entries (column, row) in index order; a negative column leaves the entry empty.
inline std::vector<uint8_t> BuildBlock(int block, const std::vector<std::pair<int, int>>& cells,
                                       bool zeroFirst) {
  std::vector<uint8_t> out;
  const uint32_t indexSize = uint32_t(cells.size()) * 8;
  uint32_t offset = indexSize;
  for (size_t e = 0; e < cells.size(); ++e) {
    const bool empty = cells[e].first < 0 || (zeroFirst && e == 0);
    const uint32_t length = empty ? 0 : 4;
    Put32(out, zeroFirst && e == 0 ? 0 : length | (100u << 22));  // level 0
    Put32(out, offset);
    offset += length;
  }
  for (size_t e = 0; e < cells.size(); ++e) {
    if (cells[e].first < 0 || (zeroFirst && e == 0)) continue;
    out.push_back('K');
    out.push_back(uint8_t(block));
    out.push_back(uint8_t(cells[e].first));
    out.push_back(uint8_t(cells[e].second));
  }
  return out;
}

inline std::vector<uint8_t> BuildChunkedFile(const ChunkedFileSpec& s) {
  const int p = s.polarRows;
  std::vector<std::vector<uint8_t>> blocks;
  auto zero = [&s](int b) {
    for (int z : s.zeroFirstWord)
      if (z == b) return true;
    return false;
  };
  // The caps: polar rows entries per column; the pole row only in column 0.
  for (int cap = 0; cap < 2; ++cap) {
    std::vector<std::pair<int, int>> cells;
    for (int e = 0; p > 0 && e < p * s.columns; ++e) {
      const int offsetRow = e % p, column = e / p;
      const int row = cap == 0 ? offsetRow : s.rows - p + offsetRow;
      const bool pole = cap == 0 ? row == 0 : row == s.rows - 1;
      cells.push_back(pole && column > 0 ? std::make_pair(-1, row) : std::make_pair(column, row));
    }
    blocks.push_back(BuildBlock(cap, cells, zero(cap)));
  }
  for (int mr = 0; mr < s.metaRows; ++mr)
    for (int mc = 0; mc < s.metaColumns; ++mc) {
      std::vector<std::pair<int, int>> cells;
      for (int e = 0; e < s.blockRows * s.blockColumns; ++e)
        cells.push_back(
            {mc * s.blockColumns + e / s.blockRows, p + mr * s.blockRows + e % s.blockRows});
      const int b = 2 + mr * s.metaColumns + mc;
      blocks.push_back(BuildBlock(b, cells, zero(b)));
    }

  std::vector<uint8_t> out;
  out.push_back(s.type);
  out.push_back(0);
  Put32(out, uint32_t(s.format));
  Put16(out, s.minimumLevel);
  Put16(out, s.maximumLevel);
  Put16(out, s.rows);
  Put16(out, s.columns);
  Put32(out, 0);  // index offset (format 2000 has none)
  Put32(out, 0);
  std::vector<uint8_t> name(64, 0);
  name[0] = 4;
  name[1] = 'T', name[2] = 'e', name[3] = 's', name[4] = 't';
  out.insert(out.end(), name.begin(), name.end());
  Put16(out, s.blockRows);
  Put16(out, s.blockColumns);
  Put16(out, s.polarRows);
  Put16(out, s.metaRows);
  Put16(out, s.metaColumns);
  const size_t tableFields = out.size();
  Put32(out, 0);
  Put32(out, 0);
  if (s.custom) {
    out.push_back(s.alwaysLoaded ? 1 : 0);
    out.push_back(0);
    Put32(out, uint32_t(s.handlerID));
    Put32(out, uint32_t(s.handlerOrder));
  }
  const uint32_t tableOffset = uint32_t(out.size());
  const uint32_t tableLength = uint32_t(blocks.size()) * 16;
  Set32(out, tableFields, tableOffset);
  Set32(out, tableFields + 4, tableLength);
  uint32_t blockOffset = tableOffset + tableLength;
  for (const auto& block : blocks) {
    for (int i = 0; i < 6; ++i) out.push_back(0);
    Put32(out, blockOffset);
    Put32(out, uint32_t(block.size()));
    out.push_back(0);
    out.push_back(0);
    blockOffset += uint32_t(block.size());
  }
  for (const auto& block : blocks) out.insert(out.end(), block.begin(), block.end());
  return out;
}

inline std::string AsString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace OrvaneTest
