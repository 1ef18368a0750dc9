/*
 * Builds and owns the application's layer handlers. Initialize registers the built-in handlers and
 * then scans the data folder. There, text files become description lists, handler-adopted text or
 * 3-D handlers, and data files are routed by their first byte to the planet, star, image, custom
 * or 3-D handlers. Handlers sit in two maps: fIDMap for lookup by id, where a later handler of an
 * id replaces the earlier one, and fOrderMap, which holds every one and drives every ordered walk.
 * A file's stream passes to whoever takes it; otherwise it is deleted here.
 */
#include "layers/TLHList.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "application/UStartupStatus.h"
#include "framework/core/LException.h"
#include "framework/core/LFileStream.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "graphics/TOpenGLDrawer.h"
#include "guides/TGuideHandlers.h"
#include "horizons/THorizonHandlers.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TSituation.h"
#include "layers/UStandardFolders.h"
#include "observing/TTelradLH.h"
#include "planets/TPlanetLH.h"
#include "platform/win32/WinFiles.h"
#include "selection/TInfoLH.h"
#include "skylayers/TDataSetHandlers.h"
#include "stars/TStarLH.h"
#include "utilities/TValueList.h"

namespace {

constexpr SInt16 kMessages = 10030, kNoDatabaseIndex = 1, kQuitButtonIndex = 25;
constexpr SInt16 kStartupStatus = 10041;
constexpr SInt16 kLayersStatusIndex = 6, kDefaultImagesStatusIndex = 12, kScanStatusIndex = 31;
constexpr SInt16 kDescriptionKeys = 10085, kKindKeyIndex = 1;
constexpr SInt16 kValueListWords = 10093, kItemTagIndex = 1;
constexpr SInt16 kDataFileErrors = 10109;
constexpr SInt16 kDescriptionKinds = 10123;
constexpr SInt16 kFileAlerts = 10150, kNoticeIndex = 3, kNoticeInfoIndex = 4;
constexpr SInt16 kCatalogueNames = 10170, kUSNOFolderIndex = 10;
constexpr SInt32 kDescriptionProbeBytes = 2000;
constexpr SInt32 kAllSkyVideoMemory = 32;  // megabytes

// Shows the start-up status string at the given index of the start-up list, through the
// application and on the splash screen.
void Status(SInt16 index, TSplashScreen* splash) {
  ReportStartupStatus(TXApplication::GetApplication(), LStr255(kStartupStatus, index), splash);
}

// The GLSL capability query of the graphics layer has not come yet: no shaders are known.
bool DoesHardwareSupportGLSL() {
  // Because this is false, a continent-outline description in ReadDescriptionList never adds a
  // handler.
  return false;
}

// Whether the stream starts like a value list: the item tag within its first 2000 bytes.
bool StartsLikeValueList(LFileStream& stream) {
  const LStr255 tag(kValueListWords, kItemTagIndex);
  // std::string::find finds an empty string at position 0 of any text, so an empty tag has to be
  // rejected before the search.
  if (tag.GetLength() == 0) return false;
  std::string head(kDescriptionProbeBytes, '\0');
  stream.Seek(0, 1);
  const SInt32 n = stream.ReadUpTo(head.data(), kDescriptionProbeBytes);
  // A negative read count leaves the probe empty. Cutting the head to the bytes actually read
  // keeps the unread zero padding out of the search.
  head.resize(n > 0 ? n : 0);
  stream.Seek(0, 1);
  return head.find(tag.ToStdString()) != std::string::npos;
}

}  // namespace

// Walking fIDMap instead would miss a handler whose id a later one took over.
TLHList::~TLHList() {
  // Every registered handler, also one whose id a later handler took over.
  for (const auto& entry : fOrderMap) delete entry.second;
}

void TLHList::AddHandler(TLayerHandler* handler) {
  if (!handler) return;
  // The linear scan keeps the same pointer from entering fOrderMap twice, which would make the
  // destructor delete it twice.
  for (const auto& entry : fOrderMap)
    if (entry.second == handler) return;
  // A second handler with the same id replaces the first here, but both stay in fOrderMap.
  fIDMap[handler->GetID()] = handler;
  // A multimap inserts after the elements of an equal key.
  fOrderMap.insert({handler->GetOrder(), handler});
}

