// Edition files read from outside bytes: a damaged file reads as failed, a file that reads gives
// an alphabetic letter and a level of 0 to 2, and the letter makes its edition or raises the
// unknown-edition error.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "application/TProduct.h"
#include "application/UEditionFile.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"

namespace {

// Every input and seed in this file goes through this one path under the home folder.
std::string FilePath() {
  return OrvaneFuzz::HomeDir() + "/tmp/edition.dat";
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  // Writing edition 's' at level 2 and reading it back must give 's' and 2, and the product made
  // from them must report 's'.
  OrvaneFuzz::RequireReaderReached("edition_file", [] {
    const std::string path = FilePath();
    unlink(path.c_str());
    WriteEditionFile(LFile(path), 's', 2);
    char letter = 0;
    UInt8 level = 0;
    if (!ReadEditionFile(LFile(path), letter, level) || letter != 's' || level != 2) return false;
    std::unique_ptr<TProduct> product(MakeProductForLetter(letter, level));
    return product && product->GetEditionLetter() == 's';
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  // Inputs over 64 KiB (65536 bytes) are skipped.
  if (size > (1u << 16)) return 0;
  const std::string path = FilePath();
  OrvaneFuzz::WriteInputFile(path, data, size);
  char letter = 0;
  UInt8 level = 0;
  if (!ReadEditionFile(LFile(path), letter, level)) return 0;
  // The letter is cast to unsigned char so bytes above 127 are not passed to isalpha as negative
  // values.
  if (!std::isalpha(static_cast<unsigned char>(letter)) || level > kMaxEditionLevel) std::abort();
  try {
    TProduct* product = MakeProductForLetter(letter, level);
    // The product must keep the letter read, and its level may be lower than the one read but
    // never higher.
    if (product->GetEditionLetter() != letter || product->GetLevel() > level) std::abort();
    delete product;
  } catch (const LException& e) {
    // An unknown letter is the only error allowed; any other error code aborts.
    if (e.GetErrorCode() != kUnknownEditionError) std::abort();
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  const std::string path = FilePath();
  for (const auto& [letter, level] : {std::pair{'p', 0}, {'s', 2}, {'k', 1}, {'B', 0}}) {
    unlink(path.c_str());
    WriteEditionFile(LFile(path), letter, level);
    // Each seed is named by its letter and level, so 's' with 2 gives "s2.dat".
    OrvaneFuzz::WriteSeed(dir, std::string(1, letter) + std::to_string(level) + ".dat",
                          OrvaneFuzz::ReadWholeFile(path));
  }
  unlink(path.c_str());
}
