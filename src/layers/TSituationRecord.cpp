// The situation's record: the value list of documents, dome peers and undo, the stream
// snapshot of old documents and whole-document undo, and the applying of records.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "application/TOrvaneDoc.h"
#include "application/TProduct.h"
#include "framework/core/LApplication.h"
#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "application/TSkyActions.h"
#include "framework/core/URegistrar.h"
#include "layers/TOptions.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "selection/USelectionStorage.h"
#include "time/HomeLocation.h"
#include "time/TLocation.h"
#include "time/TPlanetLocation.h"
#include "time/TStationaryLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

constexpr SInt16 kKeys = kSituationKeys;
enum : SInt16 {
  kSelectionCountKey = 4,
  kDeselectKey = 14,
  kPathsOffKey = 15,
  kClearKey = 16,
  kPlanetDisplayKey = 17,
  kExtraSelectionCountKey = 22,
};
constexpr SInt16 kViewKeys = 10086, kCrossFadeKey = 10;
constexpr SInt16 kExtraDataKeys = 10203, kExtraDataKey = 1;
constexpr SInt16 kLocationKindKey = 1, kStationaryWord = 2, kPlanetWord = 4, kTravelKey = 27;
constexpr SInt32 kDefaultOrientation = 4805;
constexpr SInt32 kFirstOrientationVersion = 4;
constexpr SInt32 kDocumentSnapshotVersion = 33;
constexpr SInt32 kOldObjectVersion = 2, kOldObjectSkip = 24;
constexpr FourCharCode kOldUserSelectionClass = 'USel';
constexpr SInt32 kOldUserSelectionSize = 30;
// Lists of this version and older always carry the planet display block.
constexpr SInt32 kAlwaysPlanetDisplayVersion = 1;

bool DomeLinkActive() {
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->IsDomeLinkActive();
}

// The entry count under the key, bounded by what the list can hold: a negative count reads
// nothing and no count exceeds the number of keys.
SInt32 BoundedCount(const TValueList& list, SInt16 index) {
  SInt32 count = 0;
  if (!list.GetLongAt(kKeys, index, count)) return 0;
  return std::clamp<SInt32>(count, 0, list.GetCount());
}

// A new location of the kind the record names, or none for a kind that cannot be made.
TLocation* MakeLocationOfKind(const std::string& kind) {
  if (kind == LStr255(kLocationKeyList, kPlanetWord).ToStdString()) return CopyHomeLocation();
  if (kind == LStr255(kLocationKeyList, kStationaryWord).ToStdString())
    return new TStationaryLocation;
  // No spaceship location class exists yet.
  return nullptr;
}

}  // namespace

void TSituation::WriteToValueList(TValueList& list) {
  gSituationInProgress = this;
  void* block = nullptr;
  if (!fExtraData.empty()) {
    block = std::malloc(fExtraData.size());
    if (!block) RaiseError(memFullErr);
    std::memcpy(block, fExtraData.data(), fExtraData.size());
  }
  list.SetDataAt(kExtraDataKeys, kExtraDataKey, block, SInt32(fExtraData.size()), false);
  {
    StSituationBeingRead writing(this);
    fTime->WriteToValueList(list);
  }
  if (fLocation) fLocation->WriteToValueList(list);
  list.SetLongAt(kKeys, kOrientationKeyIndex, fLocalizer->GetOrientation(), false);
  list.SetBoolAt(kKeys, kClearKey, true, false);
  list.SetBoolAt(kKeys, kDeselectKey, false, false);
  const SInt32 count = fSelections.GetCount();
  list.SetLongAt(kKeys, kSelectionCountKey, count, false);
  // The first object of the list takes the highest number.
  for (SInt32 i = 1; i <= count; ++i) fSelections.At(i)->WriteToValueList(list, count - i + 1);
  UOptions::StoreLayerOptionsInHandlers(this);
  if (gUOptions) gUOptions->WriteCurrentToValueList(list);
  // No planet display block, body lists, extra-data delegates or agent parameters exist yet.
}

