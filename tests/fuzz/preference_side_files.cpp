// The preferences' side files read from outside bytes, as start-up reads them beside the
// preferences file: the browser states, the column widths, the movie cache, the launch count
// and the movie compression block of the keyed data file. The first byte picks the file, the
// rest is its content. Whatever a file holds, it reads as what it says or as empty, and what
// was read survives the next write of the preferences: a second start reads the same again.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "application/TPreferenceFiles.h"
#include "application/TPreferences.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/TFileFinder.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TKeyedDataFile.h"
#include "utilities/TValueList.h"

namespace {

// The files by the first byte; the last is the keyed data file's compression block.
const SInt16 kSideFiles[] = {kBrowserStateFileItem, kColumnWidthFileItem, kMovieCacheFileItem,
                             kLaunchCountFileItem};
constexpr UInt8 kFileChoices = 5;
constexpr UInt8 kCompressionChoice = 4;

std::string PathOf(SInt16 item) {
  std::string path;
  TPreferenceFiles().LocateFile(item, true).GetPath(path);
  return path;
}

std::string KeyedPath() {
  return OrvaneFuzz::HomeDir() + "/tmp/installation.dat";
}

// No side file, no preferences file, no keyed data file: each input starts alone.
void RemoveAll() {
  for (SInt16 item : kSideFiles) unlink(PathOf(item).c_str());
  unlink(PathOf(kPreferencesFileItem).c_str());
  unlink(KeyedPath().c_str());
}

// Whether every key of `first` but the header's answers the same in `second`.
bool Kept(const std::map<std::string, std::string>& first,
          const std::map<std::string, std::string>& second) {
  for (const auto& [key, value] : first) {
    if (OrvaneFuzz::HeaderKeys().count(key)) continue;
    const auto found = second.find(key);
    if (found == second.end() || found->second != value) return false;
  }
  return true;
}

// What one start reads from the side files.
struct Read {
  SInt16 sidePane = 0;
  // The column widths and the movie cache, key by key, as the lists answer them.
  std::map<std::string, std::string> columns, movies;
  SInt32 launchCount = 0;
  SInt16 nameWidth = 0;
  LStr255 movie;
  bool hasCompression = false;
  std::vector<UInt8> compression;
};

// A start: the side files read over the factory record, then (when asked) the preferences
// written as the program writes them on quitting.
Read Start(bool writeAfter) {
  Read read;
  auto keyed = std::make_unique<TKeyedDataFile>(LFile(KeyedPath()));
  TPreferenceFiles files;
  files.SetKeyedDataFile(keyed.get());
  TPreferences record;
  record.SetFactoryValues(0);
  files.GetPreferences(record, nullptr);
  files.ReadLaunchCount();
  read.sidePane = record.fSidePaneSize51;
  read.columns = OrvaneFuzz::ListPairs(files.ColumnWidths());
  read.movies = OrvaneFuzz::ListPairs(files.MovieCache());
  files.ColumnWidths().GetShort(LStr255("Stars_Name_Width"), read.nameWidth);
  files.MovieCache().GetString(LStr255("Movie_1"), read.movie);
  read.launchCount = files.GetLaunchCount();
  read.hasCompression = files.HasCompressionSettings();
  read.compression = files.GetCompressionSettings();
  if (writeAfter) files.WritePreferencesFile(record);
  return read;
}

void Fail(const char* what) {
  std::fprintf(stderr, "preference side files: %s\n", what);
  std::abort();
}

// The side files as WritePreferencesFile writes them, with a value in each.
void WriteOwnFiles() {
  RemoveAll();
  auto keyed = std::make_unique<TKeyedDataFile>(LFile(KeyedPath()));
  TPreferenceFiles files;
  files.SetKeyedDataFile(keyed.get());
  TPreferences record;
  record.SetFactoryValues(0);
  record.fSidePaneSize51 = 250;
  files.ColumnWidths().SetAddAllowed(true);
  files.ColumnWidths().SetShort(LStr255("Stars_Name_Width"), SInt16(180), false);
  files.MovieCache().SetAddAllowed(true);
  files.MovieCache().SetString(LStr255("Movie_1"), LStr255("/tmp/sky.mov"), false);
  files.SetCompressionSettings({'j', 'p', 'e', 'g', 0, 0, 2, 0});
  files.WritePreferencesFile(record);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitPrivateDataFolder();
  TFileFinder::Init();
  if (OrvaneFuzz::HeaderKeys().empty()) Fail("the writer's header has no keys");
  // The files the program wrote read back every value on the next start.
  OrvaneFuzz::RequireReaderReached("preference_side_files", [] {
    WriteOwnFiles();
    const Read read = Start(false);
    const std::vector<UInt8> compression{'j', 'p', 'e', 'g', 0, 0, 2, 0};
    return read.sidePane == 250 && read.nameWidth == 180 && read.movie == LStr255("/tmp/sky.mov") &&
           read.launchCount == 1 && read.hasCompression && read.compression == compression;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size < 1 || size > (1u << 16)) return 0;
  RemoveAll();
  const UInt8 choice = data[0] % kFileChoices;
  if (choice == kCompressionChoice) {
    TKeyedDataFile keyed{LFile(KeyedPath())};
    keyed.GetBlockStream(kCompressionBlockKeyA, kCompressionBlockKeyB)
        ->WriteBuffer(data + 1, SInt32(size - 1));
  } else if (!OrvaneFuzz::WriteInputFile(PathOf(kSideFiles[choice]), data + 1, size - 1)) {
    return 0;
  }
  Read first, second;
  try {
    first = Start(true);
    second = Start(false);
  } catch (const LException& e) {
    std::fprintf(stderr, "error %d\n", int(e.GetErrorCode()));
    Fail("a start raised an error instead of reading what it could");
  }
  if (first.hasCompression) {
    const std::vector<UInt8> content(data + 5, data + size);
    if (choice != kCompressionChoice || first.compression != content)
      Fail("the compression settings are not the block's content after its tag");
  }
  if (second.sidePane != first.sidePane || !Kept(first.columns, second.columns) ||
      !Kept(first.movies, second.movies) || second.hasCompression != first.hasCompression ||
      second.compression != first.compression)
    Fail("what the first start read did not survive its write");
  if (first.launchCount < std::numeric_limits<SInt32>::max() &&
      second.launchCount != first.launchCount + 1)
    Fail("the write did not count one more launch");
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  WriteOwnFiles();
  const char* names[] = {"browser-states.txt", "column-widths.txt", "movie-cache.txt",
                         "launch-count.txt"};
  for (UInt8 i = 0; i < 4; ++i)
    OrvaneFuzz::WriteSeed(
        dir, names[i], std::string(1, char(i)) + OrvaneFuzz::ReadWholeFile(PathOf(kSideFiles[i])));
  TKeyedDataFile keyed{LFile(KeyedPath())};
  SInt32 offset = 0, length = 0;
  LStream* stream = keyed.FindBlock(kCompressionBlockKeyA, kCompressionBlockKeyB, offset, length);
  if (!stream) throw std::runtime_error("the compression block was not written");
  std::string block(size_t(length), '\0');
  stream->Seek(offset, kStreamFromStart);
  stream->ReadOrThrow(block.data(), length);
  OrvaneFuzz::WriteSeed(dir, "compression-block.bin",
                        std::string(1, char(kCompressionChoice)) + block);
  // A block without the tag, and one of the tag alone.
  OrvaneFuzz::WriteSeed(dir, "compression-untagged.bin",
                        std::string(1, char(kCompressionChoice)) + block.substr(4));
  OrvaneFuzz::WriteSeed(dir, "compression-tag-only.bin",
                        std::string(1, char(kCompressionChoice)) + block.substr(0, 4));
}
