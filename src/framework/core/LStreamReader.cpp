/*
 * Reads object streams (layouts) into registered objects, and LObjectStreamWriter writes them.
 * ReadLevel walks the tags of one nesting level and recurses on each begin-sub-objects tag. Before
 * every object record it restores the default view, commander parent and attachable it saved on
 * entry, so siblings attach to the same parents. Failures set a file-level flag and message
 * instead of throwing. When checked, ReadLayoutStream destroys everything the read produced if
 * that flag is set or a pane would be left in no view. The build functions set the defaults, read
 * a checked layout and run the creation passes. The listener helpers parse count-prefixed id lists
 * and subscribe the matching panes.
 */
#include "framework/core/LStreamReader.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "framework/core/LAttachment.h"
#include "framework/core/LBroadcaster.h"
#include "framework/core/LCommander.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "framework/core/StScopeObjects.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LView.h"
#include "platform/quicktime/QTMemory.h"

namespace {

// Set by Fail and tested by every level's loop. ReadLevel clears it on entry, which a nested level
// can do without harm because the outer loop only recurses while it is false.
bool sFailed = false;
// The reason for the first failure of a read, with the stream position. Later failures leave it
// alone because Fail returns once the flag is set.
std::string sError;
// The objects made at the outermost level of the read that runs, in order.
std::vector<SStreamObject>* sTopLevel = nullptr;
// The panes made at nested levels that went into no view and under no commander (their record
// names no superview), in order.
std::vector<SStreamObject>* sLoose = nullptr;

// Renders a four-char code as quoted text, high byte first, with bytes outside printable ASCII
// shown as '?'. For example, 0x41420043 gives 'AB?C'.
std::string CodeText(FourCharCode code) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = char((code >> shift) & 0xFF);
    s += (c >= 32 && c < 127) ? c : '?';
  }
  return "'" + s + "'";
}

// The byte offset appended is the stream marker at the moment of failure. For an unrecognized tag,
// the caller has already stepped the marker back to the tag's start.
void Fail(LStream& stream, const std::string& why) {
  if (sFailed) return;
  sFailed = true;
  sError = why + " (at byte " + std::to_string(stream.GetMarker()) + ")";
}

// A pane outside every view and under no commander: nothing that the read answers owns it.
bool HangsOnNothing(const SStreamObject& object) {
  // Objects that are not panes never count as hanging.
  LPane* pane = object.AsPane();
  if (!pane || pane->GetSuperView()) return false;
  // A pane that is also a commander counts as owned when it has a superior, even with no
  // superview.
  auto* commander = dynamic_cast<LCommander*>(pane);
  return !commander || !commander->GetSuperior();
}

// Checks that the stream still holds the bytes about to be read, so a shortfall fails the read
// instead of reading past the end.
bool Need(LStream& stream, SInt32 bytes, const char* what) {
  if (stream.BytesLeft() >= bytes) return true;
  Fail(stream, std::string("the layout runs short in ") + what);
  return false;
}

