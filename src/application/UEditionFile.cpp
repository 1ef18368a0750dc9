/*
 * Finds and checks the installation's edition file at start-up and turns its letter and level into
 * the product object. CreateProductEdition returns at once until QuickTime has started, then makes
 * sure a data folder is known, looks for the file in the defaults sub-folder, reads it with
 * ReadEditionFile and stores the product MakeProductForLetter builds in TProduct::sProduct. A
 * missing data folder or a missing or bad file shows a start-up alert and ends the program with
 * exit code 1. WriteEditionFile writes the same two blocks under the same keys.
 */
#include "application/UEditionFile.h"

#include <cctype>

#include "application/TAlvorProduct.h"
#include "application/TBrentaProduct.h"
#include "application/TCorvelProduct.h"
#include "application/TDusaneProduct.h"
#include "application/TElvarProduct.h"
#include "application/TFennickProduct.h"
#include "application/TGastelProduct.h"
#include "application/TLindorProduct.h"
#include "application/TMarwenProduct.h"
#include "application/TProduct.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UProgramEntry.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTResources.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TKeyedDataFile.h"

namespace {

constexpr SInt16 kFileNames = 10000, kEditionFileIndex = 9;
constexpr SInt16 kDataFileNames = 5001, kDefaultsFolderIndex = 7;
constexpr SInt16 kMessages = 10030, kNoDataFolderIndex = 2, kNoDataFolderInfoIndex = 3,
                 kBadEditionFileIndex = 56, kQuitButtonIndex = 25;

// The info text is optional: 0 gives an empty string; the alert offers only the quit button, and
// the program exits with code 1 afterwards, so this never returns.
[[noreturn]] void FailStartup(SInt16 message, SInt16 info) {
  ShowAlert(kMessages, LStr255(kMessages, message), info ? LStr255(kMessages, info) : LStr255(),
            kQuitButtonIndex, kHideButton, kHideButton);
  ExitProgram(1);
}

bool DataFolderKnown() {
  LFile folder;
  // A known standard data folder that really is a folder settles the question without searching.
  if (GetStandardFolderFile(kDataFolder, folder) && folder.IsFolder()) return true;
  // A tool or test that chose the folder keeps it; else the first one beside the program.
  return IsProgramDataFolderSet() ? InitDataFolder() : FindAnyDataFolder();
}

}  // namespace

LStr255 EditionFileName() {
  return LStr255(kFileNames, kEditionFileIndex);
}

LStr255 EditionFileFolderName() {
  return LStr255(kDataFileNames, kDefaultsFolderIndex);
}

bool WriteEditionFile(const LFile& file, char letter, SInt32 level) {
  try {
    TKeyedDataFile keyed(file);
    TFastHandleStream* letterBlock = keyed.GetBlockStream(kEditionFileKey, kEditionLetterKey);
    TFastHandleStream* levelBlock = keyed.GetBlockStream(kEditionFileKey, kEditionLevelKey);
    if (!letterBlock || !levelBlock) return false;
    // The letter is stored as an unsigned byte widened to 32 bits, so 'k' is written as 107.
    letterBlock->WriteInt32(SInt32(UInt8(letter)));
    levelBlock->WriteInt32(level);
    // Only a WriteBack result of 0 counts as written; any framework exception while opening or
    // writing also gives false.
    return keyed.WriteBack() == 0;
  } catch (const LException&) {
    return false;
  }
}

bool ReadEditionFile(const LFile& file, char& letter, UInt8& level) {
  if (!file.Exists() || file.IsFolder()) return false;
  try {
    TKeyedDataFile keyed(file);
    SInt32 word = 0;
    if (!keyed.ReadBlockWord(kEditionFileKey, kEditionLetterKey, word)) return false;
    // Only the low byte of the word is kept as the letter.
    const char c = char(word & 0xFF);
    // The byte goes through unsigned char because isalpha on a negative char value is undefined.
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    SInt32 levelWord = 0;
    if (!keyed.ReadBlockWord(kEditionFileKey, kEditionLevelKey, levelWord)) return false;
    // A negative level is as impossible as one above 2.
    if (levelWord < 0 || levelWord > kMaxEditionLevel) return false;
    // Both outputs are set only after every check has passed, so a failed read leaves letter and
    // level as they were.
    letter = c;
    level = UInt8(levelWord);
    return true;
  } catch (const LException&) {
    return false;  // a damaged file
  }
}

// Only some editions take the level; any letter not listed, an upper-case one included even though
// the reader accepts it, raises kUnknownEditionError.
TProduct* MakeProductForLetter(char letter, UInt8 level) {
  switch (letter) {
    case 'a':
      return new TElvarProduct;
    case 'd':
      return new TFennickProduct;
    case 'g':
      return new TFennickLiteProduct;
    case 'i':
      return new TLindorProduct;
    case 'k':
      return new TAlvorProduct(level);
    case 'l':
      return new TBrentaProduct(level);
    case 'm':
      return new TGastelHollinProduct;
    case 'o':
      return new TFennickHollinProduct;
    case 'p':
      return new TCorvelProduct(level);
    case 's':
      return new TGastelProduct;
    case 't':
      return new TMarwenProduct(level);
    case 'y':
      return new TDusaneProduct(level);
    default:
      RaiseError(kUnknownEditionError);
  }
}

void CreateProductEdition() {
  // Without QuickTime nothing is made and sProduct is left as it was.
  if (!gQuickTimeStarted) return;
  if (!DataFolderKnown()) FailStartup(kNoDataFolderIndex, kNoDataFolderInfoIndex);

  LFile file;
  char letter = 0;
  UInt8 level = 0;
  // The file is read only when the search returns 0; either failure leads to the same alert.
  const bool read = LocateFileInStandardFolder(kDataFolder, EditionFileFolderName(),
                                               EditionFileName(), file, false) == 0 &&
                    ReadEditionFile(file, letter, level);
  if (!read) FailStartup(kBadEditionFileIndex, 0);
  // The product is made with new and kept in the static TProduct::sProduct.
  TProduct::sProduct = MakeProductForLetter(letter, level);
}
