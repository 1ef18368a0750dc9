/*
 * Gathers the situation's option pair and each layer handler's options into a current list and a
 * defaults list, with the situation's pair always first. The code reads and writes them as two
 * option files, appearance and view defaults, each built from the same value list filtered by
 * flagged or unflagged entries. Presets are option files in the data and preferences presets
 * folders, listed in the Presets menu. StFadingOff turns off the application's layer-options
 * switch around bulk assignments and chunk reads. The static chunk calls go through gUOptions when
 * it is set; otherwise they use an empty options list, so the stream is still written and
 * consumed.
 */
#include "layers/UOptions.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LCommander.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LStream.h"
#include "framework/core/TFileDialog.h"
#include "framework/core/TFileFinder.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UStandardFolders.h"
#include "utilities/TValueList.h"

// The registry --------------------------------------------------------------------------------

UOptions* gUOptions = nullptr;

namespace {

constexpr SInt16 kOptionFileNames = 5000;
enum : SInt16 { kViewDefaultsNameIndex = 6, kAppearanceNameIndex = 9 };
constexpr SInt16 kFileExtensions = 10063;
constexpr SInt16 kOptionsExtensionIndex = 1;
constexpr SInt16 kMessages = 10030;
enum : SInt16 { kFileBusyIndex = 5, kFileDamagedIndex = 6 };
constexpr SInt16 kUserFolderKind = 0;
constexpr FourCharCode kDocumentType = 'xDOC';
// Document versions below this are rejected; from this version up to the next threshold the
// options are stored as chunks.
constexpr SInt32 kFirstChunkVersion = 2;
// From this version on, documents hold a value list that starts at byte 0.
constexpr SInt32 kFirstValueListDocumentVersion = 21;

constexpr SInt16 kDataFileNames = 5001, kPresetsFolderIndex = 6;
constexpr SInt16 kPresetTexts = 10039;
enum : SInt16 { kPresetDefaultNameIndex = 3, kPresetPromptIndex = 4 };
constexpr FourCharCode kPresetType = 'xOPT';
// The edition that has no option menu items.
constexpr char kNoOptionMenusEdition = 'k';
// The menu groups in the order their items are added; the top-level group comes last.
constexpr SInt32 kMenuGroups[] = {1000, 1500, 2000, 3000, 5000, 4000};
// Added after all of kMenuGroups, without the separator check.
constexpr SInt32 kTopLevelGroup = 4500;
constexpr SInt16 kMenuEnd = 32760;

// Frees the file buffer with std::free when the unique_ptr releases it, including when an
// exception unwinds.
struct FreeBlock {
  void operator()(void* block) const { std::free(block); }
};

// Null when there is no menu bar or no menu has the presets role.
LMenu* FindPresetsMenu() {
  LMenuBar* bar = LMenuBar::GetAppMenuBar();
  if (!bar || gPresetsMenuID == kNoRoleMenu) return nullptr;
  return bar->FindMenuWithId(gPresetsMenuID);
}

// The preset files of a presets folder, by name.
std::vector<LFile> ListPresets(const LFile& folder) {
  // Skips folders and any file whose type is not the preset type. The sort compares std::string
  // bytes, so upper case sorts before lower case.
  std::vector<LFile> entries, presets;
  folder.ListFolder(entries);
  std::vector<std::pair<std::string, LFile>> named;
  for (const LFile& entry : entries) {
    std::string name;
    if (entry.IsFolder() || GetFileTypeOfFile(entry) != kPresetType) continue;
    entry.GetFileName(name, false);
    named.emplace_back(name, entry);
  }
  std::sort(named.begin(), named.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [name, file] : named) presets.push_back(file);
  return presets;
}

// A file of the name, or of the name with the options extension, in the kind's presets folder.
bool FindPresetFile(SInt16 kind, const LStr255& name, LFile& out) {
  // The exact name is tried first and then the name with the extension; the first match that is
  // not a folder wins.
  const LStr255 folder(kDataFileNames, kPresetsFolderIndex);
  LStr255 withExtension(name);
  withExtension += LStr255(kFileExtensions, kOptionsExtensionIndex);
  const LStr255* candidates[] = {&name, &withExtension};
  for (const LStr255* candidate : candidates) {
    LFile file;
    if (LocateFileInStandardFolder(kind, folder, *candidate, file, false) == 0 && !file.IsFolder()) {
      out = file;
      return true;
    }
  }
  return false;
}

// The user's presets folder (made when missing) as the dialog's first folder.
void StartInUserPresets(TFileDialog& dialog) {
  // Passing true makes the folder when missing; if it still cannot be found, the dialog keeps its
  // own starting folder.
  LFile folder;
  if (!FindFileByStringID(kPreferencesFolder, kDataFileNames, kPresetsFolderIndex, true, folder))
    return;
  std::string path;
  folder.GetPath(path);
  dialog.SetInitialFolder(0, 0, LStr255(path.c_str()));
}

}  // namespace

