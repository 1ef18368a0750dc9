/*
 * Answers the Windows time-zone query from the tz database through the date library. SystemZone
 * picks the zone, and the moment comes from the scripted seconds or the system clock. The zone's
 * sys_info at that moment yields the bias, the daylight bias and both names. SetScriptedTimeZone
 * writes the static state that SystemZone and GetTimeZoneInformation both read, so a test sets it
 * before querying and turns it off by passing false.
 */
#include "platform/win32/WinTimeZone.h"

#include <date/tz.h>

#include <chrono>
#include <cstdlib>
#include <exception>

namespace {

bool sScripted = false;
std::string sScriptedZone;
std::int64_t sScriptedSeconds = 0;

// locate_zone throws for a name the database lacks. That failure and an empty name both give
// nullptr, so SystemZone falls through to its next source.
const date::time_zone* FindZone(const std::string& name) {
  if (name.empty()) return nullptr;
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// TZ (without a leading ':'), else the zone /etc/localtime names, else UTC.
const date::time_zone* SystemZone() {
  // A scripted name the database does not know falls through to TZ.
  if (sScripted && !sScriptedZone.empty()) {
    if (const date::time_zone* zone = FindZone(sScriptedZone)) return zone;
  }
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string name(tz);
    // A TZ of ":Europe/Paris" is looked up as "Europe/Paris".
    if (name[0] == ':') name.erase(0, 1);
    if (const date::time_zone* zone = FindZone(name)) return zone;
  }
  try {
    return date::current_zone();
  } catch (const std::exception&) {
  }
  return FindZone("UTC");
}

void CopyName(WCHAR (&out)[32], const std::string& text) {
  size_t i = 0;
  // Each byte becomes one WCHAR of the same value. At most 31 are copied, so the terminator
  // written at out[i] stays inside the array.
  for (; i < text.size() && i < 31; ++i) out[i] = static_cast<unsigned char>(text[i]);
  out[i] = 0;
}

}  // namespace

void SetScriptedTimeZone(bool scripted, const std::string& zoneName, std::int64_t seconds) {
  sScripted = scripted;
  sScriptedZone = scripted ? zoneName : std::string();
  sScriptedSeconds = seconds;
}

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* information) {
  if (!information) return TIME_ZONE_ID_INVALID;
  *information = TIME_ZONE_INFORMATION();
  const date::time_zone* zone = SystemZone();
  if (!zone) {
    CopyName(information->StandardName, "UTC");
    CopyName(information->DaylightName, "UTC");
    return TIME_ZONE_ID_UNKNOWN;
  }
  using namespace std::chrono;
  const sys_seconds now = sScripted ? sys_seconds(seconds(sScriptedSeconds))
                                    : time_point_cast<seconds>(system_clock::now());
  date::sys_info info;
  try {
    info = zone->get_info(now);
  } catch (const std::exception&) {
    return TIME_ZONE_ID_INVALID;
  }
  const bool daylight = info.save != minutes(0);
  // Read from the system's compiled zones, the saving in force is only known to be non-zero
  // (it reads as one minute); it is taken as the usual hour then.
  const minutes save = !daylight ? minutes(0) : info.save > minutes(1) ? info.save : minutes(60);
  // Example: a zone at UTC+2 in summer with a one-hour saving has an offset of 120 minutes. Less
  // 60 that gives standardMinutes 60, so Bias is -60 and DaylightBias is -60.
  const long standardMinutes =
      static_cast<long>(duration_cast<minutes>(info.offset - save).count());
  information->Bias = static_cast<LONG>(-standardMinutes);
  information->DaylightBias = daylight ? -static_cast<LONG>(save.count()) : -60;
  // The abbreviation of the other half of the year, from the nearest change that has one.
  std::string standardAbbrev = daylight ? std::string() : info.abbrev;
  std::string daylightAbbrev = daylight ? info.abbrev : std::string();
  try {
    date::sys_info other = info;
    for (int i = 0; i < 2 && (standardAbbrev.empty() || daylightAbbrev.empty()); ++i) {
      // The last period of a zone ends at the largest time point, and no lookup is made past it.
      // Two steps ahead reach the other half of the year in a zone that changes twice yearly.
      if (other.end >= date::sys_seconds::max() - seconds(1)) break;
      other = zone->get_info(other.end);
      if (other.save != minutes(0)) {
        if (daylightAbbrev.empty()) daylightAbbrev = other.abbrev;
      } else if (standardAbbrev.empty()) {
        standardAbbrev = other.abbrev;
      }
    }
  } catch (const std::exception&) {
  }
  // A zone without daylight saving uses its one abbreviation for both names, as in "UTC UTC".
  if (standardAbbrev.empty()) standardAbbrev = info.abbrev;
  if (daylightAbbrev.empty()) daylightAbbrev = standardAbbrev;
  CopyName(information->StandardName, zone->name() + " " + standardAbbrev);
  CopyName(information->DaylightName, zone->name() + " " + daylightAbbrev);
  return daylight ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}
