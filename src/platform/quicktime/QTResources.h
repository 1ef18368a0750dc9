// The media layer's resource manager: resources are handles read from Mac-layout resource
// files, looked up by type and id along the chain of open files.
#pragma once

#include "platform/quicktime/MacTypes.h"

Handle GetResource(ResType type, SInt16 id);
Handle Get1Resource(ResType type, SInt16 id);
void ReleaseResource(Handle resource);
// The result of the last resource call on this thread.
OSErr ResError();
