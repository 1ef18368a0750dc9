// The time of a document or settings file read from outside bytes: its value-list keys (read
// with a situation being read, as a document reader does, and by a flowing time with its step
// and flow) or its stream record (the bytes after the class id, as an instant and as a flowing
// time of both layouts), and the compact date text of file names. Whatever the bytes, reading
// sets a date or raises LException; the time read then flows for one tick and is formatted.
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "layers/TSituation.h"
#include "platform/win32/WinClock.h"
#include "scene/TScene.h"
#include "utilities/CivilDateTime.h"
#include "time/DateTimeFormat.h"
#include "time/HomeLocation.h"
#include "time/TFlowingTime.h"
#include "time/TPlanetLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// 2024-03-09 22:30:15 UTC: "now" is the same moment in every run.
constexpr std::int64_t kFixedNow = 1710023415;

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  SetScriptedSystemClock(true, kFixedNow, 0);
  SetScriptedPerformanceCounter(true, std::int64_t{1000} * 1000000000);
  // Situations start from a copy of the home location, at now within the edition's limits.
  if (!gHomeLocation) gHomeLocation = new TPlanetLocation(4);
  OrvaneFuzz::UseFuzzEdition();
  // A date's value list and an instant's record each bring the date back.
  OrvaneFuzz::RequireReaderReached("time_record", [] {
    TValueList written;
    TTime time;
    time.SetJulianDate(2451545.25, true);
    time.WriteToValueList(written);
    const std::string text = OrvaneFuzz::ValueListText(written);
    LDataStream in(const_cast<char*>(text.data()), static_cast<SInt32>(text.size()));
    if (!StreamHasValueListTag(&in)) return false;
    TValueList list(in, false, nullptr, true);
    TTime fromList;
    fromList.ReadFromValueList(list);
    TFastHandleStream stream(100);
    time.WriteToStream(stream, 1);
    LDataStream record(*stream.GetDataHandle() + 4, stream.GetLength() - 4);
    TTime fromRecord(&record);
    return fromList.GetJulianDate() == 2451545.25 && fromRecord.GetJulianDate() == 2451545.25;
  });
}

void PutTime(TValueList& list, SInt16 key, const char* text) {
  list.SetStringAt(kTimeKeysListID, key, LStr255(text), false);
}

// What a view does with a time it read: one tick of its flow, then its date as text.
void FlowAndShow(TSituation& situation) {
  TScene scene;
  scene.SetSituation(&situation);
  scene.OnTick(SEventRecord{});
  scene.SetSituation(nullptr);
  CivilDateTime civil;
  JulianDateToCivil(situation.GetTime()->GetJulianDate(), civil);
  LStr255 text;
  FormatDateAndTime(civil, text, true, 0);
  FormatCompactDateTime(civil, text, true, true, true, '_');
}

