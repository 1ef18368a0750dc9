// The document file format: the text form every save writes, the binary form of old files
// (versions 2 to 20) and of the in-memory snapshot (version 33).
#include <fstream>
#include <iterator>
#include <memory>

#include "application/TBaseWindow.h"
#include "application/TOrvaneDoc.h"
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "application/TSkyActions.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "layers/UStandardFolders.h"
#include "scene/TScene.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"
#include "widgets/TDividerControl.h"

namespace {

constexpr SInt16 kPlacementList = 10088, kPlacementItem = 1;
constexpr SInt16 kViewKeys = 10086, kCrossFadeItem = 10, kResetItem = 13;
constexpr SInt16 kDomeCommandKeys = 10193, kDomeSwitchItem = 14;
constexpr SInt16 kMessages = 10030;
constexpr SInt16 kDocumentUndoTexts = 11000, kOpenUndoItem = 59;
constexpr SInt16 kDataFileNames = 5001, kDefaultsFolderItem = 7;
constexpr SInt32 kFirstBinaryVersion = 2, kPlacementVersion = 20;

TScene* sSceneBeingSaved = nullptr;
TOrvaneDoc* sDocumentBeingRead = nullptr;

struct StSceneBeingSaved {
  explicit StSceneBeingSaved(TScene* scene) { sSceneBeingSaved = scene; }
  ~StSceneBeingSaved() { sSceneBeingSaved = nullptr; }
};

struct StDocumentBeingRead {
  explicit StDocumentBeingRead(TOrvaneDoc* document) { sDocumentBeingRead = document; }
  ~StDocumentBeingRead() { sDocumentBeingRead = nullptr; }
};

bool ApplicationOnDuty() {
  LCommander* app = LCommander::GetActiveTarget();
  for (; app; app = app->GetSuperior())
    if (!app->GetSuperior()) break;
  return app && app->IsTargetChainMember();
}

// The scenes of the global scene list that show the situation.
std::vector<TScene*> ScenesShowing(TSituation* situation) {
  std::vector<TScene*> scenes;
  for (TScene* scene : TScene::GetOpenScenes())
    if (scene->GetSituation() == situation) scenes.push_back(scene);
  return scenes;
}

std::vector<UInt8> ReadWholeFile(const LFile& file) {
  std::string path;
  file.GetPath(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) RaiseError(fnfErr);
  return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TScene* GetSceneBeingSaved() {
  return sSceneBeingSaved;
}

// ---- Binary form ----

void TOrvaneDoc::WriteDocumentSnapshot(LStream& stream, SInt32 version) {
  if (!fSituation) RaiseError('nilP');
  fSituation->WriteSituationToStream(stream, version);
  const std::vector<TScene*> scenes = ScenesShowing(fSituation);
  // Scenes write no stream state of their own yet, so a count of none is written for a bare
  // situation rather than refusing the snapshot.
  stream.WriteUInt32(UInt32(scenes.size()));
}

void TOrvaneDoc::ReadOldBinaryForm(LStream& stream, SInt32 version) {
  if (!fSituation) RaiseError('nilP');
  fSituation->ReadSituationFromStream(stream, version);
  if (version > 2) stream.ReadUInt32();
  // The first scene showing the situation reads its state here once scenes have one.
  fSituation->BroadcastChanged(true);
}

// ---- Text form ----

SavedWindowFrame TOrvaneDoc::GetWindowPlacement() {
  SavedWindowFrame placement;
  if (!fWindow) return placement;
  const QDRect bounds = fWindow->GetGlobalBounds();
  placement.top = bounds.top;
  placement.left = bounds.left;
  placement.bottom = bounds.bottom;
  placement.right = bounds.right;
  placement.isSet = 1;
  placement.isZoomed = fWindow->IsZoomedToStandard() ? 1 : 0;
  if (TBaseWindow* base = GetBaseWindow(); base && base->GetDisplayMode() != kDisplayWindow) {
    placement.isZoomed = 1;
    // A full-screen window is saved at the bounds it returns to.
    const QDRect saved = base->GetSavedBounds();
    placement.top = saved.top;
    placement.left = saved.left;
    placement.bottom = saved.bottom;
    placement.right = saved.right;
  }
  return placement;
}

void TOrvaneDoc::WriteContentToValueList(TValueList& list) {
  list.SetAttribute(1);
  TScene* scene = FindScene();
  {
    StSceneBeingSaved saving(scene);
    fSituation->WriteToValueList(list);
  }
  // The scene's view state and the graph view's keys come with their subsystems.
}

void TOrvaneDoc::Save() {
  if (!fFile) return;
  TValueList list(1, 2);
  SInt32 result = noErr;
  try {
    GetWindowPlacement().WriteToValueList(list, kPlacementList, kPlacementItem);
    WriteContentToValueList(list);
    result = list.SaveToFile(*fFile);
  } catch (const LException& e) {
    result = e.GetErrorCode();
  } catch (const std::bad_alloc&) {
    result = memFullErr;
  }
  if (result == noErr) {
    SetModified(false);
    return;
  }
  // The file keeps its previous contents and the document its changes.
  ShowAlert(kMessages, LStr255(kMessages, 32), LStr255(kMessages, 31), kKeepButtonTitle,
            kHideButton, kHideButton, fWindow);
}

void TOrvaneDoc::ApplyPlacement(const SavedWindowFrame& placement) {
  if (!fWindow || placement.IsUnset() || placement.isZoomed) return;
  fWindow->SetGlobalBounds(QDRect(placement.left, placement.top, placement.right, placement.bottom));
}

bool TOrvaneDoc::ReadFromFile(LFile& file, bool applyReset, bool makeSnapshot,
                              bool applyPlacement) {
  std::unique_ptr<TFastHandleStream> snapshot;
  if (makeSnapshot) {
    snapshot = std::make_unique<TFastHandleStream>(2000);
    WriteDocumentSnapshot(*snapshot, kCurrentDocumentStreamVersion);
    snapshot->Seek(0, kStreamFromStart);
  }
  std::vector<UInt8> bytes = ReadWholeFile(file);
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  SavedWindowFrame placement;
  bool placementRead = false;
  bool textForm = true;
  if (file.GetFileTypeCode() == kDocumentFileType && bytes.size() >= 4) {
    const SInt32 version = stream.ReadInt32();
    if (version < kFirstBinaryVersion) {
      if (ApplicationOnDuty())
        ShowAlert(kMessages, LStr255(kMessages, 6), LStr255(), kKeepButtonTitle, kHideButton,
                  kHideButton, fWindow);
      return false;
    }
    if (version <= kPlacementVersion) {
      textForm = false;
      if (version == kPlacementVersion) {
        placement.ReadFromStream(stream);
        placementRead = true;
      }
      const SInt32 savedVersion = GetDocumentReadVersion();
      SetDocumentReadVersion(version);
      try {
        ReadOldBinaryForm(stream, version);
      } catch (...) {
        SetDocumentReadVersion(savedVersion);
        throw;
      }
      SetDocumentReadVersion(savedVersion);
    }
  }
  if (textForm) {
    stream.Seek(0, kStreamFromStart);
    TValueList list(stream, true, nullptr, true);
    if (placement.ReadFromValueList(list, kPlacementList, kPlacementItem)) placementRead = true;
    if (applyPlacement && placementRead) ApplyPlacement(placement);
    bool reset = applyReset;
    bool resetValue = true;
    if (list.GetBool(TValueList::KeyAt(kViewKeys, kResetItem), resetValue) && !resetValue)
      reset = false;
    if (reset && CurrentPreferences().fCrossFadeSeconds > 0.01)
      list.SetDouble(TValueList::KeyAt(kViewKeys, kCrossFadeItem),
                     CurrentPreferences().fCrossFadeSeconds, true, 3, false);
    if (TProduct* product = TProduct::GetProduct(false); product && product->IsDomeLinkActive())
      SendDocumentToPeers(FindScene(), list, reset);
    ReadSituation(list, reset);
  }
  UOptions::StoreLayerOptionsInHandlers(fSituation);
  // The user's appearance options win over the document's when the preference asks for it.
  if (gUOptions && TSituation::ReloadsAppearanceAfterRead())
    gUOptions->LoadOptionFiles(kAppearanceOptionsFile);
  UOptions::ResetLayerOptionsFromHandlers(fSituation, false);
  if (applyPlacement && placementRead) ApplyPlacement(placement);
  if (snapshot)
    fSituation->SubmitAction(
        new TUberAction(this, snapshot.release(), kDocumentUndoTexts, kOpenUndoItem, true));
  return true;
}

void TOrvaneDoc::ReadSituation(const TValueList& given, bool applyReset, bool fromDomeLink) {
  if (!fSituation) return;
  // The scene's own keys are read once scenes have them; the situation's are read even while
  // the window shows no scene yet, so a document reads back what it saved.
  StDocumentBeingRead reading(this);
  TValueList list(given);
  list.SetAttribute(0);
  bool domeCommands = false;
  // Dome commands come only from the dome link: a file could otherwise quit the program, send
  // its preferences or write options files.
  if (fromDomeLink && list.GetBool(TValueList::KeyAt(kDomeCommandKeys, kDomeSwitchItem),
                                   domeCommands) && domeCommands) {
    // The dome commands are carried out by the dome link, not built yet.
  }
  double crossFade = 0;
  list.GetDouble(TValueList::KeyAt(kViewKeys, kCrossFadeItem), crossFade);
  bool reset = applyReset;
  list.GetBool(TValueList::KeyAt(kViewKeys, kResetItem), reset);
  if (reset) ResetToDefaults(crossFade);
  fSituation->ReadFromValueList(list, reset);
  if (reset) fSituation->FinishAllAgents();
  fSituation->BroadcastChanged(false);
  if (TScene* scene = FindScene()) scene->RequestRedraw();
}

void TOrvaneDoc::ResetToDefaults(double crossFadeSeconds) {
  fSituation->ResetToDefaults(crossFadeSeconds);
  // A defaults file that itself asks for the reset must not read itself again.
  static bool sReadingDefaults = false;
  if (sReadingDefaults) return;
  struct StReading {
    StReading() { sReadingDefaults = true; }
    ~StReading() { sReadingDefaults = false; }
  } reading;
  LStr255 name;
  if (TProduct* product = TProduct::GetProduct(false)) product->GetDefaultDocumentFileName(name);
  if (name.GetLength() == 0) return;
  LFile defaults;
  if (LocateFileInStandardFolder(kDataFolder, LStr255(kDataFileNames, kDefaultsFolderItem), name,
                                 defaults, false) != noErr ||
      !defaults.Exists())
    return;
  ReadFromFile(defaults, false, false, false);
}
