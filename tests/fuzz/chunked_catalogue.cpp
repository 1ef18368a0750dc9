// Chunked catalogue files from outside bytes: the header and the block table are checked when
// the interface is made, and the passes, the release and the purge read nothing outside the
// index, the blocks or the mapping, whether the file is mapped or read block by block.
#include <exception>
#include <new>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LException.h"
#include "framework/core/LFileStream.h"
#include "layers/ChunkedFileBuilder.h"
#include "layers/TChunkedDI.h"
#include "stars/ChunkedHeader.h"
#include "stars/TChunkerBase.h"

namespace {

// Bounds of the target's own, so that no input loops over a billion cells.
constexpr SInt32 kMaxCells = 1 << 16;

struct Reader : TChunkActionMixin {
  UInt32 sum = 0;
  SInt32 chunks = 0;
  void OnChunk(const UInt8* data, SInt32 length, TChunkUser*) {
    ++chunks;
    for (SInt32 i = 0; i < length; ++i) sum += data[i];
  }
};

std::string FilePath() {
  return OrvaneFuzz::HomeDir() + "/tmp/catalogue.qxd";
}

// Answers how many chunks the passes handed over.
SInt32 Exercise(TMetaChunkedDI& di, bool force) {
  Reader reader;
  TChunkUser user;
  const ChunkCallback callback = static_cast<ChunkCallback>(&Reader::OnChunk);
  TChunkerBase chunker(di.GetColumnCount(), di.GetRowCount(), &di);
  const SInt32 rows = di.GetRowCount(), columns = di.GetColumnCount();
  const SCellBox boxes[] = {{0, 0, rows, 2 * columns},
                            {rows / 3, columns / 2, rows - rows / 3, columns + columns / 2},
                            {0, 0, 1, 1}};
  for (const SCellBox& box : boxes) {
    chunker.SetVisibleBox(box);
    di.VisitLoadedChunks(&user, &chunker, callback, &reader);
    di.VisitPendingChunks(&user, &chunker, callback, &reader);
  }
  di.VisitVisibleChunks(&user, &chunker, callback, &reader);
  SInt32 budget = 1 << 20;
  di.ReleaseMemory(budget, force);
  di.PurgeChunks(force);
  for (SInt32 row = 0; row < rows && row < 64; ++row) {
    UInt32 offset = 0;
    SInt32 length = 0;
    SInt16 level = 0;
    di.GetIndexEntry(row * 7, row, &user, offset, length, level);
  }
  return reader.chunks;
}

OrvaneTest::ChunkedFileSpec Caps() {
  return OrvaneTest::ChunkedFileSpec();
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  // The seed with polar caps, read block by block: its passes hand over chunks.
  OrvaneFuzz::RequireReaderReached("chunked_catalogue", [] {
    const std::string bytes = OrvaneTest::AsString(BuildChunkedFile(Caps()));
    const std::string path = FilePath();
    if (!OrvaneFuzz::WriteInputFile(path, bytes.data(), bytes.size())) return false;
    TMetaChunkedDI::SetMappingUsable(false);
    auto* stream = new LFileStream(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    const MetaChunkedHeader header(*stream);
    TMetaChunkedDI di(stream, header);
    const bool read = Exercise(di, false) > 0;
    TMetaChunkedDI::SetMappingUsable(true);
    return read;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 20)) return 0;
  const std::string path = FilePath();
  OrvaneFuzz::WriteInputFile(path, data, size);
  for (bool mapped : {false, true}) {
    TMetaChunkedDI::SetMappingUsable(mapped);
    TMetaChunkedDI::SetPhysicalMemory(size * 20, size > 0);
    auto* stream = new LFileStream(LFile(path));
    try {
      stream->OpenDataFork(fsRdPerm);
      const MetaChunkedHeader header(*stream);
      if (SInt32(header.fRows) * header.fColumns > kMaxCells ||
          SInt32(header.fBlockRows) * header.fBlockColumns > kMaxCells) {
        delete stream;
        continue;
      }
      TMetaChunkedDI di(stream, header);  // takes the stream
      stream = nullptr;
      Exercise(di, mapped);
    } catch (const LException&) {
    } catch (const std::bad_alloc&) {
    }
    delete stream;
  }
  TMetaChunkedDI::SetMappingUsable(true);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  using OrvaneTest::BuildChunkedFile;
  Init();
  OrvaneFuzz::WriteSeed(dir, "caps.qxd", OrvaneTest::AsString(BuildChunkedFile(Caps())));
  OrvaneTest::ChunkedFileSpec middle;
  middle.polarRows = 0;
  middle.metaRows = 2;
  OrvaneFuzz::WriteSeed(dir, "no-caps.qxd", OrvaneTest::AsString(BuildChunkedFile(middle)));
  OrvaneTest::ChunkedFileSpec single;
  single.polarRows = 0;
  single.metaColumns = 1;
  single.rows = 2;
  single.columns = 2;
  OrvaneFuzz::WriteSeed(dir, "single-block.qxd", OrvaneTest::AsString(BuildChunkedFile(single)));
  OrvaneTest::ChunkedFileSpec empty;
  empty.zeroFirstWord = {2, 3};
  OrvaneFuzz::WriteSeed(dir, "empty-first.qxd", OrvaneTest::AsString(BuildChunkedFile(empty)));
}
