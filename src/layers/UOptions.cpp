#include "layers/UOptions.h"

#include <cstdlib>

#include "application/TProduct.h"
#include "framework/core/LCommander.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LStream.h"
#include "framework/core/TFileFinder.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "layers/UStandardFolders.h"
#include "utilities/TValueList.h"

std::map<SInt32, SInt32>& UOptions::GlobalOptions() {
  static std::map<SInt32, SInt32> options;
  return options;
}

std::map<SInt32, SInt32>& UOptions::HandlerOptions() {
  static std::map<SInt32, SInt32> options;
  return options;
}

void UOptions::StoreLayerOptionsInHandlers(TSituation* situation) {
  if (situation) HandlerOptions() = situation->LayerOptions();
}

void UOptions::ResetLayerOptionsFromHandlers(TSituation* situation, bool) {
  if (!situation) return;
  situation->LayerOptions() = HandlerOptions();
  situation->BroadcastChanged(false);
}

void UOptions::StoreGlobalOptionsInHandlers() {
  HandlerOptions() = GlobalOptions();
}

void UOptions::ResetGlobalOptionsFromHandlers() {
  GlobalOptions() = HandlerOptions();
}

void UOptions::WriteHandlerOptions(LStream& stream, SInt32) {
  stream.WriteInt32(SInt32(HandlerOptions().size()));
  for (const auto& [key, value] : HandlerOptions()) {
    stream.WriteInt32(key);
    stream.WriteInt32(value);
  }
}

void UOptions::ReadHandlerOptions(LStream& stream, SInt32) {
  const SInt32 count = stream.ReadInt32();
  if (count < 0 || count > stream.BytesLeft() / 8) RaiseError(-19);
  std::map<SInt32, SInt32> options;
  for (SInt32 i = 0; i < count; ++i) {
    const SInt32 key = stream.ReadInt32();
    options[key] = stream.ReadInt32();
  }
  HandlerOptions() = std::move(options);
}

// The registry --------------------------------------------------------------------------------

UOptions* gUOptions = nullptr;

namespace {

constexpr SInt16 kUserFolderNames = 5000;
enum : SInt16 { kViewDefaultsNameIndex = 6, kAppearanceNameIndex = 9 };
constexpr SInt16 kFileExtensions = 10063;
constexpr SInt16 kOptionsExtensionIndex = 1;
constexpr SInt16 kMessages = 10030;
enum : SInt16 { kFileBusyIndex = 5, kFileDamagedIndex = 6 };
constexpr SInt16 kUserFolderKind = 0;
constexpr FourCharCode kDocumentType = 'xDOC';
constexpr SInt32 kFirstChunkVersion = 2;
constexpr SInt32 kFirstValueListDocumentVersion = 21;

struct FreeBlock {
  void operator()(void* block) const { std::free(block); }
};

}  // namespace

UOptions::UOptions(TLHList& registry)
    : fRegistry(registry),
      fSituationCurrent(std::make_unique<TSituationOptions>()),
      fSituationDefault(std::make_unique<TSituationOptions>()) {
  fCurrent.push_back(fSituationCurrent.get());
  fDefaults.push_back(fSituationDefault.get());
  for (TLayerHandler* handler : fRegistry.GetHandlersInOrder()) {
    TOptions* current = nullptr;
    TOptions* defaults = nullptr;
    handler->GetOptions(current, defaults);
    if (!current) continue;
    fCurrent.push_back(current);
    fDefaults.push_back(defaults);
  }
  LoadOptionFiles(kBothOptionsFiles);
  SaveOptionFiles(kAppearanceOptionsFile);
  SaveAllAsDefaults();
}

UOptions::~UOptions() {
  if (gUOptions == this) gUOptions = nullptr;
}

void UOptions::SaveAllAsDefaults() {
  fSituationDefault->Assign(nullptr, *fSituationCurrent);
  for (TLayerHandler* handler : fRegistry.GetHandlersInOrder()) handler->SaveOptionsAsDefault();
}

void UOptions::RevertAllToDefaults() {
  fSituationCurrent->Assign(nullptr, *fSituationDefault);
  for (TLayerHandler* handler : fRegistry.GetHandlersInOrder()) handler->RevertOptions();
}

void UOptions::SetDefaultsToFactory() {
  for (TOptions* options : fDefaults)
    if (options) options->SetFactoryDefaults();
}

void UOptions::WriteCurrentChunks(LStream& stream, SInt32 version) const {
  fCurrent.WriteChunks(stream, version);
}

void UOptions::ReadCurrentChunks(LStream& stream, SInt32 version) {
  fCurrent.ReadChunks(stream, version, nullptr);
}

void UOptions::WriteCurrentToValueList(TValueList& list) const {
  fCurrent.WriteToValueList(list);
}

void UOptions::ReadCurrentFromValueList(const TValueList& list) {
  fCurrent.ReadFromValueList(list);
}

void UOptions::GetOptionsFileName(LStr255& out, bool viewDefaults) {
  out = LStr255(kUserFolderNames, viewDefaults ? kViewDefaultsNameIndex : kAppearanceNameIndex);
  out += LStr255(kFileExtensions, kOptionsExtensionIndex);
}

void UOptions::LoadOptionFiles(SInt16 type) {
  if (type == kBothOptionsFiles) {
    SetDefaultsToFactory();
    RevertAllToDefaults();
  }
  for (const bool viewDefaults : {false, true}) {
    if (type != kBothOptionsFiles && (type == kViewDefaultsFile) != viewDefaults) continue;
    LStr255 name;
    GetOptionsFileName(name, viewDefaults);
    LFile file;
    if (LocateUserEditionFile(name, file, false) == 0 && file.Exists())
      LoadOptionsFile(file, false);
  }
  if (type == kBothOptionsFiles) SaveAllAsDefaults();
}

SInt32 UOptions::SaveOptionFiles(SInt16 type) {
  SInt32 result = 0;
  for (const bool viewDefaults : {true, false}) {
    if (viewDefaults ? type == kAppearanceOptionsFile : type == kViewDefaultsFile) continue;
    LStr255 name;
    GetOptionsFileName(name, viewDefaults);
    LFile file;
    SInt32 error = LocateUserEditionFile(name, file, true);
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
  list.SetAllowFlagged(type != kViewDefaultsFile);
  list.SetAllowUnflagged(type != kAppearanceOptionsFile);
  WriteCurrentToValueList(list);
  return list.SaveToFile(file);
}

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
    if (!bytes && size != 0) RaiseError(memFullErr);
    LDataStream stream(bytes.get(), size);
    bool done = false;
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

OSErr LocateUserEditionFile(const LString& name, LFile& out, bool create) {
  const TProduct* product = TProduct::GetProduct(false);
  const LStr255 folder(product ? product->GetPreferencesFolderName().c_str() : "");
  return LocateFileInStandardFolder(kUserFolderKind, folder, name, out, create);
}
