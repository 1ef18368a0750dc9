/*
 * Tracks the live scenery object in gScenery and whether the horizon drawer exists. The panorama
 * thumbnail periodical repeats every 0.5 but has nothing to make yet.
 */
#include "horizons/UScenery.h"

UScenery* gScenery = nullptr;

namespace {
bool sHorizonDrawer = false;
}

UScenery::UScenery() {
  gScenery = this;
}

UScenery::~UScenery() {
  // Clears the global only while it still names this object, so a newer scenery stays registered.
  if (gScenery == this) gScenery = nullptr;
}

void EnsureHorizonDrawer() {
  sHorizonDrawer = true;
}

bool HorizonDrawerExists() {
  return sHorizonDrawer;
}

TPanoramaTNCreationPeriodical::TPanoramaTNCreationPeriodical(EList list) : fList(list) {
  StartRepeating(0.5);
}

void TPanoramaTNCreationPeriodical::OnTick(const SEventRecord&) {
  // There are no panoramas to make thumbnails of yet.
}
