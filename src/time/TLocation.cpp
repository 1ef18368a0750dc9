#include "time/TLocation.h"

#include "layers/TSituation.h"
#include "time/CivilDateTime.h"
#include "time/TTime.h"

TLocation* TLocation::Clone() const {
  TLocation* clone = new TLocation(*this);
  clone->fSituation = nullptr;
  return clone;
}

void TLocation::GetLocalCivilDate(CivilDateTime& out) const {
  const double julianDate = fSituation ? fSituation->GetTime()->GetJulianDate() : 2451545.0;
  JulianDateToCivil(julianDate, out);
}

double TLocation::LocalCivilToJulianDate(const CivilDateTime& civil) const {
  return CivilToJulianDate(civil);
}