TLayerHandler* TLHList::FindHandler(SInt32 id) const {
  const auto it = fIDMap.find(id);
  return it == fIDMap.end() ? nullptr : it->second;
}

void TLHList::CreateLayersForSituation(TSituation* situation) {
  if (!situation) return;
  ForEachHandler([situation](TLayerHandler* handler) {
    situation->GetLayers().Append(handler->CreateLayer(situation));
  });
}

void TLHList::ResetCursor() {
  fCursor = fOrderMap.begin();
}

TLayerHandler* TLHList::NextHandler() {
  // ResetCursor must come first. Until then fCursor is end(), which stays valid as handlers are
  // inserted, so this returns null. After the last handler it also returns null.
  if (fCursor == fOrderMap.end()) return nullptr;
  return (fCursor++)->second;
}

std::vector<TLayerHandler*> TLHList::GetHandlersInOrder() const {
  std::vector<TLayerHandler*> handlers;
  ForEachHandler([&handlers](TLayerHandler* handler) { handlers.push_back(handler); });
  return handlers;
}

void TLHList::AddDatabaseMenuItems(std::vector<TDatabaseMenuItem*>& items) {
  ForEachHandler([&items](TLayerHandler* handler) { handler->AddDatabaseMenuItems(items); });
}

void TLHList::RegisterObjectTypes() {
  ForEachHandler([](TLayerHandler* handler) { handler->RegisterObjectTypes(); });
}

void TLHList::SaveAllOptionsAsDefault() {
  ForEachHandler([](TLayerHandler* handler) { handler->SaveOptionsAsDefault(); });
}

void TLHList::RevertAllOptions() {
  ForEachHandler([](TLayerHandler* handler) { handler->RevertOptions(); });
}

void TLHList::WritePreferences(TValueList& preferences) {
  ForEachHandler(
      [&preferences](TLayerHandler* handler) { handler->WritePreferences(preferences); });
}

void TLHList::ReadPreferences(const TValueList& preferences) {
  ForEachHandler([&preferences](TLayerHandler* handler) { handler->ReadPreferences(preferences); });
}

void TLHList::SetDefaultPreferences() {
  ForEachHandler([](TLayerHandler* handler) { handler->SetDefaultPreferences(); });
}

void TLHList::Initialize(const TValueList& preferences, TSplashScreen* splash) {
  Status(kLayersStatusIndex, splash);
  // Built-in handlers are registered before the scan, so data files find the built-in star and
  // planet handlers by id instead of creating new ones.
  CreateBuiltInHandlers();
  ScanDataFolder(splash);
  ForEachHandler([&preferences](TLayerHandler* handler) {
    handler->SetDefaultPreferences();
    handler->ReadPreferences(preferences);
  });
  if (fPlanetDataInterface && fPlanetDataInterface->GetStreamCount() > 0) {
    fPlanetDataInterface->LoadSolarSystem();
  } else {
    ShowAlert(kMessages, LStr255(kMessages, kNoDatabaseIndex), LStr255(), kQuitButtonIndex,
              kHideButton, kHideButton);
    ExitProgram(1);
  }
  // The preferences are read a second time after the solar system is loaded.
  ReadPreferences(preferences);
}

void TLHList::CreateBuiltInHandlers() {
  AddHandler(new TBackgroundLH);
  AddHandler(new TNoPersonsLandLH);
  AddHandler(new TInfoLH);
  if (const TProduct* product = TProduct::GetProduct(true);
      product && product->ShowsSelectionMenuItemsB())
    AddHandler(new TTelradLH);
  AddHandler(new TLocalLH);
  AddHandler(new TEquatorialLH);
  AddHandler(new TGalacticLH);
  AddHandler(new TExtragalacticLH);
  AddHandler(new TEclipticLH);
  AddHandler(new TConstellationLH);
  // The built-in planet handler supplies fPlanetDataInterface. A solar-system data file found
  // later reuses this handler by its id.
  auto* planets = new TPlanetLH;
  AddHandler(planets);
  fPlanetDataInterface = planets->GetDataInterface();
  // The folder name is the tenth entry of the catalogue-name strings.
  OpenUSNOFolder(LStr255(kCatalogueNames, kUSNOFolderIndex));
}

