// Resource files read from outside bytes: the structure is checked whole before anything is
// used, and the text records of a file that opened read within their bytes.
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"

namespace {

std::string FilePath() {
  return OrvaneFuzz::HomeDir() + "/tmp/fuzzed.qtr";
}

void ReadRecords(const QTResourceFile& file) {
  for (const QTResourceFile::Entry& entry : file.Entries()) {
    const UInt8* bytes = file.BytesOf(entry);
    const SInt32 size = static_cast<SInt32>(entry.size);
    Str255 text;
    UInt8 table[kTranslationTableSize];
    if (entry.type == kStringListType) {
      const SInt16 count = CountStringListItems(bytes, size);
      for (SInt32 i = 0; i <= count + 1; ++i) GetStringListItem(bytes, size, i, text);
    } else if (entry.type == kStringType) {
      ReadStringResource(bytes, size, text);
    } else if (entry.type == kTranslationTableType) {
      ReadTranslationTable(bytes, size, table);
    }
    file.Find(entry.type, entry.id);
    if (!entry.name.empty()) file.FindNamed(entry.type, entry.name);
  }
}

// A file of string lists, a string, a translation table and a record of another type.
std::vector<UInt8> Texts() {
  QTResourceFileWriter writer;
  writer.Add(kStringListType, 128, "", BuildStringList({"one", "two", "", "four"}));
  writer.Add(kStringListType, 129, "named list", BuildStringList({"x"}));
  writer.Add(kStringType, 5, "", BuildStringResource("a single string"));
  UInt8 table[kTranslationTableSize];
  for (int i = 0; i < kTranslationTableSize; ++i) table[i] = static_cast<UInt8>(255 - i);
  writer.Add(kTranslationTableType, 129, "", BuildTranslationTable(table));
  writer.Add('DATA', -3, "", {1, 2, 3, 4, 5}, 0x20);
  return writer.Build();
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitProcess();
  OrvaneFuzz::RequireReaderReached("resource_file", [] {
    std::string error;
    std::unique_ptr<QTResourceFile> file = QTResourceFile::Parse(Texts(), error);
    if (!file || file->Entries().size() != 5) return false;
    const QTResourceFile::Entry* list = file->Find(kStringListType, 128);
    return list && CountStringListItems(file->BytesOf(*list), SInt32(list->size)) == 4;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 20)) return 0;
  std::string error;
  std::unique_ptr<QTResourceFile> file =
      QTResourceFile::Parse(std::vector<UInt8>(data, data + size), error);
  if (!file) return 0;
  ReadRecords(*file);

  // The same bytes opened as a file through the resource manager, its lists read by id.
  const std::string path = FilePath();
  OrvaneFuzz::WriteInputFile(path, data, size);
  const SInt16 ref = OpenResFileAtPath(path);
  if (ref == -1) std::abort();  // Parse took these bytes, so the manager must too
  for (const QTResourceFile::Entry& entry : file->Entries()) {
    if (entry.type == kStringListType) {
      Str255 text;
      GetIndString(text, entry.id, 1);
    }
    if (Handle resource = Get1Resource(entry.type, entry.id)) ReleaseResource(resource);
  }
  CloseResFile(ref);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  QTResourceFileWriter empty;
  std::vector<UInt8> image = empty.Build();
  OrvaneFuzz::WriteSeed(dir, "empty.qtr", image.data(), image.size());

  image = Texts();
  OrvaneFuzz::WriteSeed(dir, "texts.qtr", image.data(), image.size());
}
