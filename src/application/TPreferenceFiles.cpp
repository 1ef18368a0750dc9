/*
 * Reads, checks and writes the user's preference files. At startup the main file is loaded as a
 * value list, falling back to the factory file or an empty list. ReadAllPreferences hands that
 * list to the record and to the other preference owners, and ValidatePreferences resets
 * out-of-range fields, which makes GetPreferences back up the file. GetPreferences then loads the
 * side files and the compression block. WritePreferencesFile writes every preference over the
 * loaded main list and saves the side lists. CopyFactoryFiles puts defaults from the data folder
 * in place.
 */
#include "application/TPreferenceFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TThemeManager.h"
#include "application/UHelpSettings.h"
#include "application/UStartupStatus.h"
#include "utilities/UStartupValues.h"
#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "layers/TLHList.h"
#include "layers/UApplicationLHList.h"
#include "layers/UOptions.h"
#include "layers/UStandardFolders.h"
#include "plugins/UInternetConnection.h"
#include "scene/TScene.h"
#include "time/HomeLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TKeyedDataFile.h"
#include "utilities/TValueList.h"
#include "utilities/UFileHelpers.h"
#include "widgets/UUnitPreferences.h"

namespace {

// Item kBackupSuffixItem of this list is appended to the preferences path to name the backup.
constexpr SInt16 kFileNames = 10000;
constexpr SInt16 kDataFileNames = 5001;
constexpr SInt16 kDefaultsFolderItem = 7;
constexpr SInt16 kBackupSuffixItem = 7;
// Key under which the launch-count file stores the count.
constexpr SInt16 kPreferenceKeys = 10108;
constexpr SInt16 kLaunchCountItem = 121;

// One range check for a numeric preference field. fGet reads the field as a double, and
// fSetFactory copies the factory value over it.
struct SRule {
  SInt16 fList;
  SInt16 fItem;
  double fLowest;
  double fHighest;
  double (*fGet)(const TPreferences&);
  void (*fSetFactory)(TPreferences&, const TPreferences&);
};

// The lambdas capture nothing, so they convert to the plain function pointers SRule holds. The
// field is named once and used by both.
#define ORVANE_RULE(list, item, low, high, field)                                 \
  {                                                                               \
    list, item, low, high, [](const TPreferences& p) { return double(p.field); }, \
        [](TPreferences& p, const TPreferences& f) { p.field = f.field; }         \
  }

// Checked in order by ValidatePreferences. For example, fGeneral29 at 600 lies outside -500..500,
// so it is reset to the factory value and counted as one mend.
const SRule kRules[] = {
    ORVANE_RULE(10070, 42, 0, 1000000, fLocationNumber42),
    ORVANE_RULE(10070, 50, 0, 1000000, fSceneFraction50),
    ORVANE_RULE(10070, 53, 0, 1000000, fUndoLevels),
    ORVANE_RULE(10070, 4, -1000000, 1000000, fHomeGazeAzimuth),
    ORVANE_RULE(10070, 39, -1000000, 1000000, fHomeGazeAltitude),
    ORVANE_RULE(10070, 25, -1000000, 1000000, fMaximumFieldOfView),
    ORVANE_RULE(10070, 29, -500, 500, fGeneral29),
};
#undef ORVANE_RULE

// Every fallback and every initial list uses this same empty form, so callers never get null.
std::unique_ptr<TValueList> NewEmptyList() {
  return std::make_unique<TValueList>(0, 2);
}

}  // namespace

// Returns how many fields were replaced, and zero means the record passed. NaN fails every
// comparison, so it is tested on its own; without that test it would pass the range check.
int ValidatePreferences(TPreferences& record) {
  const TPreferences factory;
  int mended = 0;
  for (const SRule& rule : kRules) {
    const double value = rule.fGet(record);
    if (std::isnan(value) || value < rule.fLowest || value > rule.fHighest) {
      rule.fSetFactory(record, factory);
      ++mended;
    }
  }
  return mended;
}

