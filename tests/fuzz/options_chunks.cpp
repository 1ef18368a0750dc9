// An options chunk list read from outside bytes (a document's old binary form or a snapshot):
// the first byte chooses the record version (2, 20 or 33), the rest is the list. Label and
// magnitude options stand in for the registered classes of the layers. Whatever the bytes,
// reading restores the elements or raises LException.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/URegistrar.h"
#include "layers/TMagnitudeOptions.h"
#include "layers/TOptions.h"
#include "utilities/TFastHandleStream.h"

namespace {

class FuzzStarOptions : public TMagnitudeOptions {
 public:
  explicit FuzzStarOptions(LStream* stream) : TMagnitudeOptions(stream, kOptionsGroupStars) {}
  FuzzStarOptions() : TMagnitudeOptions(kOptionsGroupStars) {}
  FourCharCode GetClassID() const override { return 'StOp'; }
};

class FuzzPlanetOptions : public TLabelOptions {
 public:
  explicit FuzzPlanetOptions(LStream* stream) : TLabelOptions(stream, kOptionsGroupSolarSystem) {}
  FuzzPlanetOptions() : TLabelOptions(kOptionsGroupSolarSystem) {}
  FourCharCode GetClassID() const override { return 'PlOp'; }
};

constexpr SInt32 kVersions[] = {2, 20, 33};

struct Elements {
  FuzzStarOptions stars;
  FuzzPlanetOptions planets, moons;
  TOptions plain;
  TOptionsList list;
  Elements() {
    for (TOptions* o : std::initializer_list<TOptions*>{&stars, &planets, &moons, &plain}) {
      o->SetFactoryDefaults();
      list.push_back(o);
    }
  }
};

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  RegisterClass<FuzzStarOptions>('StOp');
  RegisterClass<FuzzPlanetOptions>('PlOp');
  // A list of version 33 restores the star options' offset and the moons' labels.
  OrvaneFuzz::RequireReaderReached("options_chunks", [] {
    Elements written;
    written.stars.SetOffset(120);
    written.moons.SetLabelsOn(true);
    TFastHandleStream stream(512);
    written.list.WriteChunks(stream, 33);
    LDataStream in(*stream.GetDataHandle(), stream.GetLength());
    Elements read;
    read.list.ReadChunks(in, 33, nullptr);
    return read.stars.GetOffset() == 120 && read.moons.AreLabelsOn();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size < 1) return 0;
  const SInt32 version = kVersions[data[0] % 3];
  LDataStream stream(const_cast<uint8_t*>(data + 1), static_cast<SInt32>(size - 1));
  Elements elements;
  try {
    elements.list.ReadChunks(stream, version, nullptr);
  } catch (const LException&) {
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  for (SInt32 index = 0; index < 3; ++index) {
    const SInt32 version = kVersions[index];
    Elements elements;
    elements.stars.SetOffset(120);
    elements.moons.SetLabelsOn(true);
    TFastHandleStream stream(512);
    stream.WriteUInt8(static_cast<UInt8>(index));
    elements.list.WriteChunks(stream, version);
    const std::string name = "list-v" + std::to_string(version) + ".bin";
    OrvaneFuzz::WriteSeed(dir, name, *stream.GetDataHandle(), stream.GetLength());
    if (version == 33)
      OrvaneFuzz::WriteSeed(dir, "list-cut.bin", *stream.GetDataHandle(), stream.GetLength() / 2);
  }
}
