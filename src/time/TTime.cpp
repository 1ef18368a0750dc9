/*
 * Keeps one UT Julian date and what derives from it. Every date change goes through SetJulianDate,
 * which stamps the clock, runs OnTimeSet, recomputes delta T from the preferences and then
 * broadcasts. Nutation and precession matrices are built lazily and reused while the date stays
 * within kCacheSpanDays of the date they were built for. Value lists may give a numeric date, a
 * 'now' word with an optional offset, a 'today' word, a local Julian date or a local time of day,
 * applied in that order so later keys override earlier ones.
 */
#include "time/TTime.h"

#include <cmath>
#include <vector>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "layers/TSituation.h"
#include "selection/TInfoAtom.h"
#include "selection/TInfoLH.h"
#include "selection/TInfoLayer.h"
#include "utilities/CivilDateTime.h"
#include "time/DateTimeFormat.h"
#include "time/DeltaT.h"
#include "time/PrecessionNutation.h"
#include "time/TLocation.h"
#include "utilities/TTimer.h"
#include "utilities/TValueList.h"

namespace {

// How far the date may move, in days, before cached nutation or precession is rebuilt.
constexpr double kCacheSpanDays = 0.05;
constexpr double kSecondsPerDay = 86400;

// The blank-separated words of a text.
std::vector<LStr255> SplitWords(const LString& text) {
  // The length is a UInt8 because LString is a Pascal string of at most 255 bytes; runs of blanks
  // and tabs yield no empty words.
  std::vector<LStr255> words;
  const UInt8 length = text.GetLength();
  const unsigned char* chars = text.GetCharsPtr();
  SInt32 i = 0;
  while (i < length) {
    while (i < length && (chars[i] == ' ' || chars[i] == '\t')) ++i;
    const SInt32 start = i;
    while (i < length && chars[i] != ' ' && chars[i] != '\t') ++i;
    if (i > start) words.emplace_back(chars + start, static_cast<uchar>(i - start));
  }
  return words;
}

// A number read from a value-list text; false for a text that is no (finite) number.
bool ReadNumber(const LString& text, double& out) {
  // Infinite and NaN results are rejected, leaving out unchanged.
  const double value = text.ToDouble();
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

TTime::TTime() = default;

TTime::TTime(LStream* stream) {
  if (stream) ReadJulianDate(*stream);
}

TTime::~TTime() = default;

// Setting -------------------------------------------------------------------------------------

void TTime::SetJulianDate(double julianDate, bool resetFlow) {
  // Stamps the wall clock on every set; the flow reference is moved only with resetFlow, so a
  // flowing advance keeps its origin.
  fSetClock = GetMicroseconds();
  fJulianDate = julianDate;
  if (resetFlow) {
    fFlowReferenceDate = julianDate;
    fFlowReferenceClock = GetMicroseconds();
  }
  // The subclass hook runs before delta T, and both broadcasts follow, so listeners see delta T
  // for the new date.
  OnTimeSet();
  UpdateDeltaT();
  Broadcast(TMessage(kMsgTimeChanged, 0, this));
  Broadcast(TMessage(kMsgTimeChangedShown, 0, this));
}

// The earliest limit is tested first; a date inside the limits is copied unchanged and returns
// false.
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
  SetJulianDate(clamped, true);
  return wasClamped;
}

void TTime::SetFlowingJulianDate(double julianDate) {
  double clamped = julianDate;
  ClampToDateLimits(julianDate, clamped);
  SetJulianDate(clamped, false);
}

// Sets the TT date first so UpdateDeltaT computes delta T there, then subtracts it to reach UT.
// For 0 centuries the TT date is 2451545.0; with a delta T of 0.0007 day the UT date is
// 2451544.9993.
double TTime::SetJulianCenturiesTT(double centuriesTT) {
  const double julianDateTT = centuriesTT * 36525 + 2451545.0;
  SetJulianDateWithinLimits(julianDateTT);
  const double julianDateUT = julianDateTT - fDeltaT;
  SetJulianDateWithinLimits(julianDateUT);
  return julianDateUT;
}

void TTime::SetToNow(bool) {
  SetJulianDateWithinLimits(GetSystemClockJulianDate());
}

// Divides by 86400 because fDeltaT is kept in days.
void TTime::UpdateDeltaT() {
  const TPreferences& preferences = CurrentPreferences();
  double seconds;
  switch (preferences.fDeltaTMode) {
    case 1:
      seconds = preferences.fDeltaTUserSeconds;
      break;
    case 2:
      seconds = DeltaTLegacyFormula(fJulianDate);
      break;
    default:
      seconds = DeltaTEspenakMeeus(fJulianDate);
      break;
  }
  fDeltaT = seconds / kSecondsPerDay;
}

// Precession and nutation ---------------------------------------------------------------------

void TTime::UpdateNutation() {
  fMeanObliquity = MeanObliquity(fJulianDate);
  fNutationDate = fJulianDate;
  ComputeNutation(fJulianDate, fNutationInLongitude, fNutationInObliquity);
  // Fills both matrices; GetNutationMatrix hands out fEclipticMatrix.
  MakeNutationMatrices(fMeanObliquity, fNutationInLongitude, fNutationInObliquity, fNutationMatrix,
                       fEclipticMatrix);
}

// Uses fMeanObliquity and fNutationMatrix, so UpdateNutation must run first for the same date;
// GetPrecessionNutationMatrix keeps that order.
void TTime::UpdatePrecession() {
  TMatrix3 precession;
  MakePrecessionMatrix(fJulianDate, fMeanObliquity, precession);
  fPrecessionDate = fJulianDate;
  TMatrix3 toDate;
  toDate.SetProduct(fNutationMatrix, precession);
  // Stored as the transpose, so the cached matrix maps true equator of date to mean J2000.0.
  fPrecessionNutationMatrix.SetTransposeOf(toDate);
}

void TTime::GetNutationMatrix(TMatrix3& out) {
  // The negated test also recomputes for a date that is no number.
  if (!(std::fabs(fJulianDate - fNutationDate) <= kCacheSpanDays)) UpdateNutation();
  out = fEclipticMatrix;
}

void TTime::GetPrecessionNutationMatrix(TMatrix3& out, bool toJ2000) {
  // Rebuilds nutation too, because the combined matrix depends on it even if the nutation cache is
  // still valid.
  if (!(std::fabs(fJulianDate - fPrecessionDate) <= kCacheSpanDays)) {
    UpdateNutation();
    UpdatePrecession();
  }
  if (toJ2000)
    out = fPrecessionNutationMatrix;
  else
    out.SetTransposeOf(fPrecessionNutationMatrix);
}

// Value lists ---------------------------------------------------------------------------------

void TTime::WriteToValueList(TValueList& list) const {
  list.SetDoubleAt(kTimeKeysListID, kTimeJulianDateKey, fJulianDate, true, 18, false);
}

// Reads keys 1, 17 and 15 in that order, each overriding the earlier. 'Now' and 'today' act on the
// situation's time; plain numbers set this object. A final clamp keeps the situation's date within
// the edition's limits.
void TTime::ReadFromValueList(const TValueList& list) {
  TSituation* situation = TSituation::GetSituationBeingRead();
  TTime* situationTime = situation ? situation->GetTime() : nullptr;
  TLocation* location = situation ? situation->GetLocation() : nullptr;

  LStr255 text;
  if (list.GetStringAt(kTimeKeysListID, kTimeJulianDateKey, text)) {
    const std::vector<LStr255> words = SplitWords(text);
    const LStr255 nowWord(TValueList::kWordsListID, kTimeNowWordIndex);
    const LStr255 todayWord(TValueList::kWordsListID, kTimeTodayWordIndex);
    double value = 0;
    // An empty 'now' word never matches; a second word, if numeric, is added in days to this
    // object's date after the situation time is set.
    if (situationTime && !words.empty() && nowWord.GetLength() > 0 && words[0] == nowWord) {
      situationTime->SetToNow(true);
      if (words.size() > 1 && ReadNumber(words[1], value)) SetJulianDate(fJulianDate + value, true);
    } else if (situationTime && todayWord.GetLength() > 0 && text == todayWord) {
      situationTime->SetToNow(true);
      if (location) {
        CivilDateTime civil;
        location->GetLocalCivilDate(civil);
        civil.hour = 12;
        civil.minute = 0;
        civil.second = 0;
        situationTime->SetJulianDateWithinLimits(location->LocalCivilToJulianDate(civil));
      }
    } else if (ReadNumber(text, value)) {
      SetJulianDate(value, true);
    }
  }

  if (list.GetStringAt(kTimeKeysListID, kTimeLocalJulianDateKey, text)) {
    double value = 0;
    if (ReadNumber(text, value)) {
      // The location's time-zone offset is subtracted to turn the local date into UT.
      if (location) value -= location->GetTimeZoneOffset();
      SetJulianDate(value, true);
    }
  }

  // Parses "h:m:s" onto the location's current civil date; minute and second default to 0. For
  // "14:30": hour 14, minute 30, then start passes length + 1 and the second stays 0.
  if (situationTime && location &&
      list.GetStringAt(kTimeKeysListID, kTimeLocalTimeOfDayKey, text) && text.FindChar(':') > 0) {
    CivilDateTime civil;
    location->GetLocalCivilDate(civil);
    SInt16* fields[3] = {&civil.hour, &civil.minute, &civil.second};
    civil.minute = 0;
    civil.second = 0;
    SInt32 start = 1;
    for (SInt16* field : fields) {
      if (start > text.GetLength() + 1) break;
      SInt32 colon = text.FindChar(':', static_cast<UInt8>(start));
      // FindChar returns 0 when no colon remains, so the last field runs to the end of the text.
      if (colon == 0) colon = text.GetLength() + 1;
      *field = static_cast<SInt16>(text.Mid(start, colon - start).ToInteger());
      start = colon + 1;
    }
    situationTime->SetJulianDateWithinLimits(location->LocalCivilToJulianDate(civil));
  }

  if (situationTime) {
    double clamped = 0;
    if (ClampToDateLimits(situationTime->GetJulianDate(), clamped))
      situationTime->SetJulianDateWithinLimits(clamped);
  }
}

// Streams -------------------------------------------------------------------------------------

void TTime::WriteToStream(LStream& stream, SInt32) const {
  // The class id precedes the date, but ReadFromStream reads only the date, so the caller consumes
  // the id.
  stream.WriteUInt32(GetClassID());
  stream.WriteDouble(fJulianDate);
}

void TTime::ReadFromStream(LStream& stream, SInt32) {
  ReadJulianDate(stream);
}

void TTime::ReadJulianDate(LStream& stream) {
  // Both checks come before SetJulianDate, so a short or non-finite record leaves the date
  // unchanged.
  if (stream.BytesLeft() < static_cast<SInt32>(sizeof(double))) RaiseError(eofErr);
  const double value = stream.ReadDouble();
  if (!std::isfinite(value)) RaiseError('asrt');
  SetJulianDate(value, true);
}

// Information atoms ---------------------------------------------------------------------------

void TTime::AddInfoAtoms(TInfoLayer* target, bool wantJulianDate, bool wantUniversalTime,
                         TArray<TInfoAtom*>* atoms) {
  // Without an atom array the lines are formatted from the handler's templates: "@1" becomes the
  // Julian date to 5 decimals, "@2" delta T in seconds to 1 decimal.
  if (!atoms) {
    const TInfoLH* handler = target ? target->GetInfoHandler() : nullptr;
    if (!handler) return;
    if (wantUniversalTime) {
      CivilDateTime civil;
      JulianDateToCivil(fJulianDate, civil);
      LStr255 line;
      FormatCivilDateTime(civil, handler->fUniversalTimeTemplate, line, kUniversalTimeMode);
      target->AddLine(line);
    }
    if (wantJulianDate) {
      LStr255 line(handler->fJulianDateTemplate);
      if (line.FindCString("@1") > 0) line.ReplacePlaceholder(1, LStr255(fJulianDate, 'f', 5));
      if (line.FindCString("@2") > 0)
        line.ReplacePlaceholder(2, LStr255(fDeltaT * kSecondsPerDay, 'f', 1));
      target->AddLine(line);
    }
    return;
  }
  if (wantUniversalTime)
    atoms->Append(new TSceneAtom(kAtomUniversalTime, kTimeAtomGroup,
                                 LStr255(kTimeAtomTitlesListID, kUniversalTimeTitleIndex)));
  if (wantJulianDate)
    atoms->Append(new TSceneAtom(kAtomJulianDate, kTimeAtomGroup,
                                 LStr255(kTimeAtomTitlesListID, kJulianDateTitleIndex)));
}