// All four lists start non-null, so WritePreferencesFile can use them even if no file was read.
TPreferenceFiles::TPreferenceFiles()
    : fBrowserStates(NewEmptyList()),
      fColumnWidths(NewEmptyList()),
      fMovieCache(NewEmptyList()),
      fLaunchCountList(NewEmptyList()) {}

TPreferenceFiles::~TPreferenceFiles() = default;

// Uses the product's preferences subfolder when a product exists, and an empty subfolder name
// otherwise. The locate call's error is ignored, so the returned file may not exist.
LFile TPreferenceFiles::LocateFile(SInt16 item, bool create) const {
  LStr255 subFolder;
  if (TProduct* product = TProduct::GetProduct(false)) product->GetPreferencesFolderName(subFolder);
  LFile file;
  LocateFileInStandardFolder(kPreferencesFolder, subFolder, LStr255(kUserFolderNames, item), file,
                             create);
  return file;
}

LFile TPreferenceFiles::LocatePreferencesFile(bool create) const {
  return LocateFile(kPreferencesFileItem, create);
}

// The backup sits beside the preferences file, named by appending the suffix string to its full
// path.
LFile TPreferenceFiles::BackupFile() const {
  std::string path;
  LocatePreferencesFile(false).GetPath(path);
  return LFile(path + LStr255(kFileNames, kBackupSuffixItem).ToStdString());
}

namespace {

// The factory preferences file of the data folder's defaults, when it is there.
bool LocateFactoryPreferencesFile(LFile& file) {
  // True when the locate call reports noErr.
  return LocateFileInStandardFolder(kDataFolder, LStr255(kDataFileNames, kDefaultsFolderItem),
                                    LStr255(kUserFolderNames, kPreferencesFileItem), file,
                                    false) == noErr;
}

}  // namespace

// The factory file is tried whenever the user's list is null, whether the read threw or returned
// nothing. An exception from the factory file goes on to the caller.
std::unique_ptr<TValueList> TPreferenceFiles::LoadStartupList() const {
  const LFile preferences = LocatePreferencesFile(false);
  std::unique_ptr<TValueList> list;
  try {
    list = LoadValueListFile(preferences, true);
  } catch (const LException& e) {
    // A damaged preferences file does not stop the start: the factory preferences stand in,
    // the trace says what was ignored, and a copy of the file keeps what it held, since the
    // next write replaces it.
    std::string path;
    preferences.GetPath(path);
    std::error_code error;
    // The error_code overload keeps a failed copy from throwing, so startup continues either way.
    std::filesystem::copy_file(path, path + ".damaged",
                               std::filesystem::copy_options::overwrite_existing, error);
    const std::string text = "The preferences file \"" + path + "\" cannot be read (error " +
                             std::to_string(e.GetErrorCode()) +
                             ") and is ignored; the factory preferences are used, and the file "
                             "is kept as \"" + path + ".damaged\"";
    WriteStartupTrace(text.c_str());
    list.reset();
  }
  LFile factory;
  if (!list && LocateFactoryPreferencesFile(factory)) list = LoadValueListFile(factory, true);
  return list ? std::move(list) : NewEmptyList();
}

// A missing or unreadable file gives an empty list, never null.
std::unique_ptr<TValueList> TPreferenceFiles::LoadOrEmpty(const LFile& file) {
  std::unique_ptr<TValueList> list;
  if (file.Exists()) {
    try {
      list = LoadValueListFile(file, true);
    } catch (const LException&) {
      list.reset();  // a damaged side file reads as empty; it is rewritten at the next write
    }
  }
  return list ? std::move(list) : NewEmptyList();
}

// Every owner reads from the same list. Validation runs last, so its count covers what record
// read.
int TPreferenceFiles::ReadAllPreferences(TPreferences& record, const TValueList& list) {
  record.ReadFromValueList(list);
  LoadFOVUnits(list);
  LoadTimeUnits(list);
  if (gInternetConnection) UNetscape::ReadPreferences(list);
  if (TProduct* product = TProduct::GetProduct(false)) product->ReadPreferences(list);
  if (TLHList* handlers = GetApplicationLHList()) handlers->ReadPreferences(list);
  ReadHelpSettings(list);
  return ValidatePreferences(record);
}

