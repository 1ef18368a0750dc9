// The class registry: four-character class ids to creator functions. Layout streams and every
// stream that stores a class id before an object's data build their objects through it.
#pragma once

#include <type_traits>

#include "framework/core/TArray.h"

class LAttachment;
class LStream;
class LPane;

// A creator allocates the object, runs its stream constructor and answers it (the address of the
// object of the class it makes); a constructor that throws frees the memory and passes on.
typedef void* (*ClassCreatorFunc)(LStream* stream);
// Deletes an object a creator made; answers it as a pane, or null for other classes.
typedef void (*ClassDestroyerFunc)(void* object);
typedef LPane* (*ClassPaneFunc)(void* object);
// Answers the object as an attachment, or null for other classes.
typedef LAttachment* (*ClassAttachmentFunc)(void* object);

struct SClassTableEntry {
  FourCharCode classID;
  ClassCreatorFunc creator;
  ClassDestroyerFunc destroyer;
  ClassPaneFunc asPane;
  ClassAttachmentFunc asAttachment;
};

// An object made from a stream, with what is needed to delete it or use it as a pane.
struct SStreamObject {
  void* object = nullptr;
  ClassDestroyerFunc destroyer = nullptr;
  ClassPaneFunc asPane = nullptr;
  ClassAttachmentFunc asAttachment = nullptr;

  explicit operator bool() const { return object != nullptr; }
  LPane* AsPane() const { return object && asPane ? asPane(object) : nullptr; }
  LAttachment* AsAttachment() const {
    return object && asAttachment ? asAttachment(object) : nullptr;
  }
  // Deletes the object (and so the tree it owns); nothing without a destroyer.
  void Destroy();
};

// Replaces the creator of an id already present; appends otherwise.
void RegisterClassCreator(FourCharCode classID, ClassCreatorFunc creator,
                          ClassDestroyerFunc destroyer = nullptr, ClassPaneFunc asPane = nullptr,
                          ClassAttachmentFunc asAttachment = nullptr);
// Null without an entry for the id; else the creator's object.
SStreamObject CreateRegisteredObject(FourCharCode classID, LStream* stream);
bool IsClassRegistered(FourCharCode classID);
// The registry in registration order (made on first registration; null before).
TArray<SClassTableEntry>* GetClassRegistry();

template <class T>
void* CreateFromStream(LStream* stream) {
  return new T(stream);
}

template <class T>
void DestroyStreamObject(void* object) {
  delete static_cast<T*>(object);
}

template <class T>
LPane* StreamObjectAsPane(void* object) {
  if constexpr (std::is_base_of_v<LPane, T>)
    return static_cast<T*>(object);
  else
    return nullptr;
}

template <class T>
LAttachment* StreamObjectAsAttachment(void* object) {
  if constexpr (std::is_base_of_v<LAttachment, T>)
    return static_cast<T*>(object);
  else
    return nullptr;
}

// Registers the stream constructor of T under the id.
template <class T>
void RegisterClass(FourCharCode classID) {
  RegisterClassCreator(classID, &CreateFromStream<T>, &DestroyStreamObject<T>,
                       &StreamObjectAsPane<T>, &StreamObjectAsAttachment<T>);
}