// A flowing time read from the record in one stream layout.
void ReadFlowingRecord(const uint8_t* data, size_t size, SInt32 version) {
  LDataStream stream(const_cast<uint8_t*>(data), static_cast<SInt32>(size));
  TSituation situation(nullptr);
  try {
    situation.GetFlowingTime()->ReadFromStream(stream, version);
  } catch (const LException&) {
    return;
  }
  FlowAndShow(situation);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 20)) return 0;
  LDataStream stream(const_cast<uint8_t*>(data), static_cast<SInt32>(size));
  const bool isValueList = StreamHasValueListTag(&stream);
  try {
    if (isValueList) {
      TValueList list(stream, false, nullptr, true);
      TSituation situation(nullptr);
      {
        StSituationBeingRead reading(&situation);
        situation.GetTime()->ReadFromValueList(list);
      }
      FlowAndShow(situation);
      TTime alone;
      alone.ReadFromValueList(list);
      TMatrix3 matrix;
      situation.GetTime()->GetPrecessionNutationMatrix(matrix, true);
      alone.GetNutationMatrix(matrix);
    } else {
      ReadFlowingRecord(data, size, kFlowStreamStepVersion);
      ReadFlowingRecord(data, size, kFlowStreamStepVersion - 1);
      CivilDateTime civil;
      ParseCompactDateTime(LStr255(data, static_cast<uchar>(size < 255 ? size : 255)), civil);
      LStr255 text;
      FormatCivilDateTimeShort(civil, text);
      TTime time(&stream);
      TMatrix3 matrix;
      time.GetPrecessionNutationMatrix(matrix, false);
    }
  } catch (const LException&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  {
    TTime time;
    time.SetJulianDate(2460379.437673611, true);
    TFastHandleStream stream(100);
    time.WriteToStream(stream, 1);
    // The record after its class id, as the reader is handed it.
    OrvaneFuzz::WriteSeed(dir, "record.bin", *stream.GetDataHandle() + 4, stream.GetLength() - 4);
    OrvaneFuzz::WriteSeed(dir, "record-cut.bin", *stream.GetDataHandle() + 4, 5);
    TFastHandleStream nan(100);
    nan.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    OrvaneFuzz::WriteSeed(dir, "record-nan.bin", *nan.GetDataHandle(), nan.GetLength());
  }
  {
    TValueList list;
    TTime time;
    time.SetJulianDate(2451545.25, true);
    time.WriteToValueList(list);
    OrvaneFuzz::WriteSeed(dir, "julian-date.txt", OrvaneFuzz::ValueListText(list));
  }
  {
    TValueList list;
    const LStr255 now(TValueList::kWordsListID, kTimeNowWordIndex);
    list.SetStringAt(kTimeKeysListID, kTimeJulianDateKey, now + LStr255(" 1.5"), false);
    OrvaneFuzz::WriteSeed(dir, "now-plus-days.txt", OrvaneFuzz::ValueListText(list));
  }
  {
    TValueList list;
    list.SetStringAt(kTimeKeysListID, kTimeJulianDateKey,
                     LStr255(TValueList::kWordsListID, kTimeTodayWordIndex), false);
    PutTime(list, kTimeLocalTimeOfDayKey, "7:30:15");
    OrvaneFuzz::WriteSeed(dir, "today-at-time.txt", OrvaneFuzz::ValueListText(list));
  }
  {
    TFlowingTime time;
    time.SetJulianDate(2460379.437673611, true);
    time.SetStepSeconds(3600, false);
    TFastHandleStream stream(100);
    time.WriteToStream(stream, kFlowStreamStepVersion);
    OrvaneFuzz::WriteSeed(dir, "flowing-record.bin", *stream.GetDataHandle() + 4,
                          stream.GetLength() - 4);
    TValueList list;
    time.WriteToValueList(list);
    OrvaneFuzz::WriteSeed(dir, "flowing-speed.txt", OrvaneFuzz::ValueListText(list));
    TValueList realTime;
    realTime.SetShortAt(kTimeKeysListID, kTimeFlowModeKey, kFlowRealTime, false);
    OrvaneFuzz::WriteSeed(dir, "flowing-real-time.txt", OrvaneFuzz::ValueListText(realTime));
  }
  {
    // The older layout: date, real-time byte, a spare double, count, unit code, direction.
    TFastHandleStream stream(100);
    stream.WriteDouble(2451000.5);
    stream.WriteUInt8(0);
    stream.WriteDouble(0);
    stream.WriteInt32(2);
    stream.WriteInt8(4);
    stream.WriteDouble(1);
    OrvaneFuzz::WriteSeed(dir, "flowing-old-record.bin", *stream.GetDataHandle(),
                          stream.GetLength());
  }
  {
    CivilDateTime civil;
    JulianDateToCivil(CivilFieldsToJulianDate(-44, 3, 15, 10, 5, 7), civil);
    LStr255 text;
    FormatCompactDateTime(civil, text, true, true, true, '_');
    OrvaneFuzz::WriteSeed(dir, "compact-date.bin", text.GetCharsPtr(), text.GetLength());
  }
  {
    TValueList list;
    PutTime(list, kTimeLocalJulianDateKey, "2440000.75");
    PutTime(list, kTimeJulianDateKey, "-1e300");
    OrvaneFuzz::WriteSeed(dir, "local-date-and-far-past.txt", OrvaneFuzz::ValueListText(list));
  }
}
