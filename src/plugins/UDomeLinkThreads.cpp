/*
 * Only records whether the threads were started and stopped; no peer is ever reported active.
 */
#include "plugins/UDomeLinkThreads.h"

namespace {
bool sRunning = false;
}

void StartDomeLinkThreads(SInt32) {
  sRunning = true;
}

void StopDomeLinkThreads() {
  sRunning = false;
}

bool DomeLinkThreadsRunning() {
  return sRunning;
}

bool DomeLinkHasActivePeer() {
  return false;
}
