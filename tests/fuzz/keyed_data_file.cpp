// Keyed data files read from outside bytes: a damaged index raises an error, every block the
// index names can be read, and a file that opened can take a new block and be written back.
#include <unistd.h>

#include <exception>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TKeyedDataFile.h"

namespace {

std::string FilePath() {
  return OrvaneFuzz::HomeDir() + "/tmp/keyed.dat";
}

void ReadEveryBlock(TKeyedDataFile& file, const std::vector<std::pair<SInt32, SInt32>>& keys) {
  std::vector<char> bytes;
  for (const auto& [a, b] : keys) {
    SInt32 offset = 0, length = 0, word = 0;
    LStream* stream = file.FindBlock(a, b, offset, length);
    if (!stream) continue;
    if (length == TKeyedDataFile::kLengthOfStream) length = stream->GetLength();
    bytes.resize(static_cast<size_t>(length));
    stream->Seek(offset, kStreamFromStart);
    if (length > 0) stream->ReadUpTo(bytes.data(), length);
    file.ReadBlockWord(a, b, word);
  }
}

// The keys the file's index names, read the way the index reader reads them.
std::vector<std::pair<SInt32, SInt32>> KeysOf(const uint8_t* data, size_t size, SInt32 count,
                                              SInt32 version) {
  std::vector<std::pair<SInt32, SInt32>> keys;
  const size_t first = version > 0 ? 20 : 16;
  auto word = [&](size_t at) {
    return static_cast<SInt32>((UInt32(data[at]) << 24) | (UInt32(data[at + 1]) << 16) |
                               (UInt32(data[at + 2]) << 8) | UInt32(data[at + 3]));
  };
  for (SInt32 i = 0; i < count; ++i) {
    const size_t at = first + size_t(i) * 28;
    if (at + 8 > size) break;
    keys.emplace_back(word(at), word(at + 4));
  }
  return keys;
}

// Two blocks, as the file writes them when it closes.
void WriteTwoBlocks(const std::string& path) {
  unlink(path.c_str());
  TKeyedDataFile file{LFile(path)};
  file.GetBlockStream(1, 2)->WriteBuffer("sixsix", 6);
  file.GetBlockStream(7, -1)->WriteInt32(0x01020304);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  OrvaneFuzz::RequireReaderReached("keyed_data_file", [] {
    const std::string path = FilePath();
    WriteTwoBlocks(path);
    TKeyedDataFile file{LFile(path)};
    SInt32 word = 0;
    return file.GetEntryCount() == 2 && file.ReadBlockWord(7, -1, word) && word == 0x01020304;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 20)) return 0;
  const std::string path = FilePath();
  OrvaneFuzz::WriteInputFile(path, data, size);
  try {
    TKeyedDataFile file{LFile(path)};
    ReadEveryBlock(file, KeysOf(data, size, file.GetEntryCount(), file.GetVersion()));
    // A new block beside the old ones, and the whole file written back.
    if (TFastHandleStream* block = file.GetBlockStream(0x7E57, size & 0xFF)) {
      block->WriteInt32(0x01020304);
      file.WriteBack();
    }
  } catch (const LException&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // What was written back opens again.
  try {
    TKeyedDataFile again{LFile(path)};
    SInt32 word = 0;
    if (!again.ReadBlockWord(0x7E57, size & 0xFF, word) || word != 0x01020304) std::abort();
  } catch (const LException&) {
    std::abort();
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  const std::string path = FilePath();
  unlink(path.c_str());
  auto save = [&](const char* name) {
    OrvaneFuzz::WriteSeed(dir, name, OrvaneFuzz::ReadWholeFile(path));
  };
  { TKeyedDataFile file{LFile(path)}; }
  save("empty.dat");
  WriteTwoBlocks(path);
  save("two-blocks.dat");
  {
    TKeyedDataFile file{LFile(path)};
    file.GetBlockStream(1, 2)->WriteBuffer("replaced", 8);
    file.GetBlockStream(3, 3);
  }
  save("three-blocks.dat");
  unlink(path.c_str());
}