void TLHList::ScanDataFolder(TSplashScreen* splash) {
  Status(kScanStatusIndex, splash);
  // The 2-D drawing would go through the application's OpenGL drawer here; the application
  // has none yet.
  LFile folder;
  std::vector<LFile> entries;
  // Without a data folder there are no entries, and only the default-image step can still run.
  // When there is one, the process's current directory becomes that folder. A failed listing also
  // means no entries.
  if (GetStandardFolderFile(kDataFolder, folder)) {
    std::string path;
    folder.GetPath(path);
    SetCurrentDirectoryA(path.c_str());
    if (!folder.ListFolder(entries)) entries.clear();
  }
  for (const LFile& entry : entries) {
    if (entry.IsFolder()) continue;
    const FourCharCode type = entry.GetFileTypeCode();
    std::string extension;
    // A description file needs both the 'TEXT' type and the ".txt" extension. A data file needs
    // only the 'xDAT' type.
    if (type == 'TEXT' && entry.GetExtension(extension) && extension == ".txt")
      ReadDescriptionFile(entry, splash);
    else if (type == 'xDAT')
      OpenDataFile(entry, splash);
  }
  const TProduct* product = TProduct::GetProduct(true);
  // The default image set is added only when the product has advanced info and GetMainImageSetID
  // gives 0 once the scan is over.
  if (product && product->HasAdvancedInfo() && TImageLH::GetMainImageSetID() == 0) {
    Status(kDefaultImagesStatusIndex, splash);
    AddHandler(BuildDefaultImageSet());
  }
}

void TLHList::ReadDescriptionFile(const LFile& file, TSplashScreen* splash) {
  // Who owns the stream: after a value-list parse it is deleted at once; a handler that adopts it,
  // or a 3-D handler made from it, keeps it, because those paths return before the delete at the
  // end. Every other path, including a throw, deletes it.
  auto* stream = new LFileStream(file);
  try {
    stream->OpenDataFork(fsRdPerm);
    if (StartsLikeValueList(*stream)) {
      const TValueList list(*stream, false, nullptr, false);
      delete stream;
      stream = nullptr;
      ReadDescriptionList(list, splash, file);
      return;
    }
    // Each handler in ascending order key gets the text from the start, and the first one that
    // accepts it ends the search.
    for (TLayerHandler* handler : GetHandlersInOrder()) {
      stream->Seek(0, 1);
      if (handler->AdoptTextFile(stream, splash)) return;  // the handler keeps it
    }
    stream->Seek(0, 1);
    if (T3dLayerHandler* handler = Make3dHandlerFromDescription(stream, splash)) {
      AddHandler(handler);
      return;
    }
  } catch (...) {
    // An unreadable text file adds nothing.
  }
  delete stream;
}

void TLHList::ReadDescriptionList(const TValueList& list, TSplashScreen*, const LFile& file) {
  LStr255 kind;
  if (!list.GetString(LStr255(kDescriptionKeys, kKindKeyIndex), kind)) return;
  // A kind matches only when it has the same length and bytes as the listed name. An empty listed
  // name never matches, and kinds outside 1 to 4 add nothing.
  auto isKind = [&kind](SInt16 index) {
    const LStr255 name(kDescriptionKinds, index);
    return name.GetLength() > 0 && kind.GetLength() == name.GetLength() &&
           std::memcmp(kind.GetCharsPtr(), name.GetCharsPtr(), kind.GetLength()) == 0;
  };
  const TProduct* product = TProduct::GetProduct(true);
  if (isKind(1)) {
    AddHandler(new TImageLH(list, file));
  } else if (isKind(2)) {
    AddHandler(new TPanoramaLH(list, file));
  } else if (isKind(3)) {
    // An all-sky image also needs the product feature, 32 megabytes of video memory and OpenGL.
    if (product && product->HasAllSkyImages() && HasVideoMemoryFor(kAllSkyVideoMemory) &&
        IsOpenGLEnabled())
      AddHandler(new TAllSkyImageLH(list, file));
  } else if (isKind(4)) {
    if (product && product->HasContinentOutlines() && DoesHardwareSupportGLSL())
      AddHandler(new TContinentOutlinesLH(list, file));
  }
}

void TLHList::MakeNoticeText(LString& text, const LString& fileName) {
  const SInt32 star = text.FindChar('*');
  // Only the first '*' is replaced. When FindChar gives 0 or less, the text stays as it is.
  if (star > 0) text.ReplaceWithString(star, 1, fileName);
}