// Reads tags until an end tag, a failure or, at the outermost level only, the end of the data.
// Answers the first object made at this level.
SStreamObject ReadLevel(LStream& stream, int depth) {
  // The defaults current on entry are captured so that each object record at this level can
  // restore them after a sibling's constructor changed them.
  LCommander* const superior = LCommander::GetNewCommanderParent();
  LView* const view = GetDefaultView();
  LAttachable* const attachable = GetDefaultAttachable();
  FourCharCode alias = 0;
  SStreamObject first;
  bool madeObject = false;
  sFailed = false;
  sError.clear();
  while (!sFailed) {
    // A nested level must close with an end tag; only the outermost one may simply run out of
    // bytes.
    if (stream.BytesLeft() == 0 && depth == 0) break;  // the last level may end with the data
    if (!Need(stream, 4, "a tag")) break;
    const FourCharCode tag = stream.ReadUInt32();
    // Either end tag closes the current level. At depth 0 that ends the read, and any bytes left
    // are judged by ReadLayoutStream.
    if (tag == kTagEndSubObjects || tag == kTagEndObjects) break;
    switch (tag) {
      case kTagBeginSubObjects: {
        // A nested level belongs to the object just read, so one that comes before any object is
        // an error.
        if (!madeObject) {
          Fail(stream, "a nested level follows no object");
          break;
        }
        SStreamObject sub = ReadLevel(stream, depth + 1);
        if (!first) first = sub;
        break;
      }
      case kTagComment: {
        if (!Need(stream, 4, "a comment")) break;
        const SInt32 n = stream.ReadInt32();
        if (n < 0 || !Need(stream, n, "a comment")) break;
        // The comment text is skipped without being read.
        stream.Seek(n, kStreamFromMarker);
        break;
      }
      case kTagClassAlias:
        // The alias replaces the class id of the next object record only; that record clears it
        // after use.
        if (Need(stream, 4, "a class alias")) alias = stream.ReadUInt32();
        break;
      case kTagUserData:
        // The user data value is read and discarded.
        if (Need(stream, 4, "user data")) stream.ReadInt32();
        break;
      case kTagObjectData: {
        // Restores this level's defaults so that the default view, commander parent or attachable
        // set while the previous sibling was built does not become the parent of this object.
        LCommander::SetNewCommanderParent(superior);
        SetDefaultView(view);
        SetDefaultAttachable(attachable);
        if (!Need(stream, 4, "an object's length")) break;
        const SInt32 length = stream.ReadInt32();
        // start is just past the length field. The record spans start to start+length and begins
        // with its four-byte class id, hence the minimum length of 4.
        const SInt32 start = stream.GetMarker();
        if (length < 4 || !Need(stream, length, "an object's record")) {
          // Need has already set a message when the bytes ran short, so this message covers only a
          // length below 4.
          if (!sFailed) Fail(stream, "an object record is shorter than its class id");
          break;
        }
        FourCharCode classID = stream.ReadUInt32();
        if (alias) classID = alias;
        alias = 0;
        if (!IsClassRegistered(classID)) {
          Fail(stream, "class " + CodeText(classID) + " is not registered");
          break;
        }
        SStreamObject made;
        // Constructor exceptions become read failures. made stays empty, and the seek below still
        // moves past the record.
        try {
          made = CreateRegisteredObject(classID, &stream);
        } catch (const std::exception& e) {
          Fail(stream, "the object of class " + CodeText(classID) + " failed: " + e.what());
        } catch (...) {
          Fail(stream, "the object of class " + CodeText(classID) + " failed");
        }
        // Nothing that reads a stream keeps the attachments it makes: the object an attachment
        // lands on owns it whatever its record says, and one with no object to join is refused.
        if (LAttachment* attachment = made.AsAttachment(); attachment && !attachment->GetHost()) {
          if (attachable && attachable->HasAttachment(attachment)) {
            attachment->SetHost(attachable);
          } else {
            made.Destroy();
            Fail(stream, "the attachment of class " + CodeText(classID) + " has no object to join");
          }
        }
        if (made) {
          madeObject = true;
          // Outermost objects are always recorded for the checked cleanup; nested ones only when
          // HangsOnNothing holds.
          if (depth == 0 && sTopLevel) sTopLevel->push_back(made);
          if (depth > 0 && sLoose && HangsOnNothing(made)) sLoose->push_back(made);
          if (!first) first = made;
        }
        // A constructor that read past the record's declared end fails the read. One that read
        // less is allowed, and the seek skips its remaining bytes. Example: with start 100 and
        // length 20, a marker of 118 is moved to 120, while a marker of 124 fails.
        if (!sFailed && stream.GetMarker() > start + length)
          Fail(stream, "the record of class " + CodeText(classID) + " runs short");
        stream.Seek(start + length, kStreamFromStart);
        break;
      }
      default:
        // Steps back so that the reported byte offset points at the unknown tag itself.
        stream.Seek(-4, kStreamFromMarker);
        Fail(stream, "Unrecognized Tag: " + CodeText(tag));
        break;
    }
  }
  return first;
}

}  // namespace

// Each call clears the failure state before reading.
SStreamObject ReadObjectStream(LStream& stream) {
  return ReadLevel(stream, 0);
}

bool ObjectStreamFailed() {
  return sFailed;
}

const std::string& ObjectStreamError() {
  return sError;
}

// sTopLevel and sLoose are saved and restored around the read, also when an exception passes
// through. A layout read from inside a constructor therefore collects its own objects and leaves
// the outer read's lists intact.
SStreamObject ReadLayoutStream(LStream& stream, bool checked) {
  std::vector<SStreamObject> topLevel, loose;
  std::vector<SStreamObject>* const outer = sTopLevel;
  std::vector<SStreamObject>* const outerLoose = sLoose;
  sTopLevel = &topLevel;
  sLoose = &loose;
  SStreamObject first;
  try {
    // The version word is read but not checked.
    stream.ReadInt16();  // version
    first = ReadObjectStream(stream);
    // Any data after the outermost level ends fails the layout.
    if (!sFailed && stream.BytesLeft() > 0) {
      sFailed = true;
      sError = "records follow the end of the layout (at byte " +
               std::to_string(stream.GetMarker()) + ")";
    }
  } catch (...) {
    sTopLevel = outer;
    sLoose = outerLoose;
    throw;
  }
  sTopLevel = outer;
  sLoose = outerLoose;
  // In a checked read, any collected pane that hangs on nothing fails the read, except the first
  // object, which the caller receives.
  if (checked && !sFailed) {
    // Only the first object reaches the caller: a pane that hangs in no view and under no
    // commander would be lost.
    for (const std::vector<SStreamObject>* list : {&topLevel, &loose}) {
      for (const SStreamObject& made : *list) {
        if (made.object == first.object || !HangsOnNothing(made)) continue;
        sFailed = true;
        // AsPane is non-null here because HangsOnNothing was true.
        sError = "the pane " + CodeText(made.AsPane()->GetPaneID()) + " lies in no view";
        break;
      }
      if (sFailed) break;
    }
  }
  if (checked && sFailed) {
    // Nested panes that went into no view go first, then the objects of the outer level, which
    // hang on nothing built here: each goes, last first.
    for (auto it = loose.rbegin(); it != loose.rend(); ++it)
      if (HangsOnNothing(*it)) it->Destroy();
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) it->Destroy();
    return SStreamObject();
  }
  return first;
}

