/*
 * Keeps class entries in an array made on first registration and found by linear search on the
 * class id. Creating an object copies the entry's functions into the result, so the object can
 * later be converted or deleted without the registry.
 */
#include "framework/core/URegistrar.h"

#include "framework/core/LComparator.h"

namespace {

TArray<SClassTableEntry>* sRegistry = nullptr;

// Answers a 1-based index, or 0 for an unknown id or when no registry exists yet.
SInt32 FindEntry(FourCharCode classID) {
  if (!sRegistry) return 0;
  for (SInt32 i = 1; i <= sRegistry->GetCount(); ++i)
    if (sRegistry->ItemAt(i).classID == classID) return i;
  return 0;
}

}  // namespace

void SStreamObject::Destroy() {
  if (object && destroyer) destroyer(object);
  // Cleared even without a destroyer, so a second Destroy does nothing.
  object = nullptr;
}

void RegisterClassCreator(FourCharCode classID, ClassCreatorFunc creator,
                          ClassDestroyerFunc destroyer, ClassPaneFunc asPane,
                          ClassAttachmentFunc asAttachment) {
  if (!sRegistry) sRegistry = new TArray<SClassTableEntry>(GetLongComparator(), false);
  const SClassTableEntry entry{classID, creator, destroyer, asPane, asAttachment};
  if (const SInt32 index = FindEntry(classID))
    sRegistry->ItemAt(index) = entry;
  else
    sRegistry->Append(entry);
}

SStreamObject CreateRegisteredObject(FourCharCode classID, LStream* stream) {
  SStreamObject made;
  const SInt32 index = FindEntry(classID);
  if (!index) return made;
  const SClassTableEntry entry = sRegistry->ItemAt(index);
  // Nothing is caught here: a creator's exception leaves this function without a result.
  made.object = entry.creator(stream);
  made.destroyer = entry.destroyer;
  made.asPane = entry.asPane;
  made.asAttachment = entry.asAttachment;
  return made;
}

bool IsClassRegistered(FourCharCode classID) {
  return FindEntry(classID) != 0;
}

TArray<SClassTableEntry>* GetClassRegistry() {
  return sRegistry;
}
