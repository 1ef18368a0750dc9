// Fuzz target: DDS files read as a texture reads them, header first, then the levels. The input
// is the whole file, written to one path in the private home for each run.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LException.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLTexture.h"

namespace {

void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// A DDS file of the header's fields followed by `data` bytes of blocks.
std::string DDS(uint32_t width, uint32_t height, uint32_t levels, const char* fourCC, size_t data) {
  std::string s(128, '\0');
  std::memcpy(&s[0], "DDS ", 4);
  Put32(s, 4, 124);
  Put32(s, 8, 0x1007);
  Put32(s, 12, height);
  Put32(s, 16, width);
  Put32(s, 20, 8);
  Put32(s, 28, levels);
  Put32(s, 76, 32);
  Put32(s, 80, 4);
  std::memcpy(&s[84], fourCC, 4);
  for (size_t i = 0; i < data; ++i) s += char(i * 37);
  return s;
}

void Init() {
  static const bool done = [] {
    OrvaneFuzz::InitProcess();
    OrvaneFuzz::InitResources();
    // The readers log every failure; the log of a long run would only grow.
    TOpenGLDrawer::sTraceFilePath = "/dev/null";
    // An 8 x 8 file of DXT1 blocks decodes whole.
    OrvaneFuzz::RequireReaderReached("texture_dds", [] {
      const std::string file = DDS(8, 8, 0, "DXT1", 4 * 8);
      const std::string path = OrvaneFuzz::HomeDir() + "/proof.dds";
      if (!OrvaneFuzz::WriteInputFile(path, file.data(), file.size())) return false;
      TOpenGLTexture texture;
      texture.SetImageFile(LFile(path));
      return texture.DecodeImage() == 0;
    });
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  const std::string path = OrvaneFuzz::HomeDir() + "/input.dds";
  if (!OrvaneFuzz::WriteInputFile(path, data, size)) return 0;
  try {
    TOpenGLTexture header;
    header.SetImageFile(LFile(path));
    header.SetHeaderOnly(true);
    header.DecodeImage();
    TOpenGLTexture full;
    full.SetImageFile(LFile(path));
    full.DecodeImage();
  } catch (const LException&) {
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  using OrvaneFuzz::WriteSeed;
  WriteSeed(dir, "dxt1-8x8.dds", DDS(8, 8, 0, "DXT1", 4 * 8));
  WriteSeed(dir, "dxt1-chain.dds", DDS(8, 8, 4, "DXT1", (4 + 1 + 1 + 1) * 8));
  WriteSeed(dir, "dxt1-short-chain.dds", DDS(16, 16, 2, "DXT1", 16 * 8 + 16));
  WriteSeed(dir, "dxt3-4x12.dds", DDS(4, 12, 0, "DXT3", 3 * 16));
  WriteSeed(dir, "dxt5-1x8-chain.dds", DDS(1, 8, 4, "DXT5", (2 + 1 + 1 + 1) * 16));
  WriteSeed(dir, "header-lies.dds", DDS(1024, 1024, 0, "DXT1", 24));
  WriteSeed(dir, "dxt2.dds", DDS(4, 4, 0, "DXT2", 16));
  WriteSeed(dir, "short-header.dds", DDS(4, 4, 0, "DXT1", 0).substr(0, 60));
}