namespace {

// Locks the resource handle while the stream reads from its memory, so the bytes cannot move
// during the read. Restores the handle's previous state afterwards, also on exception.
SStreamObject LoadResourceStream(ResType type, SInt16 id, bool checked) {
  StResourceLoader resource(type, id);
  Handle h = resource.Get();
  const SInt8 state = HGetState(h);
  HLock(h);
  SStreamObject first;
  try {
    LDataStream stream(*h, GetHandleSize(h));
    first = ReadLayoutStream(stream, checked);
  } catch (...) {
    HSetState(h, state);
    throw;
  }
  HSetState(h, state);
  // A refused layout is logged to stderr with its type, id and reason. The unchecked load leaves
  // reporting to callers of ObjectStreamFailed.
  if (checked && sFailed)
    std::fprintf(stderr, "Orvane: layout %s %d refused: %s\n", CodeText(type).c_str(), id,
                 sError.c_str());
  return first;
}

}  // namespace

SStreamObject LoadObjectResource(ResType type, SInt16 id) {
  return LoadResourceStream(type, id, false);
}

SStreamObject LoadObjectResourceChecked(ResType type, SInt16 id) {
  return LoadResourceStream(type, id, true);
}

namespace {

// Turns the read result into a finished pane or an exception. A missing or non-pane first object
// is destroyed and raises 'nilP' with the reason. An exception in the creation passes destroys the
// pane and is rethrown.
LPane* CompleteBuiltPane(SStreamObject made, SInt16 layoutID) {
  LPane* pane = made.AsPane();
  if (!pane) {
    // With nothing made, the reason is the read's stored error text.
    const std::string why = made ? std::string("its first object is not a pane") : sError;
    made.Destroy();
    const LStr255 message(("Layout " + std::to_string(layoutID) + ": " + why).c_str());
    throw LException('nilP', message.CharAt(0));
  }
  try {
    pane->OnHierarchyBuilt();
    pane->CompleteCreation();
  } catch (...) {
    made.Destroy();
    throw;
  }
  // A shown pane is invalidated so its finished contents get drawn.
  if (pane->IsShown()) pane->InvalidateFrame();
  return pane;
}

// Clearing the default attachable means an attachment in the layout before any attachable object
// has no host and is refused.
void PrepareDefaults(LView* superView, LCommander* superior) {
  SetDefaultView(superView);
  LCommander::SetNewCommanderParent(superior);
  SetDefaultAttachable(nullptr);
}

PaneBuilderFunc& InstalledBuilder() {
  // A function-local static, so the builder exists on first use, whenever that happens.
  static PaneBuilderFunc builder;
  return builder;
}

}  // namespace

PaneBuilderFunc SetPaneBuilder(PaneBuilderFunc builder) {
  return std::exchange(InstalledBuilder(), std::move(builder));
}

LPane* BuildPaneFromPPob(SInt16 layoutID, LView* superView, LCommander* superior) {
  // An installed builder takes over entirely: no defaults are set and no layout is read.
  if (InstalledBuilder()) return InstalledBuilder()(layoutID, superView, superior);
  PrepareDefaults(superView, superior);
  return CompleteBuiltPane(LoadObjectResourceChecked(kLayoutType, layoutID), layoutID);
}

LPane* BuildPaneFromStream(LStream& stream, LView* superView, LCommander* superior) {
  PrepareDefaults(superView, superior);
  // Layouts read from a stream report layout id 0 in their failure message.
  return CompleteBuiltPane(ReadLayoutStream(stream, true), 0);
}

// Parses a big-endian 16-bit count followed by that many big-endian four-char ids. Example: bytes
// 00 02 plus eight id bytes yield two ids, while a size of 9 with a count of 2 answers false.
bool ReadListenerList(const UInt8* bytes, SInt32 size, std::vector<FourCharCode>& ids) {
  ids.clear();
  if (!bytes || size < 2) return false;
  const SInt16 count = SInt16((bytes[0] << 8) | bytes[1]);
  // A count of zero or less answers true with no ids.
  if (count <= 0) return true;
  // The whole list is checked before any id is added, so a short list leaves ids empty.
  if (size < 2 + 4 * SInt32(count)) return false;
  for (SInt32 i = 0; i < count; ++i) {
    const UInt8* p = bytes + 2 + 4 * i;
    ids.push_back(
        FourCharCode((UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3]));
  }
  return true;
}