void TLHList::OpenDataFile(const LFile& file, TSplashScreen*) {
  auto* stream = new LFileStream(file);
  bool kept = false;
  // The alert index follows the progress. It is 1 until the type byte is read and then type + 1,
  // so a failure inside a Hubble file (type 7) shows entry 8 of the data-file errors.
  SInt32 alertIndex = 1;  // the type byte could not be read
  try {
    stream->OpenDataFork(fsRdPerm);
    // An empty file raises an error and so shows alert 1.
    if (stream->GetLength() < 1) RaiseError(-39);
    const UInt8 type = stream->ReadUInt8();
    alertIndex = type + 1;
    // Hubble and Hipparcos-Tycho files share one star handler, which the first of them creates.
    auto starHandler = [this]() {
      auto* stars = dynamic_cast<TStarLH*>(FindHandler(TStarLH::kID));
      if (!stars) {
        stars = new TStarLH;
        AddHandler(stars);
      }
      return stars;
    };
    switch (type) {
      case kSolarSystemData: {
        auto* planets = dynamic_cast<TPlanetLH*>(FindHandler(TPlanetLH::kID));
        if (!planets) {
          planets = new TPlanetLH;
          AddHandler(planets);
        }
        // Updating fPlanetDataInterface lets Initialize count this database's streams.
        fPlanetDataInterface = planets->GetDataInterface();
        fPlanetDataInterface->AddDatabaseStream(stream);
        kept = true;
        break;
      }
      case kImageSetData:
        kept = true;
        AddHandler(new TImageLH(stream));
        break;
      case kHubbleData: {
        TStarLH* stars = starHandler();
        // A duplicate catalogue leaves kept false, so the stream is deleted at the end.
        if (stars->HasFileLike(stream)) break;  // the same catalogue found twice
        stream->Seek(0, 1);
        const HubbleHeader header(*stream);
        auto* dataInterface = new THubbleStarsDI(stream, header);
        kept = true;
        stars->AddDataInterface(dataInterface);
        break;
      }
      // A message file only shows its notice with the file's name. The stream is then deleted.
      case kMessageData: {
        LStr255 text(kFileAlerts, kNoticeIndex);
        LStr255 name;
        file.GetNamePString(name, false);
        MakeNoticeText(text, name);
        ShowAlert(kFileAlerts, text, LStr255(kFileAlerts, kNoticeInfoIndex), kKeepButtonTitle,
                  kHideButton, kHideButton);
        break;
      }
      case kHipparcosTychoData: {
        TStarLH* stars = starHandler();
        stream->Seek(0, 1);
        const THTHeader header(*stream);
        auto* dataInterface = new THTStarsDI(stream, header);
        kept = true;
        stars->AddDataInterface(dataInterface);
        break;
      }
      case kCustomData: {
        // At or above 5400 dynamic commands the file is skipped.
        if (TLayerHandler::GetDynamicCommandCounter() >= kLastCustomDataCommand) break;
        stream->Seek(0, 1);
        const CustomHeader header(*stream);
        const TProduct* product = TProduct::GetProduct(true);
        const bool opens = (product && product->OpensCustomDataFiles()) || header.fAlwaysLoaded;
        // A custom file opens when the product allows it or its header asks to be always loaded,
        // and only if no handler has its id yet; otherwise the stream is deleted.
        if (opens && !FindHandler(header.fHandlerID)) {
          kept = true;
          AddHandler(new TCustomLH(stream, header));
        }
        break;
      }
      case k3dData:
        stream->Seek(0, 1);
        kept = true;  // the handler reads the file and closes it
        AddHandler(new T3dLayerHandler(stream));
        break;
      default:
        // Unknown type bytes are ignored, and the stream is deleted at the end.
        break;
    }
  } catch (...) {
    // Once kept is true, a handler or data interface has the stream, so it is not deleted here.
    if (!kept) delete stream;
    stream = nullptr;
    ShowAlert(kDataFileErrors, LStr255(kDataFileErrors, static_cast<SInt16>(alertIndex)), LStr255(),
              kKeepButtonTitle, kHideButton, kHideButton);
    return;
  }
  if (!kept) delete stream;
}
