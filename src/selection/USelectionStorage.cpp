/*
 * Reads and writes selections as numbered keys in a TValueList and holds the state their readers
 * share. ReadSelectionFromValueList checks the stored class ID against the classes marked by
 * MarkSelectionClass and against the registry. It then records the list and entry in file-static
 * variables and creates the object with no stream. The TSelection constructor therefore reads its
 * base fields through GetSelectionEntryList and GetSelectionEntryNumber. WriteToValueList goes the
 * other way and also stores the links when a scene is being saved.
 */
#include "selection/USelectionStorage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "application/TOrvaneDoc.h"
#include "framework/core/LStream.h"
#include "plugins/UPluginObjectRecord.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "utilities/TValueList.h"

namespace {

// Non-null only while ReadSelectionFromValueList creates an object. The base constructor takes
// null as no list to read.
const TValueList* sEntryList = nullptr;
SInt32 sEntryNumber = 0;

std::vector<FourCharCode>& SelectionClasses() {
  static std::vector<FourCharCode> ids;
  return ids;
}

// Clears the entry being read however the creator ends.
struct EntryBeingRead {
  EntryBeingRead(const TValueList& list, SInt32 entry) {
    sEntryList = &list;
    sEntryNumber = entry;
  }
  // Runs on a normal return and when the creator throws, so a later stream-less construction never
  // sees a stale list.
  ~EntryBeingRead() {
    sEntryList = nullptr;
    sEntryNumber = 0;
  }
};

}  // namespace

void WriteSelectionLinks(TSelection& selection, TValueList& list, SInt32 entry, TScene* scene) {
  // Without a scene no record can be filled, so neither link key is written.
  if (!scene) return;
  SPluginObjectRecord record;
  FillPluginObjectRecord(&selection, record, scene);
  // The address template from the link list gets its tokens filled in from the object's plugin
  // record.
  std::string link = LStr255(kObjectLinkList, kObjectInfoAddress).ToStdString();
  FillObjectLinkTokens(record, scene, link);
  LStr255 linkTemplate;
  // The link text is written only when the entry already holds a template. Placeholder 1 becomes
  // the escaped service prefix plus link, and placeholder 2 the escaped name.
  if (list.GetString(NumberedKey(kSelKeyLinkTemplate, entry), linkTemplate)) {
    linkTemplate.UrlUnescape();
    LStr255 serviceLink(kObjectLinkList, kObjectServicePrefix);
    serviceLink.AppendString(LStr255(link.c_str()));
    serviceLink.UrlEscape(true);
    LStr255 name;
    selection.GetNameFor(name, scene->GetSituation());
    name.UrlEscape(true);
    linkTemplate.ReplacePlaceholder(1, serviceLink);
    linkTemplate.ReplacePlaceholder(2, name);
    list.SetString(NumberedKey(kSelKeyLinkText, entry), linkTemplate, false);
  }
  // The plain link is always stored once a scene is present, with or without a template.
  list.SetString(NumberedKey(kSelKeyLink, entry), LStr255(link.c_str()), false);
}

void MakeNumberedKey(SInt16 listID, SInt16 item, LString& key, SInt32 entry) {
  // Entry 0 gets only the zero prefix and no number. Graph entries are numbered from 0 again after
  // kGraphEntryBase. Any other entry n gets the plain prefix followed by n, then the item text.
  if (entry == 0) {
    key = LStr255(listID, kSelKeyZeroPrefix);
  } else if (entry >= kGraphEntryBase) {
    key = LStr255(listID, kSelKeyGraphPrefix);
    key.AppendNumber(entry - kGraphEntryBase);
  } else {
    key = LStr255(listID, kSelKeyPrefix);
    key.AppendNumber(entry);
  }
  key.AppendString(LStr255(listID, item));
}

LStr255 NumberedKey(SInt16 item, SInt32 entry) {
  LStr255 key;
  MakeNumberedKey(kSelectionKeyList, item, key, entry);
  return key;
}

const TValueList* GetSelectionEntryList() {
  return sEntryList;
}

SInt32 GetSelectionEntryNumber() {
  return sEntryNumber;
}

void MarkSelectionClass(FourCharCode classID) {
  auto& ids = SelectionClasses();
  // Adding a class ID that is already marked does nothing, so the list holds no duplicates.
  if (std::find(ids.begin(), ids.end(), classID) == ids.end()) ids.push_back(classID);
}

bool IsSelectionClass(FourCharCode classID) {
  const auto& ids = SelectionClasses();
  return std::find(ids.begin(), ids.end(), classID) != ids.end();
}

