// An options file read from outside bytes, as presets, the Open dialog's files and the two
// option files are read: the first byte chooses the file's kind (a preset, or a document whose
// version picks a chunk list or a value list), the rest is the file. The registry holds the
// situation's own options and a handler's label options. Whatever the bytes, the read ends with
// 0 or an error code and every options object stays whole.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LFile.h"
#include "framework/core/TFileFinder.h"
#include "framework/core/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/TLabelOptions.h"
#include "layers/TLayerHandler.h"
#include "layers/UOptions.h"
#include "utilities/TFastHandleStream.h"

namespace {

class FuzzLabels : public TLabelOptions {
 public:
  explicit FuzzLabels(LStream* stream) : TLabelOptions(stream, kOptionsGroupStars) {}
  FuzzLabels() : TLabelOptions(kOptionsGroupStars) {}
  FourCharCode GetClassID() const override { return 'FlOp'; }
};

class FuzzHandler : public TLayerHandler {
 public:
  FuzzHandler() : TLayerHandler(4100, 4100) {
    fCurrentOptions = new FuzzLabels;
    fDefaultOptions = new FuzzLabels;
    fCurrentOptions->SetHandlerAndName(4100, LStr255("Labels "));
    fDefaultOptions->SetHandlerAndName(4100, LStr255("Labels "));
  }
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};

// The registry for the process (its option files live in the private home).
UOptions& Registry() {
  static TLHList* handlers = [] {
    OrvaneFuzz::InitProcess();
    OrvaneFuzz::InitResources();
    OrvaneFuzz::UseFuzzEdition();
    TFileFinder::Init();
    RegisterClass<FuzzLabels>('FlOp');
    auto* list = new TLHList;
    list->AddHandler(new FuzzHandler);
    return list;
  }();
  static UOptions* options = [] {
    auto* registry = new UOptions(*handlers);
    // A preset saved with the labels on reads them back on.
    OrvaneFuzz::RequireReaderReached("options_file", [&] {
      auto* labels = static_cast<TLabelOptions*>(handlers->FindHandler(4100)->GetCurrentOptions());
      const std::string path = OrvaneFuzz::HomeDir() + "/proof.qxo";
      labels->SetLabelsOn(true);
      if (registry->WriteOptionsFile(LFile(path), kBothOptionsFiles) != 0) return false;
      labels->SetLabelsOn(false);
      const bool read = registry->LoadOptionsFile(LFile(path), false) == 0 && labels->AreLabelsOn();
      labels->SetLabelsOn(false);
      return read;
    });
    return registry;
  }();
  return *options;
}

// The kinds by the first byte: a preset, a document.
const char* const kNames[] = {"input.qxo", "input.qxf"};

std::string InputPath(UInt8 kind) {
  return OrvaneFuzz::HomeDir() + "/" + kNames[kind % 2];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UOptions& registry = Registry();
  if (size < 1) return 0;
  const std::string path = InputPath(data[0]);
  if (!OrvaneFuzz::WriteInputFile(path, data + 1, size - 1)) return 0;
  registry.LoadOptionsFile(LFile(path), data[0] & 2);
  // What was read can be written again.
  TFastHandleStream stream(512);
  registry.WriteCurrentChunks(stream, 33);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  UOptions& registry = Registry();
  // A preset as Save Preset writes it.
  const std::string preset = OrvaneFuzz::HomeDir() + "/seed.qxo";
  registry.WriteOptionsFile(LFile(preset), kBothOptionsFiles);
  OrvaneFuzz::WriteSeed(dir, "preset.bin", std::string(1, '\0') + OrvaneFuzz::ReadWholeFile(preset));
  // Documents: a chunk list of version 12, a value list of version 21 or more, version 1.
  for (const SInt32 version : {12, 1}) {
    TFastHandleStream stream(512);
    stream.WriteUInt8(1);
    stream.WriteInt32(version);
    registry.WriteCurrentChunks(stream, version);
    OrvaneFuzz::WriteSeed(dir, "document-v" + std::to_string(version) + ".bin",
                          *stream.GetDataHandle(), stream.GetLength());
  }
  OrvaneFuzz::WriteSeed(dir, "document-list.bin",
                        std::string(1, '\3') + OrvaneFuzz::ReadWholeFile(preset));
}
