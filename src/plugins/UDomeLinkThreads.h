// The dome link's threads as start-up and quit use them: made in dome editions, stopped when
// the linked peers quit.
#pragma once

#include "platform/quicktime/MacTypes.h"

// The receive master with its pool, the queue reader, the reply master and the logger.
void StartDomeLinkThreads(SInt32 poolSize);
void StopDomeLinkThreads();
bool DomeLinkThreadsRunning();
// Whether a peer of the reply side is connected and active.
bool DomeLinkHasActivePeer();