// Writes the count as 16 bits, high byte first, then each id high byte first, matching what
// ReadListenerList parses.
std::vector<UInt8> BuildListenerList(const std::vector<FourCharCode>& ids) {
  std::vector<UInt8> out;
  const UInt16 count = UInt16(ids.size());
  out.push_back(UInt8(count >> 8));
  out.push_back(UInt8(count & 0xFF));
  for (FourCharCode id : ids)
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(UInt8((id >> shift) & 0xFF));
  return out;
}

namespace {

template <class Connect>
void ForEachListed(LView* view, SInt16 listID, Connect connect) {
  StResourceLoader resource(kListenerListType, listID);
  Handle h = resource.Get();
  std::vector<FourCharCode> ids;
  // A list cut short links the ids it holds whole.
  if (!ReadListenerList(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), ids)) {
    // whole counts the complete four-byte ids after the count word. Example: a 13-byte list holds
    // two whole ids, so the copy's count is rewritten to 2 and the second parse succeeds.
    const SInt32 whole = (GetHandleSize(h) - 2) / 4;
    std::vector<UInt8> bytes(reinterpret_cast<const UInt8*>(*h),
                             reinterpret_cast<const UInt8*>(*h) + GetHandleSize(h));
    if (whole > 0 && bytes.size() >= 2) {
      bytes[0] = UInt8(whole >> 8);
      bytes[1] = UInt8(whole & 0xFF);
      ReadListenerList(bytes.data(), SInt32(bytes.size()), ids);
    }
  }
  // Ids not found in the view, or any id when the view is null, are skipped.
  for (FourCharCode id : ids)
    if (LPane* pane = view ? view->FindPaneWithId(id) : nullptr) connect(pane);
}

}  // namespace

void ConnectControlsToListener(LListener* listener, LView* view, SInt16 listID) {
  ForEachListed(view, listID, [listener](LPane* pane) {
    // Panes that are not controls are skipped.
    if (auto* control = dynamic_cast<LControl*>(pane)) control->Subscribe(listener);
  });
}

void ConnectBroadcastersToListener(LListener* listener, LView* view, SInt16 listID) {
  ForEachListed(view, listID, [listener](LPane* pane) {
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane)) broadcaster->Subscribe(listener);
  });
}

// Writer ---------------------------------------------------------------------------------------

void LObjectStreamWriter::WriteVersion(SInt16 version) {
  fStream.WriteInt16(version);
}

// Writes a zero placeholder for the length and remembers its position for EndObject to patch, so
// BeginObject and EndObject calls must nest.
void LObjectStreamWriter::BeginObject(FourCharCode classID) {
  fStream.WriteUInt32(kTagObjectData);
  fOpen.push_back(fStream.GetMarker());
  fStream.WriteInt32(0);
  fStream.WriteUInt32(classID);
}

void LObjectStreamWriter::EndObject() {
  // An EndObject with no open object does nothing.
  if (fOpen.empty()) return;
  const SInt32 at = fOpen.back();
  fOpen.pop_back();
  const SInt32 end = fStream.GetMarker();
  fStream.Seek(at, kStreamFromStart);
  // The length counts the bytes after the length field, class id included, matching the reader's
  // start+length bound. Example: a field at 10 and an end at 30 give 16.
  fStream.WriteInt32(end - at - 4);
  fStream.Seek(end, kStreamFromStart);
}

void LObjectStreamWriter::BeginSubObjects() {
  fStream.WriteUInt32(kTagBeginSubObjects);
}

void LObjectStreamWriter::EndSubObjects() {
  fStream.WriteUInt32(kTagEndSubObjects);
}

void LObjectStreamWriter::EndObjects() {
  fStream.WriteUInt32(kTagEndObjects);
}

void LObjectStreamWriter::ClassAlias(FourCharCode classID) {
  fStream.WriteUInt32(kTagClassAlias);
  fStream.WriteUInt32(classID);
}

// Written as a length followed by the raw bytes, which the reader skips.
void LObjectStreamWriter::Comment(const std::string& text) {
  fStream.WriteUInt32(kTagComment);
  fStream.WriteInt32(SInt32(text.size()));
  fStream.WriteBuffer(text.data(), SInt32(text.size()));
}

void LObjectStreamWriter::UserData(SInt32 value) {
  fStream.WriteUInt32(kTagUserData);
  fStream.WriteInt32(value);
}
