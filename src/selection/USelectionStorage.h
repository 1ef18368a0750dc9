// The saved forms of selections: numbered value-list keys, the entry being read, and the
// rebuilding of a selection from its class id through the class registry.
#pragma once

#include "framework/core/LString.h"
#include "framework/core/URegistrar.h"
#include "platform/quicktime/MacTypes.h"

class LStream;
class TSelection;
class TScene;
class TSituation;
class TValueList;

// The string list of the selection keys.
constexpr SInt16 kSelectionKeyList = 10107;

// Items of list 10107 used in the saved forms.
enum : SInt16 {
  kSelKeyPrefix = 1,
  kSelKeyClassID = 2,
  kSelKeyLayerID = 13,
  kSelKeyName = 26,
  kSelKeyZeroPrefix = 28,
  kSelKeyPosition = 30,
  kSelKeyLinkTemplate = 34,
  kSelKeyLinkText = 35,
  kSelKeyLink = 36,
  kSelKeyGraphPrefix = 37,
  kSelKeyFrame = 38,
  kSelKeyFirstField = 39,
  kSelKeySecondField = 40,
  kSelKeyLockMode = 41,
  kSelKeyCentreFlag = 42,
  kSelKeySceneFlag = 43,
  kSelKeyOffset = 48,
  kSelKeyCentring = 50,
  kSelKeyNoSelection = 51,
  kSelKeyNamed = 57,
};

// Entries of the containers: 0 the single selection of a view, 1 to N a situation's list,
// 10001 onwards a graph's list, -9999 the render editions' extra selection.
constexpr SInt32 kGraphEntryBase = 10000;

// The key of item for the entry: (list, 28) + item for 0; (list, 1) + n + item for 1 to 9999
// and every negative n; (list, 37) + (n - 10000) + item from 10000 on.
void MakeNumberedKey(SInt16 listID, SInt16 item, LString& key, SInt32 entry);
LStr255 NumberedKey(SInt16 item, SInt32 entry);

// The string list of the object link texts: the service prefix and the information address
// whose object tokens are filled in.
constexpr SInt16 kObjectLinkList = 10067;
enum : SInt16 { kObjectServicePrefix = 4, kObjectInfoAddress = 9 };

// Items 35 and 36 of the entry while a document saves the scene (nothing without a scene): the
// link template of item 34, when the list holds one, decoded with "@1" the object's service
// link and "@2" its name (both percent-encoded); the object's information address.
void WriteSelectionLinks(TSelection& selection, TValueList& list, SInt32 entry, TScene* scene);

// The entry the stream constructors called without a stream read from: (none, 0) except while
// ReadSelectionFromValueList builds an object.
const TValueList* GetSelectionEntryList();
SInt32 GetSelectionEntryNumber();

// A new selection from the entry, or none: no item 2, a class id that names no registered
// selection kind, or a creator that fails. The list is not changed.
TSelection* ReadSelectionFromValueList(const TValueList& list, SInt32 entry);
// The named entry (dome editions): the object found by the name in the situation, centred on
// when its flag says so and the situation has a scene; none without a situation or a match.
TSelection* ReadNamedSelection(const TValueList& list, SInt32 entry, TSituation* situation);
// Item 51: a view change that carries no selection; false when absent.
bool HasNoSelectionFlag(const TValueList& list);

// Marks the id as a selection kind: only ids so marked are built from saved selections.
void MarkSelectionClass(FourCharCode classID);
bool IsSelectionClass(FourCharCode classID);

// The registry creator of a selection kind: the object's address is that of its TSelection.
template <class T>
void* CreateSelectionObject(LStream* stream) {
  return static_cast<TSelection*>(new T(stream));
}
void DestroySelectionObject(void* object);

// Registers the stream constructor of the kind T under the id and marks the id.
template <class T>
void RegisterSelectionClass(FourCharCode classID) {
  RegisterClassCreator(classID, &CreateSelectionObject<T>, &DestroySelectionObject);
  MarkSelectionClass(classID);
}

// 'SpSe', 'ZoSe' and 'Sp3D'.
void RegisterPointSelectionClasses();
