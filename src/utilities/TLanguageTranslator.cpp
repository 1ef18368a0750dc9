/*
 * Looks up translations in the value list it inherits: the constructor finds the language's file,
 * reads its whole data fork into one block, parses it into the list and marks the translator
 * active. AddTranslation marks it modified, and the destructor then saves the list back to the
 * same file.
 */
#include "utilities/TLanguageTranslator.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/core/LDataStream.h"
#include "utilities/UFormatSettings.h"

namespace {

// String-list items naming the translation files.
constexpr SInt16 kValueListWordsID = 10093, kTranslationsFolderIndex = 18;
constexpr SInt16 kDataFileNamesID = 5001, kTextSuffixIndex = 2;

struct FreeBlock {
  void operator()(void* block) const { std::free(block); }
};

}  // namespace

TLanguageTranslator::TLanguageTranslator(const LString& name) {
  FormatSettings().locateLocalizedDataFile(LStr255(kValueListWordsID, kTranslationsFolderIndex),
                                           name, LStr255(kDataFileNamesID, kTextSuffixIndex),
                                           fFile);
  // A missing file leaves the translator inactive, but fFile still names the location, so added
  // translations are saved there on destruction.
  if (!fFile.Exists()) return;
  fFile.OpenDataFork(fsRdPerm);
  SInt32 size = 0;
  // The block is released with std::free when the constructor ends, even when parsing raises.
  std::unique_ptr<void, FreeBlock> bytes(fFile.ReadDataForkBuffer(size));
  fFile.CloseDataFork();
  LDataStream stream(bytes.get(), size);
  ParseText(stream, true, true);
  fActive = true;
}

TLanguageTranslator::~TLanguageTranslator() {
  if (!fModified) return;
  if (const SInt32 err = SaveToFile(fFile)) {
    std::string path;
    fFile.GetPath(path);
    std::fprintf(stderr, "Orvane: the translations could not be saved to %s (error %d)\n",
                 path.c_str(), int(err));
  }
}

// For category "Menu" and input "Open" the key is "Menu_Open".
LStr255 TLanguageTranslator::MakeKey(const LString& category, const LString& input) {
  LStr255 key(category);
  key += '_';
  key += input;
  return key;
}

bool TLanguageTranslator::Translate(const LString& category, const LString& input,
                                    LString& out) const {
  out = input;
  if (!fActive) return false;
  LStr255 value;
  if (!GetString(MakeKey(category, input), value)) return false;
  out = value;
  return true;
}

bool TLanguageTranslator::AddTranslation(const LString& category, const LString& input,
                                         const LString& value) {
  SetString(MakeKey(category, input), value, false);
  fModified = true;
  return true;
}