void TSituation::ReadFromValueList(const TValueList& list, bool) {
  SetGlobalTimeLink(false);
  gSituationInProgress = this;
  StSituationBeingRead reading(this);

  double crossFade = 0;
  TScene* scene = nullptr;
  if (list.GetDoubleAt(kViewKeys, kCrossFadeKey, crossFade) && crossFade > 0.01)
    scene = FindScene();  // the cross-fade itself comes with the scene

  void* block = nullptr;
  SInt32 length = 0;
  if (list.GetDataAt(kExtraDataKeys, kExtraDataKey, block, length) && block && length > 0) {
    const auto* bytes = static_cast<const UInt8*>(block);
    fExtraData.assign(bytes, bytes + length);
  } else {
    fExtraData.clear();
  }
  std::free(block);

  fTime->ReadFromValueList(list);

  std::string kind;
  const bool hasKind = list.GetStdStringAt(kLocationKeyList, kLocationKindKey, kind);
  bool travel = false;
  travel = hasKind && list.GetBoolAt(kLocationKeyList, kTravelKey, travel) && travel;
  if (travel || !fLocation || !fLocation->MatchesStoredKind(list)) {
    if (hasKind) {
      if (TLocation* made = MakeLocationOfKind(kind)) {
        TSituation* scratch = GetScratchSituation();
        scratch->SetLocation(made, false, false);
        made->ReadFromValueList(list);
        SetLocation(made->Clone(), false, true);
      }
    }
  } else {
    fLocation->ReadFromValueList(list);
  }

  fTime->ReadFromValueList(list);

  SInt32 orientation = 0;
  if (list.GetLongAt(kKeys, kOrientationKeyIndex, orientation))
    fLocalizer->SetOrientation(orientation);

  // No render edition reads the heads-up display keys yet.
  bool flag = false;
  if (list.GetBoolAt(kKeys, kClearKey, flag) && flag) SelectObject(nullptr);
  bool remove = false;
  list.GetBoolAt(kKeys, kDeselectKey, remove);
  for (SInt32 i = BoundedCount(list, kSelectionCountKey); i >= 1; --i) {
    std::unique_ptr<TSelection> entry(ReadSelectionFromValueList(list, i));
    if (!entry || !entry->CanBeCentred()) continue;
    if (remove)
      Deselect(*entry, false);
    else
      AddToSelection(*entry, true, false);
  }
  if (const TProduct* product = TProduct::GetProduct(false); product && product->IsDomeEdition()) {
    for (SInt32 i = BoundedCount(list, kExtraSelectionCountKey); i >= 1; --i) {
      std::unique_ptr<TSelection> entry(ReadNamedSelection(list, i, this));
      if (!entry || !entry->CanBeCentred()) continue;
      if (remove)
        Deselect(*entry, false);
      else
        AddToSelection(*entry, true, false);
    }
  }
  if (scene && gUOptions)
    for (TOptions* options : gUOptions->GetCurrentList()) options->SetScene(scene);
  UOptions::StoreLayerOptionsInHandlers(this);
  if (gUOptions) gUOptions->ReadCurrentFromValueList(list);
  UOptions::ResetLayerOptionsFromHandlers(this, false);

  Broadcast(TMessage(kMsgSelectionListChanging, 0, this));
  // The planet display block, the body lists, the extra-data delegates and the agents'
  // parameters have no readers yet.
  SetMenusNeedUpdate(true);
}

void TSituation::WriteSituationToStream(LStream& stream, SInt32 version) {
  gSituationInProgress = this;
  gOptionsStreamVersion = version;
  fTime->WriteToStream(stream, version);
  if (!fLocation) RaiseError('nilP');
  fLocation->WriteToStream(stream, version);
  if (version >= kFirstOrientationVersion) stream.WriteInt32(fLocalizer->GetOrientation());
  const SInt32 count = fSelections.GetCount();
  stream.WriteInt32(count);
  for (SInt32 i = 1; i <= count; ++i) fSelections.At(i)->WriteToStream(stream);  // id first
  UOptions::StoreLayerOptionsInHandlers(this);
  UOptions::WriteRegistryChunks(stream, version);
  // The tree's display flags and body lists have no writers yet: each empty run is its zero.
  if (fBodies)
    for (int i = 0; i < 4; ++i) stream.WriteInt32(0);
}