// Saves the application's switch and clears it; the destructor puts it back. Without an
// application, it does nothing.
StFadingOff::StFadingOff() : fApplication(TXApplication::GetApplication()) {
  if (fApplication) {
    fSaved = fApplication->fPreferences.fLayerOptionsSwitch;
    fApplication->fPreferences.fLayerOptionsSwitch = false;
  }
}

StFadingOff::~StFadingOff() {
  if (fApplication) fApplication->fPreferences.fLayerOptionsSwitch = fSaved;
}

// Entry 0 of both lists is the situation's pair. Handlers reporting no current options are
// skipped, but their defaults pointer is pushed even if null. After loading both files, only the
// appearance file is written back, and the loaded state then becomes the defaults.
UOptions::UOptions(TLHList& registry) : fRegistry(registry) {
  // The situation's pair is the application's; tests and tools without start-up get one here.
  GetSituationOptionsPair(fSituationCurrent, fSituationDefault);
  if (!fSituationCurrent || !fSituationDefault) {
    CreateSituationOptionsPair();
    GetSituationOptionsPair(fSituationCurrent, fSituationDefault);
  }
  fCurrent.push_back(fSituationCurrent);
  fDefaults.push_back(fSituationDefault);
  for (TLayerHandler* handler : fRegistry.GetHandlersInOrder()) {
    TOptions* current = nullptr;
    TOptions* defaults = nullptr;
    handler->GetOptions(current, defaults);
    if (!current) continue;
    fCurrent.push_back(current);
    fDefaults.push_back(defaults);
  }
  BuildOptionGroups();
  LoadOptionFiles(kBothOptionsFiles);
  SaveOptionFiles(kAppearanceOptionsFile);
  SaveAllAsDefaults();
}

UOptions::~UOptions() {
  // The constructor does not set gUOptions; this only clears it when it points here.
  if (gUOptions == this) gUOptions = nullptr;
}

void UOptions::StoreLayerOptionsInHandlers(TSituation* situation) {
  if (!situation) return;
  StoreSituationOptionsInCurrent(situation);
  // The situation's own options are stored before those of its layers.
  for (TLayer* layer : situation->GetLayers().Get()) layer->StoreOptionsInHandler(situation);
}

void UOptions::ResetLayerOptionsFromHandlers(TSituation* situation, bool flag) {
  if (!situation) return;
  ResetSituationOptionsFromCurrent(situation);
  for (TLayer* layer : situation->GetLayers().Get())
    layer->ResetOptionsFromHandler(situation, flag);
  // After the reset, listeners are told of the change and the situation is marked modified.
  situation->BroadcastChanged(false);
  situation->SetModified(true);
}

void UOptions::WriteRegistryChunks(LStream& stream, SInt32 version) {
  // With no registry, an empty list's chunks are still written, so the stream keeps the same
  // layout.
  if (gUOptions)
    gUOptions->WriteCurrentChunks(stream, version);
  else
    TOptionsList().WriteChunks(stream, version);
}

void UOptions::ReadRegistryChunks(LStream& stream, SInt32 version) {
  if (gUOptions) {
    gUOptions->ReadCurrentChunks(stream, version);
  } else {
    // Reading into a throwaway list leaves the stream positioned after the chunks.
    TOptionsList nothing;  // the chunks are read and dropped
    nothing.ReadChunks(stream, version, nullptr);
  }
}