void TPreferenceFiles::WriteAllPreferences(const TPreferences& record, TValueList& list,
                                           EPreferenceAudience audience) const {
  // The record writes with its flag set only for the kThisMachine audience.
  record.WriteToValueList(list, audience == EPreferenceAudience::kThisMachine);
  SaveTimeUnits(list);
  SaveFOVUnits(list);
  if (TProduct* product = TProduct::GetProduct(false)) product->WritePreferences(list);
  if (TLHList* handlers = GetApplicationLHList()) handlers->WritePreferences(list);
  WriteHelpSettings(list);
  WriteWindowFrames(list);
  WriteHomeLocation(list);
  if (gInternetConnection) UNetscape::WritePreferences(list);
}

namespace {
// The order in which the floating-window frames are read and written.
constexpr SInt16 kWindowFrameOrder[] = {5,  10, 6,  7,  8,  15, 9,  21, 11,
                                        12, 13, 14, 16, 17, 18, 19, 20};
}  // namespace

// Maps a frame item to its slot, so kFirstWindowFrameItem gives index 0. Items outside the range
// throw paramErr.
SavedWindowFrame& TPreferenceFiles::GetWindowFrame(SInt16 item) {
  if (item < kFirstWindowFrameItem || item > kLastWindowFrameItem) {
    throw LException(paramErr);
  }
  return fWindowFrames[item - kFirstWindowFrameItem];
}

void TPreferenceFiles::ReadWindowFrames(const TValueList& list) {
  for (SInt16 item : kWindowFrameOrder) {
    GetWindowFrame(item).ReadFromValueList(list, kWindowFrameKeys, item);
  }
}

// Indexes directly with the same items that ReadWindowFrames checks through GetWindowFrame.
void TPreferenceFiles::WriteWindowFrames(TValueList& list) const {
  for (SInt16 item : kWindowFrameOrder) {
    fWindowFrames[item - kFirstWindowFrameItem].WriteToValueList(list, kWindowFrameKeys, item);
  }
}

void TPreferenceFiles::GetPostLayerPreferences(const TValueList* list) {
  // A null list leaves the frames and home location as they were.
  if (list == nullptr) return;
  ReadWindowFrames(*list);
  ReadHomeLocation(*list);
}

void TPreferenceFiles::GetPreferences(TPreferences& record, const TValueList* list) {
  if (list != nullptr) {
    // Any mended value makes a backup of the file as it was read, before the next write replaces
    // its bad values.
    if (ReadAllPreferences(record, *list) > 0) {
      // Keep the file as it was read before its bad values are replaced at the next write.
      const LFile file = LocatePreferencesFile(false);
      if (file.Exists()) CopyFileTo(file, BackupFile());
    }
  }
  // The once flags are cleared on every read, whether or not a list was given.
  record.fOnceFlag106 = record.fOnceFlag107 = record.fOnceFlag108 = false;
  record.fOnceFlag109 = record.fOnceFlag110 = record.fOnceFlag111 = false;

  // Reset first, so a missing browser file leaves an empty list instead of the previous one.
  fBrowserStates = NewEmptyList();
  const LFile browser = LocateFile(kBrowserStateFileItem, false);
  if (browser.Exists()) {
    fBrowserStates = LoadOrEmpty(browser);
    // Browser state lives in its own file and is read into the same record after the main list.
    record.ReadFromValueList(*fBrowserStates);
  }
  // Located with create true, unlike the browser file. A new file reads as empty.
  fColumnWidths = LoadOrEmpty(LocateFile(kColumnWidthFileItem, true));
  fMovieCache = LoadOrEmpty(LocateFile(kMovieCacheFileItem, true));
  ReadCompressionBlock();
}

