#include "support/TestEdition.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "application/UEditionFile.h"
#include "framework/core/LFile.h"

namespace OrvaneTest {

void UseEdition(char letter, UInt8 level) {
  TProduct* next = MakeProductForLetter(letter, level);
  delete TProduct::sProduct;
  TProduct::sProduct = next;
}

TTestEdition& TestEdition() {
  if (auto* edition = dynamic_cast<TTestEdition*>(TProduct::sProduct)) return *edition;
  delete TProduct::sProduct;
  auto* edition = new TTestEdition;
  TProduct::sProduct = edition;
  return *edition;
}

void WriteTestEditionFile(const std::string& dataFolder, char letter, SInt32 level) {
  const std::string folder = dataFolder + "/" + EditionFileFolderName().ToStdString();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + EditionFileName().ToStdString();
  std::filesystem::remove(path);
  if (!WriteEditionFile(LFile(path), letter, level))
    throw std::runtime_error("cannot write the edition file " + path);
}

}  // namespace OrvaneTest
