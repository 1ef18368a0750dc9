// Replays a fuzz target's corpus without the fuzzing engine, so the ordinary and sanitized test
// builds check every seed and every regression case:
//   fuzz_NAME_replay FILE_OR_FOLDER...      each file once, in name order
//   fuzz_NAME_replay --write-seeds FOLDER   writes the target's seeds with the project's writers
// A crash or a sanitizer report fails the run; so does a process that grows past the fuzzer's
// memory limit.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

constexpr long kMemoryLimitMB = 2048;

std::vector<std::string> CollectInputs(int argc, char** argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    } else {
      files.push_back(path.string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

long PeakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
    OrvaneFuzz::InitProcess();
    try {
      FuzzWriteSeeds(argv[2]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE_OR_FOLDER... | --write-seeds FOLDER\n", argv[0]);
    return 2;
  }
  const std::vector<std::string> files = CollectInputs(argc, argv);
  if (files.empty()) {
    std::fprintf(stderr, "no inputs found\n");
    return 1;
  }
  double slowest = 0;
  std::string slowestName;
  for (const std::string& name : files) {
    std::ifstream in(name, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "input %s (%zu bytes)\n", name.c_str(), bytes.size());
    const auto start = std::chrono::steady_clock::now();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > slowest) {
      slowest = seconds;
      slowestName = name;
    }
    if (PeakResidentMB() > kMemoryLimitMB) {
      std::fprintf(stderr, "memory grew past %ld MB on %s\n", kMemoryLimitMB, name.c_str());
      return 1;
    }
  }
  std::printf("%zu inputs replayed; slowest %.3f s (%s); peak %ld MB\n", files.size(), slowest,
              slowestName.c_str(), PeakResidentMB());
  return 0;
}