// Any early return or failure leaves fCompression empty and fHasCompression false. The flag
// becomes true only after the whole block is read.
void TPreferenceFiles::ReadCompressionBlock() {
  fCompression.clear();
  fHasCompression = false;
  if (fKeyedDataFile == nullptr) return;
  SInt32 offset = 0;
  SInt32 length = 0;
  LStream* stream =
      fKeyedDataFile->FindBlock(kCompressionBlockKeyA, kCompressionBlockKeyB, offset, length);
  if (stream == nullptr) return;
  // kLengthOfStream stands for the whole stream. For a length of 12, the four-byte tag leaves 8
  // bytes of settings.
  if (length == TKeyedDataFile::kLengthOfStream) length = stream->GetLength();
  if (length <= 4) return;
  try {
    stream->Seek(offset, kStreamFromStart);
    if (stream->ReadInt32() != kCompressionTag) return;
    fCompression.resize(static_cast<size_t>(length - 4));
    stream->ReadOrThrow(fCompression.data(), length - 4);
    fHasCompression = true;
  } catch (const LException&) {
    fCompression.clear();
  }
}

// Marks the settings as present, so WritePreferencesFile writes the block even for an empty
// vector.
void TPreferenceFiles::SetCompressionSettings(const std::vector<UInt8>& bytes) {
  fCompression = bytes;
  fHasCompression = true;
}

namespace {

// The locate call's error is ignored, and callers check Exists.
LFile DataFolderFile(SInt16 subFolderItem, const LStr255& name) {
  LFile file;
  LocateFileInStandardFolder(kDataFolder, LStr255(kDataFileNames, subFolderItem), name, file,
                             false);
  return file;
}

// Writes the copy beside the target and renames it into place.
void ReplaceWithCopy(const LFile& source, const LFile& target) {
  std::string path;
  if (!target.GetPath(path) || path.empty()) return;
  const std::string beside = path + ".factory-copy";
  // A failed copy removes the partial file and leaves the target untouched.
  if (CopyFileTo(source, LFile(beside)) != 0) {
    std::remove(beside.c_str());
    return;
  }
  // If the rename fails, the copy beside the target is removed and the target stays unchanged.
  if (std::rename(beside.c_str(), path.c_str()) != 0) std::remove(beside.c_str());
}

}  // namespace

// Copies each factory file from the defaults folder when its rule asks. kForceOrMissing copies
// when forced or when the target is missing, and kForceOrPresent when forced or when the target is
// present. kOnlyMissing copies only when the target is missing, even when forced.
void TPreferenceFiles::CopyFactoryFiles(bool force) const {
  LStr255 optionsName(kUserFolderNames, 8);
  optionsName.AppendCString(LStr255(10063, 1).ToStdString().c_str());
  LStr255 defaultOptions(kUserFolderNames, 6);
  defaultOptions.AppendCString(LStr255(10063, 1).ToStdString().c_str());
  LStr255 document;
  if (TProduct* product = TProduct::GetProduct(false))
    product->GetDefaultDocumentFileName(document);
  LStr255 subFolder;
  if (TProduct* product = TProduct::GetProduct(false)) product->GetPreferencesFolderName(subFolder);

  enum EWhen { kForceOrMissing, kForceOrPresent, kOnlyMissing };
  struct SCopy {
    LStr255 name;
    bool toDataFolder;
    EWhen when;
  } copies[] = {
      {optionsName, true, kForceOrMissing},
      {defaultOptions, false, kForceOrMissing},
      {document, false, kForceOrPresent},
      {LStr255(10040, 2), false, kForceOrMissing},
      {LStr255(kUserFolderNames, 5), false, kOnlyMissing},
  };
  for (const SCopy& copy : copies) {
    // Entries with an empty name, such as a missing product document name, are skipped.
    if (copy.name.GetLength() == 0) continue;
    const LFile source = DataFolderFile(kDefaultsFolderItem, copy.name);
    if (!source.Exists()) continue;
    // Located without making the file, so that a missing target is seen as missing.
    LFile target;
    if (copy.toDataFolder) {
      // The first entry goes to a data subfolder, and the rest go to the product's preferences
      // subfolder.
      LocateFileInStandardFolder(kDataFolder, LStr255(kDataFileNames, 6), copy.name, target, false);
    } else {
      LocateFileInStandardFolder(kPreferencesFolder, subFolder, copy.name, target, false);
    }
    LFile parent;
    // The target's folder is made first so the copy can be written into it.
    if (target.GetParentFolder(parent) && !parent.Exists()) parent.CreateFolder();
    const bool present = target.Exists();
    const bool wanted = copy.when == kOnlyMissing      ? !present
                        : copy.when == kForceOrPresent ? force || present
                                                       : force || !present;
    if (wanted) ReplaceWithCopy(source, target);
  }
}

