#include "platform/quicktime/QTResources.h"

#include "platform/quicktime/QTMemory.h"

// No resource file is open yet: every lookup reports a missing resource.
namespace {
thread_local OSErr tResError = noErr;
}

OSErr ResError() { return tResError; }

Handle GetResource(ResType, SInt16) {
  tResError = resNotFound;
  return nullptr;
}

Handle Get1Resource(ResType, SInt16) {
  tResError = resNotFound;
  return nullptr;
}

void ReleaseResource(Handle resource) {
  if (!resource) return void(tResError = nilHandleErr);
  HClrRBit(resource);
  DisposeHandle(resource);
  tResError = noErr;
}