void UOptions::SaveAllAsDefaults() {
  {
    // The inner scope restores the switch before the handlers run.
    StFadingOff noFading;
    fSituationDefault->Assign(nullptr, *fSituationCurrent);
  }
  for (TLayerHandler* handler : fRegistry.GetHandlersInOrder()) handler->SaveOptionsAsDefault();
}

void UOptions::RevertAllToDefaults() {
  {
    StFadingOff noFading;
    fSituationCurrent->Assign(nullptr, *fSituationDefault);
  }
  for (TLayerHandler* handler : fRegistry.GetHandlersInOrder()) handler->RevertOptions();
}

void UOptions::SetDefaultsToFactory() {
  // Only the defaults change; current options follow only after RevertAllToDefaults.
  for (TOptions* options : fDefaults)
    if (options) options->SetFactoryDefaults();
}

void UOptions::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                               unsigned char* text) const {
  // Enabled state, mark and text all come from the defaults list.
  fDefaults.GetCommandState(nullptr, command, enabled, usesMark, mark, text);
}

// Does nothing without a product or menu bar, or in the edition with no option menus. For each
// group, it records the item counts of the labels and view menus, then lets every options object
// add its items. Any watched menu that grew then gets a separator. For example, a view menu of 5
// items that reaches 8 gets "-(" appended, while a group that adds nothing gets none.
void UOptions::BuildOptionGroups() {
  const TProduct* product = TProduct::GetProduct(false);
  LMenuBar* bar = LMenuBar::GetAppMenuBar();
  if (!product || !bar || product->GetEditionLetter() == kNoOptionMenusEdition) return;
  const SInt16 watchedIDs[] = {gLabelsMenuID, gViewMenuID};
  LMenu* watched[2] = {};
  for (int i = 0; i < 2; ++i)
    watched[i] = watchedIDs[i] == kNoRoleMenu ? nullptr : bar->FindMenuWithId(watchedIDs[i]);
  for (const SInt32 group : kMenuGroups) {
    SInt16 counts[2] = {};
    for (int i = 0; i < 2; ++i) counts[i] = watched[i] ? watched[i]->GetItemCount() : 0;
    for (TOptions* options : fCurrent) options->AddMenuItems(group);
    for (int i = 0; i < 2; ++i)
      if (watched[i] && watched[i]->GetItemCount() != counts[i])
        watched[i]->InsertItem(LStr255("-("), 0, kMenuEnd);
  }
  for (TOptions* options : fCurrent) options->AddMenuItems(kTopLevelGroup);
}

void UOptions::WriteCurrentChunks(LStream& stream, SInt32 version) const {
  fCurrent.WriteChunks(stream, version);
}

void UOptions::ReadCurrentChunks(LStream& stream, SInt32 version) {
  // Chunk reads assign many options at once, so this runs with the switch off.
  StFadingOff noFading;
  fCurrent.ReadChunks(stream, version, nullptr);
}

void UOptions::WriteCurrentToValueList(TValueList& list) const {
  fCurrent.WriteToValueList(list);
}

void UOptions::ReadCurrentFromValueList(const TValueList& list) {
  fCurrent.ReadFromValueList(list);
}

void UOptions::GetOptionsFileName(LStr255& out, bool viewDefaults) {
  out = LStr255(kOptionFileNames, viewDefaults ? kViewDefaultsNameIndex : kAppearanceNameIndex);
  out += LStr255(kFileExtensions, kOptionsExtensionIndex);
}

// The file lives in the user folder kind, under the product's preferences folder name.
OSErr UOptions::LocateOptionsFile(bool viewDefaults, LFile& out, bool create) {
  LStr255 name;
  GetOptionsFileName(name, viewDefaults);
  return LocateUserEditionFile(name, out, create);
}

// For both files: resets defaults to factory, reverts the current options to them, loads
// appearance and then view defaults, and stores the result as defaults. For a single type, only
// that file is loaded, with no reset and no save as defaults. Missing files are skipped without
// error.
void UOptions::LoadOptionFiles(SInt16 type) {
  if (type == kBothOptionsFiles) {
    SetDefaultsToFactory();
    RevertAllToDefaults();
  }
  for (const bool viewDefaults : {false, true}) {
    // For example, with kViewDefaultsFile the appearance pass (false) is skipped because true !=
    // false.
    if (type != kBothOptionsFiles && (type == kViewDefaultsFile) != viewDefaults) continue;
    LFile file;
    if (LocateOptionsFile(viewDefaults, file, false) == 0 && file.Exists())
      LoadOptionsFile(file, false);
  }
  if (type == kBothOptionsFiles) SaveAllAsDefaults();
}

