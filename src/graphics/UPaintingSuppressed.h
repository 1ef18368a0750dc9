// While set, window paint handlers only begin and end the paint; printing sets it for the
// whole print job.
#pragma once

#include "platform/quicktime/MacTypes.h"

extern UInt8 gPaintingSuppressed;
