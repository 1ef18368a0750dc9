// Files of the data folder from outside bytes, as the layer registry's scan takes them: as a
// description text (a value list naming a kind of content, or a text offered to the handlers)
// and as a data file whose first byte says what it holds. Damaged files raise the data-file
// alert and are skipped; nothing is lost or read outside the file.
#include <exception>
#include <new>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/TFileFinder.h"
#include "layers/ChunkedFileBuilder.h"
#include "layers/TChunkedDI.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "utilities/TValueList.h"

namespace {

// A description text of the kind, as the value-list writer saves it.
std::string Description(const char* kind) {
  TValueList list;
  list.SetString(LStr255("Kind"), LStr255(kind), false);
  const std::string path = OrvaneFuzz::HomeDir() + "/tmp/seed.txt";
  list.SaveToFile(LFile(path));
  return OrvaneFuzz::ReadWholeFile(path);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  // The value-list writer puts the edition's header in front of every description.
  OrvaneFuzz::UseFuzzEdition();
  TFileFinder::Init();
  // An image set's description and a star catalogue's data file each register a handler.
  OrvaneFuzz::RequireReaderReached("data_folder_file", [] {
    const std::string folder = OrvaneFuzz::HomeDir() + "/tmp";
    const std::string text = Description("ImageSet");
    const std::string file = OrvaneTest::AsString(BuildChunkedFile(OrvaneTest::ChunkedFileSpec()));
    if (!OrvaneFuzz::WriteInputFile(folder + "/proof.txt", text.data(), text.size()) ||
        !OrvaneFuzz::WriteInputFile(folder + "/proof.qxd", file.data(), file.size()))
      return false;
    TLayerHandler::SetDynamicCommandCounter(kFirstDynamicCommand);
    TLHList registry;
    registry.ReadDescriptionFile(LFile(folder + "/proof.txt"), nullptr);
    const size_t described = registry.GetHandlersInOrder().size();
    registry.OpenDataFile(LFile(folder + "/proof.qxd"), nullptr);
    return described == 1 && registry.GetHandlersInOrder().size() == 2;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 18)) return 0;
  const std::string folder = OrvaneFuzz::HomeDir() + "/tmp";
  const std::string text = folder + "/description.txt", file = folder + "/input.qxd";
  OrvaneFuzz::WriteInputFile(text, data, size);
  OrvaneFuzz::WriteInputFile(file, data, size);
  TLayerHandler::SetDynamicCommandCounter(kFirstDynamicCommand);
  TMetaChunkedDI::SetMappingUsable(size & 1);
  try {
    TLHList registry;
    registry.ReadDescriptionFile(LFile(text), nullptr);
    registry.OpenDataFile(LFile(file), nullptr);
    registry.RegisterObjectTypes();
  } catch (const LException&) {
  } catch (const std::bad_alloc&) {
  }
  TMetaChunkedDI::SetMappingUsable(true);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  const char* kinds[] = {"ImageSet", "Panorama", "AllSkyImage", "ContinentOutlines", "Other"};
  for (const char* kind : kinds)
    OrvaneFuzz::WriteSeed(dir, std::string(kind) + ".txt", Description(kind));
  OrvaneTest::ChunkedFileSpec hubble;
  OrvaneFuzz::WriteSeed(dir, "hubble.qxd", OrvaneTest::AsString(BuildChunkedFile(hubble)));
  OrvaneTest::ChunkedFileSpec custom;
  custom.type = 11;
  custom.custom = true;
  custom.handlerID = 4242;
  custom.handlerOrder = 7650;
  OrvaneFuzz::WriteSeed(dir, "custom.qxd", OrvaneTest::AsString(BuildChunkedFile(custom)));
  OrvaneFuzz::WriteSeed(dir, "database.qxd",
                        std::string("\x02"
                                    "db"));
  OrvaneFuzz::WriteSeed(dir, "notice.qxd", std::string("\x08"));
  OrvaneFuzz::WriteSeed(dir, "3d.qxd",
                        std::string("\x0C"
                                    "3d"));
}