void DestroySelectionObject(void* object) {
  // The object must be a TSelection, because it is deleted through that type.
  delete static_cast<TSelection*>(object);
}

TSelection* ReadSelectionFromValueList(const TValueList& list, SInt32 entry) {
  SInt32 id = 0;
  // A missing class-ID key means no selection is stored at that entry.
  if (!list.GetLong(NumberedKey(kSelKeyClassID, entry), id)) return nullptr;
  const auto classID = static_cast<FourCharCode>(id);
  // An id of a pane or another class would build it from no stream: only selection kinds.
  if (!IsSelectionClass(classID) || !IsClassRegistered(classID)) return nullptr;
  // Must be set before creation, since the stream-less constructor reads the entry through these
  // statics.
  EntryBeingRead reading(list, entry);
  try {
    SStreamObject object = CreateRegisteredObject(classID, nullptr);
    return static_cast<TSelection*>(object.object);
  } catch (const std::exception&) {
    return nullptr;
  }
}

TSelection* ReadNamedSelection(const TValueList& list, SInt32 entry, TSituation* situation) {
  if (!situation) return nullptr;
  // Named entries use a fixed layout: plain prefix, named-item text, '_', then the entry number.
  LStr255 key(kSelectionKeyList, kSelKeyPrefix);
  key.AppendString(LStr255(kSelectionKeyList, kSelKeyNamed));
  key.AppendChar('_');
  key.AppendNumber(entry);
  std::string value;
  if (!list.GetStdString(key, value) || value.empty()) return nullptr;
  const auto semicolon = value.find(';');
  // When there is no ';', find returns npos and substr keeps the whole value as the name.
  const std::string name = value.substr(0, semicolon);
  // The flag would centre the scene on the object; the scene has no centring yet.
  TSelection* found = FindObjectByName(LStr255(name.c_str()), situation, 'xxxx');
  return found;
}

bool HasNoSelectionFlag(const TValueList& list) {
  bool flag = false;
  // The flag stays false when the key is absent.
  list.GetBoolAt(kSelectionKeyList, kSelKeyNoSelection, flag);
  return flag;
}

// The base part of the saved forms.

TSelection::TSelection(LStream* stream) : fSubID(0), fOrderKey(0), fLayerID(0) {
  if (stream) {
    // Old documents hold one word (before version 21) or two (before 6) ahead of the layer id.
    const SInt32 version = GetDocumentReadVersion();
    if (version < 21) stream->ReadInt16();
    if (version < 6) stream->ReadInt16();
    fLayerID = stream->ReadInt32();
    return;
  }
  const TValueList* list = GetSelectionEntryList();
  // Without a recorded entry this is a plain construction, and the fields keep their initial
  // values.
  if (!list) return;
  const SInt32 entry = GetSelectionEntryNumber();
  LStr255 name;
  // Each key is optional; a missing one leaves its field as initialised.
  if (list->GetString(NumberedKey(kSelKeyName, entry), name)) SetName(name);
  list->GetLong(NumberedKey(kSelKeyLayerID, entry), fLayerID);
  SInt16 lockMode = 0;
  if (list->GetShort(NumberedKey(kSelKeyLockMode, entry), lockMode)) fLockMode = lockMode;
  list->GetBool(NumberedKey(kSelKeyCentreFlag, entry), fCentreFlag);
  list->GetBool(NumberedKey(kSelKeySceneFlag, entry), fSceneFlag);
}

void TSelection::WriteToStream(LStream& stream) const {
  // The class ID is written first, then the layer ID.
  stream.WriteUInt32(GetClassID());
  stream.WriteInt32(fLayerID);
}

void TSelection::WriteToValueList(TValueList& list, SInt32 entry) const {
  list.SetLong(NumberedKey(kSelKeyClassID, entry), static_cast<SInt32>(GetClassID()), false);
  if (fName) {
    LStr255 name;
    name = fName;
    list.SetString(NumberedKey(kSelKeyName, entry), name, false);
  }
  // The const_cast is needed because WriteSelectionLinks takes a mutable selection. Links are
  // added only while GetSceneBeingSaved gives a scene.
  WriteSelectionLinks(const_cast<TSelection&>(*this), list, entry, GetSceneBeingSaved());
  list.SetLong(NumberedKey(kSelKeyLayerID, entry), fLayerID, false);
  list.SetShort(NumberedKey(kSelKeyLockMode, entry), static_cast<SInt16>(fLockMode), false);
  list.SetBool(NumberedKey(kSelKeyCentreFlag, entry), fCentreFlag, false);
  list.SetBool(NumberedKey(kSelKeySceneFlag, entry), fSceneFlag, false);
}