void TPreferenceFiles::ReadLaunchCount() {
  fLaunchCountList = LoadOrEmpty(LocateFile(kLaunchCountFileItem, false));
  // Set to zero first, so an absent key or an empty list reads as zero.
  fLaunchCount = 0;
  fLaunchCountList->GetLongAt(kPreferenceKeys, kLaunchCountItem, fLaunchCount);
}

void TPreferenceFiles::WritePreferencesFile(const TPreferences& record) {
  // An existing file is backed up first, and a missing one is created.
  LFile file = LocatePreferencesFile(false);
  if (file.Exists()) {
    CopyFileTo(file, BackupFile());  // errors here are ignored
  } else {
    file = LocatePreferencesFile(true);
  }

  std::unique_ptr<TValueList> list;
  try {
    list = LoadValueListFile(file, true);
  } catch (const LException&) {
    list.reset();
  }
  // Writing over the loaded list keeps keys that no owner writes. A new or unreadable file starts
  // empty.
  if (!list) list = NewEmptyList();
  list->SetAddAllowed(true);
  WriteAllPreferences(record, *list);
  list->SaveToFile(file);

  fBrowserStates->SetAddAllowed(true);
  record.WriteBrowserStateToValueList(*fBrowserStates);
  fBrowserStates->SaveToFile(LocateFile(kBrowserStateFileItem, true));

  if (fLaunchCountList) {
    fLaunchCountList->SetAddAllowed(true);
    // Each write counts one more launch, stopping at SInt32's maximum so the count never
    // overflows.
    if (fLaunchCount < std::numeric_limits<SInt32>::max()) ++fLaunchCount;
    fLaunchCountList->SetLongAt(kPreferenceKeys, kLaunchCountItem, fLaunchCount, false);
    fLaunchCountList->SaveToFile(LocateFile(kLaunchCountFileItem, true));
  }
  fColumnWidths->SetAddAllowed(true);
  fColumnWidths->SaveToFile(LocateFile(kColumnWidthFileItem, true));
  fMovieCache->SetAddAllowed(true);
  fMovieCache->SaveToFile(LocateFile(kMovieCacheFileItem, true));

  // Written only when settings were read or set, in the same form ReadCompressionBlock expects:
  // the tag, then the bytes.
  if (fKeyedDataFile != nullptr && fHasCompression) {
    if (TFastHandleStream* block =
            fKeyedDataFile->GetBlockStream(kCompressionBlockKeyA, kCompressionBlockKeyB)) {
      block->WriteInt32(kCompressionTag);
      block->WriteOrThrow(fCompression.data(), static_cast<SInt32>(fCompression.size()));
    }
  }
  // Every save keeps the themes' settings too (the preference pages change them); a theme
  // that cannot be written is left out without failing the save.
  TThemeManager::SaveThemes();
}

// Built-in values sized by physical memory come first, then the handler and help defaults, the
// current scene's layer options, the factory files and the product defaults. The factory
// preferences file is read last, so its values win.
void TPreferenceFiles::FactoryDefaultPrefs(TPreferences& record, bool force) {
  record.SetFactoryValues(GetTotalPhysicalMemory(), false);
  if (TLHList* handlers = GetApplicationLHList()) handlers->SetDefaultPreferences();
  SetHelpSettingsDefaults();
  if (gCurrentScene && gCurrentScene->GetSituation()) {
    UOptions::ResetLayerOptionsFromHandlers(gCurrentScene->GetSituation(), true);
  }
  CopyFactoryFiles(force);
  if (TProduct* product = TProduct::GetProduct(false)) product->SetFactoryDefaults(record);

  LFile factory;
  if (LocateFactoryPreferencesFile(factory)) {
    // A damaged factory file leaves the built-in values.
    std::unique_ptr<TValueList> list = LoadOrEmpty(factory);
    record.ReadFromValueList(*list);
  }
}
