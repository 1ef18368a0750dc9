// The resource compiler: orvane_rc OUTPUT SOURCE...
// Compiles the text sources of resources into one resource file, written in full or not at all.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rc/RcCompiler.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orvane_rc OUTPUT SOURCE...\n");
    return 2;
  }
  const std::string output = argv[1];
  const std::vector<std::string> sources(argv + 2, argv + argc);
  std::vector<UInt8> image;
  try {
    image = CompileResourceSources(sources);
  } catch (const RcError& e) {
    std::fprintf(stderr, "orvane_rc: %s\n", e.what());
    return 1;
  }
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    if (!out) {
      std::fprintf(stderr, "orvane_rc: cannot write %s\n", temporary.c_str());
      std::remove(temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "orvane_rc: cannot replace %s\n", output.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
