// Translation files read from outside bytes, where the translator looks for them in the data
// folder. Whatever a file holds, the translator reads it (or raises as the value-list reader
// does), answers every text it holds a key for, and a translation added to it is saved with
// what the file held and read back by the next translator.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "layers/ULocalizedFiles.h"
#include "utilities/TLanguageTranslator.h"

namespace {

const LStr255 kName("Fuzz");

// Where the translator of kName reads and saves.
std::string TranslationPath() {
  LFile file;
  LocateLocalizedFile(kDataFolder, LStr255(10093, 18), kName, LStr255(5001, 2), file, true, true);
  std::string path;
  file.GetPath(path);
  return path;
}

// A file as the translator saves it: two translations of the menu category.
std::string OwnFile() {
  std::remove(TranslationPath().c_str());
  {
    TLanguageTranslator translator(kName);
    translator.AddTranslation(LStr255("Menu"), LStr255("Open"), LStr255("Ouvrir"));
    translator.AddTranslation(LStr255("Menu"), LStr255("Save As"), LStr255("Enregistrer sous"));
  }
  return OrvaneFuzz::ReadWholeFile(TranslationPath());
}

void Fail(const char* what) {
  std::fprintf(stderr, "language translator: %s\n", what);
  std::abort();
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitPrivateDataFolder();
  if (TranslationPath().empty()) Fail("the translations folder cannot be found");
  if (OrvaneFuzz::HeaderKeys().empty()) Fail("the writer's header has no keys");
  // A file the translator saved is active and translates its texts.
  OrvaneFuzz::RequireReaderReached("language_translator", [] {
    const std::string file = OwnFile();
    if (file.empty()) return false;
    TLanguageTranslator translator(kName);
    LStr255 out;
    return translator.IsActive() &&
           translator.Translate(LStr255("Menu"), LStr255("Save As"), out) &&
           out == LStr255("Enregistrer sous");
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 18)) return 0;
  const std::string path = TranslationPath();
  if (!OrvaneFuzz::WriteInputFile(path, data, size)) return 0;
  std::map<std::string, std::string> held;
  try {
    TLanguageTranslator translator(kName);
    if (!translator.IsActive()) Fail("a translation file that exists left the translator off");
    held = OrvaneFuzz::ListPairs(translator);
    // Every key's text, split at its first '_' as the translator joins them, is answered.
    for (SInt32 i = 1; i <= translator.GetCount(); ++i) {
      const unsigned char* key = translator.GetPairAt(i)->GetKey();
      const SInt32 length = key[0];
      SInt32 split = 0;
      while (split < length && key[split + 1] != '_') ++split;
      if (split == length) continue;
      LStr255 category, text, out;
      category.AssignBytes(key + 1, split);
      text.AssignBytes(key + split + 2, length - split - 1);
      translator.Translate(category, text, out);
    }
    translator.AddTranslation(LStr255("Fuzz"), LStr255("Added"), LStr255("Ajoute"));
  } catch (const LException&) {
    return 0;
  }
  // The save kept what the file held and the translation added.
  try {
    TLanguageTranslator again(kName);
    LStr255 out;
    if (!again.Translate(LStr255("Fuzz"), LStr255("Added"), out) || !(out == LStr255("Ajoute")))
      Fail("the translation added was not saved");
    const std::map<std::string, std::string> saved = OrvaneFuzz::ListPairs(again);
    for (const auto& [key, value] : held) {
      if (OrvaneFuzz::HeaderKeys().count(key) || key == "Fuzz_Added") continue;
      const auto found = saved.find(key);
      if (found == saved.end() || found->second != value)
        Fail("the save lost a translation the file held");
    }
  } catch (const LException& e) {
    std::fprintf(stderr, "error %d\n", int(e.GetErrorCode()));
    Fail("the translator's own file does not read back");
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  OrvaneFuzz::WriteSeed(dir, "two-translations.txt", OwnFile());
  // An empty list as the translator would save it, and texts with separators and line breaks.
  std::remove(TranslationPath().c_str());
  {
    TLanguageTranslator translator(kName);
    translator.AddTranslation(LStr255("Alert"), LStr255("Quit_now?"), LStr255("Quitter\r?"));
    translator.AddTranslation(LStr255(""), LStr255(""), LStr255("empty"));
    translator.AddTranslation(LStr255("Label"), LStr255("Sirius"), LStr255(""));
  }
  OrvaneFuzz::WriteSeed(dir, "odd-keys.txt", OrvaneFuzz::ReadWholeFile(TranslationPath()));
}
