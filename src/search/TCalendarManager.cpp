/*
 * Keeps at most one update periodical in sRunning. Making a new one deletes the previous one, and
 * a destroyed one clears sRunning only if it is the current one. ShutDownCalendarManager deletes
 * the current one.
 */
#include "search/TCalendarManager.h"

namespace {
TCalendarManagerUpdatePeriodical* sRunning = nullptr;
}

bool RunCalendarManagerStartupStage(SInt32) {
  return false;
}

void ShutDownCalendarManager() {
  delete sRunning;
}

TCalendarManagerUpdatePeriodical::TCalendarManagerUpdatePeriodical() {
  delete sRunning;
  sRunning = this;
  StartRepeating(0.5);
}

TCalendarManagerUpdatePeriodical::~TCalendarManagerUpdatePeriodical() {
  if (sRunning == this) sRunning = nullptr;
}

void TCalendarManagerUpdatePeriodical::OnTick(const SEventRecord&) {
  // There are no calendars to update yet.
}

TCalendarManagerUpdatePeriodical* TCalendarManagerUpdatePeriodical::Running() {
  return sRunning;
}