// Writes view defaults first, then appearance, attempting both even if the first fails. It returns
// the first nonzero error, and stores everything as defaults after the view-defaults attempt
// whatever its result.
SInt32 UOptions::SaveOptionFiles(SInt16 type) {
  SInt32 result = 0;
  for (const bool viewDefaults : {true, false}) {
    if (viewDefaults ? type == kAppearanceOptionsFile : type == kViewDefaultsFile) continue;
    LFile file;
    SInt32 error = LocateOptionsFile(viewDefaults, file, true);
    if (error == fnfErr) error = 0;  // the folder exists; the file is made by the write
    if (error == 0)
      error = WriteOptionsFile(file, viewDefaults ? kViewDefaultsFile : kAppearanceOptionsFile);
    if (viewDefaults) SaveAllAsDefaults();
    if (result == 0) result = error;
  }
  return result;
}

SInt32 UOptions::WriteOptionsFile(const LFile& file, SInt16 type) const {
  TValueList list;
  list.SetAddAllowed(true);
  // Appearance files get only flagged entries, view-defaults files only unflagged ones, and
  // kBothOptionsFiles (presets) gets both.
  list.SetAllowFlagged(type != kViewDefaultsFile);
  list.SetAllowUnflagged(type != kAppearanceOptionsFile);
  WriteCurrentToValueList(list);
  const SInt32 result = list.SaveToFile(file);
  // Rebuilds the Presets menu, so a newly written preset shows up.
  BuildOptionsMenu();
  return result;
}

// Errors raised inside are caught and returned, not rethrown. An alert appears only for errors
// other than file-not-found, and only when there is an active target: error -49 picks the busy
// message, any other the damaged message.
SInt32 UOptions::LoadOptionsFile(const LFile& file, bool revertFirst) {
  if (revertFirst) RevertAllToDefaults();
  SInt32 error = 0;
  SInt32 size = 0;
  std::unique_ptr<void, FreeBlock> bytes;
  try {
    LFile reader(file);
    if (!reader.Exists()) RaiseError(fnfErr);
    reader.OpenDataFork(fsRdPerm);
    bytes.reset(reader.ReadDataForkBuffer(size));
    reader.CloseDataFork();
    // A null buffer with a nonzero size means the read could not allocate. An empty file gives
    // size 0 and goes on with an empty stream.
    if (!bytes && size != 0) RaiseError(memFullErr);
    LDataStream stream(bytes.get(), size);
    bool done = false;
    // Document files begin with a version word. Below 2 raises error 10000, and 2 to 20 are read
    // as chunks. 21 and up rewinds, so the value list reads from byte 0, version word included.
    // Files of other types are read as a value list from the start.
    if (GetFileTypeOfFile(file) == kDocumentType) {
      const SInt32 version = stream.ReadInt32();
      if (version < kFirstChunkVersion) RaiseError(10000);
      if (version < kFirstValueListDocumentVersion) {
        ReadCurrentChunks(stream, version);
        done = true;
      } else {
        stream.Seek(0, kStreamFromStart);
      }
    }
    if (!done) {
      TValueList list(stream, false, nullptr, false);
      ReadCurrentFromValueList(list);
    }
  } catch (const LException& e) {
    error = e.GetErrorCode();
  }
  if (error != 0 && error != fnfErr && LCommander::GetActiveTarget()) {
    const SInt16 index = error == -49 ? kFileBusyIndex : kFileDamagedIndex;
    ShowAlert(kMessages, LStr255(kMessages, index), LStr255(), kAlertOKButton, 0, 0);
  }
  return error;
}

