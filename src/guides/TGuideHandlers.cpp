/*
 * Gives the background handler its layer and answers every video-memory query with true.
 */
#include "guides/TGuideHandlers.h"

#include "guides/TBackgroundLayer.h"

TLayer* TBackgroundLH::CreateLayer(TSituation* situation) {
  return new TBackgroundLayer(situation, this);
}

bool HasVideoMemoryFor(SInt32) {
  return true;
}
