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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrvaneFuzz::InitResources();
  static const bool once = (TFileFinder::Init(), true);
  (void)once;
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
  OrvaneFuzz::InitResources();
  const char* kinds[] = {"ImageSet", "Panorama", "AllSkyImage", "ContinentOutlines", "Other"};
  for (const char* kind : kinds) {
    TValueList list;
    list.SetString(LStr255("Kind"), LStr255(kind), false);
    const std::string path = OrvaneFuzz::HomeDir() + "/tmp/seed.txt";
    list.SaveToFile(LFile(path));
    OrvaneFuzz::WriteSeed(dir, std::string(kind) + ".txt", OrvaneFuzz::ReadWholeFile(path));
  }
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