// Removes items from the end until the Default preset item is last, or the menu is empty.
// Data-folder presets follow it, then the user's, each group sorted separately. Each command is
// kCmdPresetBase plus the index it is inserted after. For example, with Default at item 3, the
// first preset gets kCmdPresetBase+3 and lands at item 4.
void UOptions::BuildOptionsMenu() {
  LMenu* menu = FindPresetsMenu();
  if (!menu) return;
  SInt16 count = menu->GetItemCount();
  while (count > 0 && menu->CommandAtIndex(count) != kCmdDefaultPreset) {
    menu->RemoveItemAt(count);
    count = menu->GetItemCount();
  }
  SInt16 after = std::max<SInt16>(count, 1);
  const SInt16 defaultIndex = after;
  LFile dataPresets;
  // Without the data folder's presets folder no presets are listed, not even the user's.
  if (FindFileByStringID(kDataFolder, kDataFileNames, kPresetsFolderIndex, false, dataPresets) &&
      dataPresets.IsFolder()) {
    std::vector<LFile> presets = ListPresets(dataPresets);
    LFile userPresets;
    if (FindFileByStringID(kPreferencesFolder, kDataFileNames, kPresetsFolderIndex, false,
                           userPresets) &&
        userPresets.IsFolder()) {
      std::vector<LFile> more = ListPresets(userPresets);
      presets.insert(presets.end(), more.begin(), more.end());
    }
    // Commands above the last preset command reach nothing.
    for (const LFile& preset : presets) {
      if (kCmdPresetBase + after > kCmdLastPreset) break;
      std::string name;
      preset.GetFileName(name, true);
      menu->InsertItem(LStr255(name.c_str()), kCmdPresetBase + after, after);
      ++after;
    }
  }
  // One separator after the first item, put there when the Default item directly follows it.
  if (defaultIndex == 2) menu->InsertItem(LStr255("-("), 0, 1);
}

bool UOptions::LoadPreset(SInt32 command) {
  // Commands outside the preset range, or absent from the menu, load nothing and return false.
  if (command < kCmdFirstPreset || command > kCmdLastPreset) return false;
  LMenu* menu = FindPresetsMenu();
  const SInt16 index = menu ? menu->IndexOfCommand(command) : 0;
  if (index <= 0) return false;
  LStr255 name;
  menu->GetItemText(index, name);
  // The data folder's presets folder is made when missing; the user's is only looked in.
  LFile folder;
  FindFileByStringID(kDataFolder, kDataFileNames, kPresetsFolderIndex, true, folder);
  LFile file;
  // The data folder is searched before the preferences folder, and the item's text is used as the
  // file name.
  if (!FindPresetFile(kDataFolder, name, file) && !FindPresetFile(kPreferencesFolder, name, file))
    return false;
  // Reverts to defaults before loading, and returns true only when the load reports no error.
  return LoadOptionsFile(file, true) == 0;
}

bool UOptions::OpenOptionsFile() {
  TFileDialog dialog;
  dialog.SetFilterForType(kDocumentType);
  StartInUserPresets(dialog);
  LFile file;
  // Cancelling returns false without changing any options.
  if (!dialog.AskOpenFile(file)) return false;
  return LoadOptionsFile(file, true) == 0;
}

// Returns 1 when cancelled, otherwise the write result. The preset holds both flagged and
// unflagged entries.
SInt32 UOptions::SavePresetAs() {
  TFileDialog dialog;
  dialog.SetFilterForType(kPresetType);
  dialog.SetTitle(LStr255(kPresetTexts, kPresetPromptIndex));
  StartInUserPresets(dialog);
  LFile file;
  if (!dialog.AskSaveFile(file, nullptr, LStr255(kPresetTexts, kPresetDefaultNameIndex)))
    return 1;
  // Only files of the preset type are listed in the Presets menu.
  if (GetFileTypeOfFile(file) != kPresetType) {
    std::string path;
    file.GetPath(path);
    path += LStr255(kFileExtensions, kOptionsExtensionIndex).ToStdString();
    // For example, a chosen file "Night" becomes "Night" followed by the options extension.
    file = LFile(path);
  }
  return WriteOptionsFile(file, kBothOptionsFiles);
}

OSErr LocateUserEditionFile(const LString& name, LFile& out, bool create) {
  const TProduct* product = TProduct::GetProduct(false);
  // Without a product the folder name is empty.
  const LStr255 folder(product ? product->GetPreferencesFolderName().c_str() : "");
  return LocateFileInStandardFolder(kUserFolderKind, folder, name, out, create);
}
