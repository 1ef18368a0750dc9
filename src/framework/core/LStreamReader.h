// Object streams: layouts ('PPob') list the objects to create, each as a class id and the data
// its stream constructor reads, with markers that open and close a level of nesting. While a
// level is read, the view, commander and attachable made just before it are the defaults that
// its objects attach to. 'RidL' lists name the controls a listener subscribes to.
//
// A stream that runs short, names a class that is not registered, uses a tag the reader does not
// know or nests wrongly fails as a whole: the checked loaders delete what was built and report
// why.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/URegistrar.h"

class LCommander;
class LListener;
class LStream;
class LView;

// Object-stream tags.
enum : FourCharCode {
  kTagObjectData = 'objd',
  kTagBeginSubObjects = 'begs',
  kTagEndSubObjects = 'ends',
  kTagEndObjects = 'end.',
  kTagClassAlias = 'dopl',
  kTagComment = 'comm',
  kTagUserData = 'user',
};

constexpr ResType kLayoutType = 'PPob';
constexpr ResType kListenerListType = 'RidL';

// Reads one level; answers its first object (or, when none was made before a nested level, that
// level's first object), or none.
SStreamObject ReadObjectStream(LStream& stream);
// Set when the last read failed; valid until the next read.
bool ObjectStreamFailed();
// Why it failed; empty when it did not.
const std::string& ObjectStreamError();

// Reads a layout's version and its object stream; checked, a failed read deletes everything it
// built and answers none.
SStreamObject ReadLayoutStream(LStream& stream, bool checked);
// Loads the resource (the resource layer's error when it is missing), reads its version and the
// object stream.
SStreamObject LoadObjectResource(ResType type, SInt16 id);
// The same; when the read failed, everything it built is deleted and none is answered.
SStreamObject LoadObjectResourceChecked(ResType type, SInt16 id);
// Builds the layout inside the superview under the superior, runs both creation passes and
// answers the top pane (the caller owns it). A failed layout raises 'nilP' with the reason.
LPane* BuildPaneFromPPob(SInt16 layoutID, LView* superView, LCommander* superior);
// The same for a layout in a stream.
LPane* BuildPaneFromStream(LStream& stream, LView* superView, LCommander* superior);

// A function that BuildPaneFromPPob hands its layouts to instead of reading them (tests of views
// that build their panels from layouts); empty: none. Answers the previous one.
using PaneBuilderFunc =
    std::function<LPane*(SInt16 layoutID, LView* superView, LCommander* superior)>;
PaneBuilderFunc SetPaneBuilder(PaneBuilderFunc builder);

// Subscribes the listener to the controls (or any broadcasting panes) of the view that the
// 'RidL' list names, in its order; other ids are skipped.
void ConnectControlsToListener(LListener* listener, LView* view, SInt16 listID);
void ConnectBroadcastersToListener(LListener* listener, LView* view, SInt16 listID);

// The pane ids of a 'RidL' record; a negative count gives none. False when the bytes run short.
bool ReadListenerList(const UInt8* bytes, SInt32 size, std::vector<FourCharCode>& ids);
std::vector<UInt8> BuildListenerList(const std::vector<FourCharCode>& ids);

// Writes object streams in the layout ReadObjectStream takes.
class LObjectStreamWriter {
 public:
  explicit LObjectStreamWriter(LStream& stream) : fStream(stream) {}
  // The version word that starts a 'PPob'.
  void WriteVersion(SInt16 version = 2);
  // 'objd', then the class id; the object's data follow until EndObject fills in the length.
  void BeginObject(FourCharCode classID);
  void EndObject();
  void BeginSubObjects();
  void EndSubObjects();
  void EndObjects();
  void ClassAlias(FourCharCode classID);
  void Comment(const std::string& text);
  void UserData(SInt32 value);
  LStream& Stream() { return fStream; }

 private:
  LStream& fStream;
  std::vector<SInt32> fOpen;  // positions of the length fields of open objects
};