void TSituation::ReadSituationFromStream(LStream& stream, SInt32 version) {
  SetGlobalTimeLink(false);
  gSituationInProgress = this;
  gOptionsStreamVersion = version;
  const SInt32 savedVersion = GetDocumentReadVersion();
  SetDocumentReadVersion(version);
  struct RestoreVersion {
    SInt32 version;
    ~RestoreVersion() { SetDocumentReadVersion(version); }
  } restore{savedVersion};
  StSituationBeingRead reading(this);

  stream.ReadUInt32();  // the time's class id
  fTime->ReadFromStream(stream, version);

  const FourCharCode locationClass = stream.ReadUInt32();
  // Without the location nothing after it can be found: stop here and keep the current one.
  if (locationClass != TPlanetLocation::kClassID) RaiseError(readErr);
  if (!IsClassRegistered(locationClass)) RegisterClass<TPlanetLocation>(locationClass);
  auto* location = static_cast<TLocation*>(CreateRegisteredObject(locationClass, &stream).object);
  if (!location) RaiseError(readErr);
  SetLocation(location, false, false);

  SInt32 orientation = kDefaultOrientation;
  if (version >= kFirstOrientationVersion) orientation = stream.ReadInt32();
  fLocalizer->SetOrientation(orientation);

  // Version 2 holds an older object here; the stream comes back to this point at the end.
  SInt32 version2Mark = -1;
  if (version == kOldObjectVersion) {
    version2Mark = stream.GetMarker();
    stream.Seek(stream.GetMarker() + kOldObjectSkip, kStreamFromStart);
    if (stream.ReadInt32() == 1) {
      const FourCharCode classID = stream.ReadUInt32();
      try {
        // Only a kind whose length its reader knows can be passed over.
        if (IsSelectionClass(classID))
          delete static_cast<TSelection*>(CreateRegisteredObject(classID, &stream).object);
      } catch (const LException&) {
      }
    }
  }

  SelectObject(nullptr);
  SInt32 count = stream.ReadInt32();
  // Each entry needs at least its class id.
  count = std::clamp<SInt32>(count, 0, stream.BytesLeft() / 4);
  for (SInt32 i = 0; i < count; ++i) {
    const FourCharCode classID = stream.ReadUInt32();
    std::unique_ptr<TSelection> selection;
    try {
      if (IsSelectionClass(classID))
        selection.reset(static_cast<TSelection*>(CreateRegisteredObject(classID, &stream).object));
    } catch (const LException&) {
      selection.reset();
    }
    if (!selection && classID == kOldUserSelectionClass) {
      // Old user selections: their bytes are passed over (the custom-data layers that would
      // show them again do not exist yet).
      stream.Seek(std::min(stream.GetMarker() + kOldUserSelectionSize, stream.GetLength()),
                  kStreamFromStart);
    }
    if (selection) AddToSelection(*selection, true, false);
  }
  UOptions::ReadRegistryChunks(stream, version);
  if (gUOptions && ReloadsAppearanceAfterRead())
    gUOptions->LoadOptionFiles(kAppearanceOptionsFile);
  UOptions::ResetLayerOptionsFromHandlers(this, false);
  // The tree's display flags and body lists have no readers yet.
  Broadcast(TMessage(kMsgSelectionListChanging, 0, this));
  if (version2Mark >= 0) stream.Seek(version2Mark, kStreamFromStart);
  SetMenusNeedUpdate(true);
}

void TSituation::ApplyValueList(TValueList*& list, bool sendToPeers, bool resetFirst,
                                bool deleteList) {
  if (!list) return;
  SetModified(true);
  if (sendToPeers && DomeLinkActive()) SendDocumentToPeers(FindScene(), *list, resetFirst);
  list->SetAttribute(0);
  if (TOrvaneDoc* document = FindDocumentForSituation(this)) {
    document->ReadSituation(*list, resetFirst);
  } else {
    if (resetFirst) ResetToDefaults(0);
    ReadFromValueList(*list, resetFirst);
    // The scene reads no keys of its own yet.
  }
  if (resetFirst) FinishAllAgents();
  BroadcastChanged(false);
  if (deleteList) {
    delete list;
    list = nullptr;
  }
}

void TSituation::ApplyUndoableValueList(TValueList*& list, const LString& undoText,
                                        const LString& redoText, bool resetFirst,
                                        bool wholeDocument, TValueList* previous) {
  std::unique_ptr<TValueList> before(previous);
  if (list && DomeLinkActive()) SendDocumentToPeers(FindScene(), *list, resetFirst);
  const bool whole = wholeDocument || resetFirst;
  TOrvaneDoc* document = whole ? FindDocumentForSituation(this) : nullptr;
  std::unique_ptr<TFastHandleStream> snapshot;
  if (document) {
    snapshot = std::make_unique<TFastHandleStream>(2000);
    document->WriteDocumentSnapshot(*snapshot, kDocumentSnapshotVersion);
    snapshot->Seek(0, kStreamFromStart);
  } else if (!whole && list && !before) {
    // Adding is off: only the keys the change carries take their present values.
    before = std::make_unique<TValueList>(*list);
    before->SetAttribute(1);
    before->SetAddAllowed(false);
    WriteToValueList(*before);
  }
  ApplyValueList(list, false, resetFirst, false);
  if (whole) {
    if (snapshot)
      SubmitAction(new TUberAction(document, snapshot.release(), redoText.CharAt(0),
                                   undoText.CharAt(0), true));
    delete list;
    list = nullptr;
  } else if (list) {
    SubmitAction(new TValueListAction(this, before.release(), list, redoText.CharAt(0),
                                      undoText.CharAt(0), true));
    list = nullptr;
  }
}

void TSituation::DoValueListCommand(TValueList*& list, SInt16 stringList, SInt16 index,
                                    bool resetFirst, bool wholeDocument, TValueList* previous) {
  const LStr255 undoText(stringList, index);
  const LStr255 redoText(static_cast<SInt16>(stringList + 1), index);
  ApplyUndoableValueList(list, undoText, redoText, resetFirst, wholeDocument, previous);
}

void TSituation::ResetToDefaults(double crossFadeSeconds) {
  (void)crossFadeSeconds;  // the cross-fade comes with the scene
  FinishAllAgents();
  SetSpaceshipMode(false);
  TLocation* home = nullptr;
  if (HasStaticSolarSystemTree())
    home = CopyHomeLocation();
  else
    home = new TStationaryLocation;
  SetLocation(home, false, false);
  fLocalizer->SetOrientation(kDefaultOrientation);
  SelectObject(nullptr);
  fTime->SetToNow(true);
  ResetOptionsToDefaults(true);
}
