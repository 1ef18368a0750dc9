#include "time/TTime.h"

#include "application/TProduct.h"

bool TTime::ClampToDateLimits(double julianDate, double& out) {
  const TProduct* product = TProduct::GetProduct(true);
  out = julianDate;
  if (julianDate < product->GetEarliestJulianDay()) {
    out = product->GetEarliestJulianDay();
    return true;
  }
  if (julianDate > product->GetLatestJulianDay()) {
    out = product->GetLatestJulianDay();
    return true;
  }
  return false;
}

bool TTime::SetJulianDateWithinLimits(double julianDate) {
  double clamped = julianDate;
  const bool wasClamped = ClampToDateLimits(julianDate, clamped);
  SetJulianDate(clamped);
  return wasClamped;
}

void TFlowingTime::SetTimeStep(const TTimeStep& step) {
  fStep = step;
  Broadcast(TMessage(kMsgTimeStepChanged, 0, this));
}
