// Fuzz target: a planet location read from a stream record (of the versions with one-byte index,
// with the 32-byte name and with the horizon name) and from a value list's text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "application/TOrvaneDoc.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// The place the seeds are written from.
void Place(TPlanetLocation& location) {
  location.SetLongitude(0.3, false, false, false);
  location.SetLatitude(0.7, false, false);
  location.StoreElevation(250, false);
  location.SetTimeZoneSeconds(-18000);
  location.SetDaylightSaving(true);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  if (!gHomeLocation) gHomeLocation = new TPlanetLocation(4);
  // The record of version 21 reads back the place's time zone.
  OrvaneFuzz::RequireReaderReached("location_record", [] {
    TPlanetLocation place(4);
    Place(place);
    TFastHandleStream stream(200);
    place.WriteToStream(stream, 21);
    const std::string record(*stream.GetDataHandle() + 4, stream.GetLength() - 4);
    LDataStream in(const_cast<char*>(record.data()), static_cast<SInt32>(record.size()));
    SetDocumentReadVersion(21);
    TPlanetLocation location(&in);
    SetDocumentReadVersion(kCurrentDocumentStreamVersion);
    return location.GetTimeZoneSeconds() == -18000;
  });
}

// The first byte picks the layout: 0 to 2 a record of version 2, 20 or 21, else a value list.
void ReadOne(const uint8_t* data, size_t size) {
  if (size < 1) return;
  static const SInt32 kVersions[] = {2, 20, 21};
  LDataStream stream(const_cast<uint8_t*>(data + 1), static_cast<SInt32>(size - 1));
  if (data[0] < 3) {
    SetDocumentReadVersion(kVersions[data[0]]);
    try {
      TPlanetLocation location(&stream);
      TCartesian position;
      location.GetPositionInFrame(4, position);
    } catch (const LException&) {
    }
    SetDocumentReadVersion(kCurrentDocumentStreamVersion);
    return;
  }
  try {
    TValueList list(stream, false, nullptr, false);
    TPlanetLocation location(4);
    location.ReadFromValueList(list);
    TValueList written;
    location.WriteToValueList(written);
  } catch (const LException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 16)) return 0;
  ReadOne(data, size);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  TPlanetLocation location(4);
  Place(location);
  const SInt32 versions[] = {2, 20, 21};
  for (int i = 0; i < 3; ++i) {
    TFastHandleStream stream(200);
    location.WriteToStream(stream, versions[i]);
    std::string bytes(1, static_cast<char>(i));
    // The class id is read by the caller of the stream constructor.
    const std::string record = std::string(*stream.GetDataHandle(), stream.GetLength());
    bytes += record.substr(4);
    OrvaneFuzz::WriteSeed(dir, "record-v" + std::to_string(versions[i]), bytes);
  }
  TValueList list;
  location.WriteToValueList(list);
  TFastHandleStream text(200);
  list.WriteText(text, TValueList::kNoExtraHeaderLine, 0);
  OrvaneFuzz::WriteSeed(dir, "value-list",
                        std::string(1, 3) + std::string(*text.GetDataHandle(), text.GetLength()));
}
