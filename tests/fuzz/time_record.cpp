// The time of a document or settings file read from outside bytes: its value-list keys (read
// with a situation being read, as a document reader does) or its stream record (the bytes after
// the class id). Whatever the bytes, reading sets a date or raises LException.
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
#include "time/TTime.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// 2024-03-09 22:30:15 UTC: "now" is the same moment in every run.
constexpr std::int64_t kFixedNow = 1710023415;

void Init() {
  OrvaneFuzz::InitResources();
  SetScriptedSystemClock(true, kFixedNow, 0);
}

std::string TextOf(TValueList& list) {
  TFastHandleStream stream(100);
  list.WriteText(stream, TValueList::kNoExtraHeaderLine, 0);
  return std::string(*stream.GetDataHandle(), stream.GetLength());
}

void PutTime(TValueList& list, SInt16 key, const char* text) {
  list.SetStringAt(kTimeKeysListID, key, LStr255(text), false);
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
      TTime alone;
      alone.ReadFromValueList(list);
      TMatrix3 matrix;
      situation.GetTime()->GetPrecessionNutationMatrix(matrix, true);
      alone.GetNutationMatrix(matrix);
    } else {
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
    OrvaneFuzz::WriteSeed(dir, "julian-date.txt", TextOf(list));
  }
  {
    TValueList list;
    const LStr255 now(TValueList::kWordsListID, kTimeNowWordIndex);
    list.SetStringAt(kTimeKeysListID, kTimeJulianDateKey, now + LStr255(" 1.5"), false);
    OrvaneFuzz::WriteSeed(dir, "now-plus-days.txt", TextOf(list));
  }
  {
    TValueList list;
    list.SetStringAt(kTimeKeysListID, kTimeJulianDateKey,
                     LStr255(TValueList::kWordsListID, kTimeTodayWordIndex), false);
    PutTime(list, kTimeLocalTimeOfDayKey, "7:30:15");
    OrvaneFuzz::WriteSeed(dir, "today-at-time.txt", TextOf(list));
  }
  {
    TValueList list;
    PutTime(list, kTimeLocalJulianDateKey, "2440000.75");
    PutTime(list, kTimeJulianDateKey, "-1e300");
    OrvaneFuzz::WriteSeed(dir, "local-date-and-far-past.txt", TextOf(list));
  }
}
