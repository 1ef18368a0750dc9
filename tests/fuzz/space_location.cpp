// Fuzz target: a location in space read from a stream record (versions 20, 25 and 33: no
// orientation, the old frame, the centre) and from a value list's text.
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "application/TOrvaneDoc.h"
#include "framework/core/LDataStream.h"
#include "time/TStationaryLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

const SInt32 kVersions[] = {20, 25, 33};

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  // The value-list writer puts the edition's header in front of every list.
  OrvaneFuzz::UseFuzzEdition();
  // The record of version 33 brings back its centre.
  OrvaneFuzz::RequireReaderReached("space_location", [] {
    TStationaryLocation written;
    written.SetCentre(4, TCartesian(0.5, 0, 0));
    TFastHandleStream stream(300);
    written.WriteToStream(stream, 33);
    LDataStream in(*stream.GetDataHandle() + 4, stream.GetLength() - 4);
    SetDocumentReadVersion(33);
    TStationaryLocation read(&in);
    SetDocumentReadVersion(kCurrentDocumentStreamVersion);
    TCartesian centre;
    SInt32 frame = 0;
    read.GetCentre(centre, frame);
    return centre.x == 0.5 && centre.y == 0 && centre.z == 0;
  });
}

void Exercise(TStationaryLocation& location) {
  TCartesian position;
  location.GetPositionInFrame(4, position);
  location.SetElevation(location.GetElevation(), false);
  TValueList list;
  location.WriteToValueList(list);
}

// The first byte picks the layout: 0 to 2 a record of one of the versions, else a value list.
void ReadOne(const uint8_t* data, size_t size) {
  if (size < 1) return;
  LDataStream stream(const_cast<uint8_t*>(data + 1), static_cast<SInt32>(size - 1));
  if (data[0] < 3) {
    SetDocumentReadVersion(kVersions[data[0]]);
    try {
      TStationaryLocation location(&stream);
      Exercise(location);
    } catch (const std::exception&) {
    }
    SetDocumentReadVersion(kCurrentDocumentStreamVersion);
    return;
  }
  try {
    TValueList list(stream, false, nullptr, false);
    TStationaryLocation location;
    location.ReadFromValueList(list);
    Exercise(location);
  } catch (const std::exception&) {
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
  TStationaryLocation location;
  location.SetCentre(4, TCartesian(0.5, 0, 0));
  location.SetPosition(4, TCartesian(1.5, 2, 3));
  location.SetOrientation(TMatrix3::MakeAxisRotation(0.3, 1));
  for (int i = 0; i < 3; ++i) {
    TFastHandleStream stream(300);
    location.WriteToStream(stream, kVersions[i]);
    // The class id is read by the caller of the stream constructor.
    const std::string record(*stream.GetDataHandle(), stream.GetLength());
    OrvaneFuzz::WriteSeed(dir, "record-v" + std::to_string(kVersions[i]),
                          std::string(1, static_cast<char>(i)) + record.substr(4));
  }
  TValueList list;
  location.WriteToValueList(list);
  TFastHandleStream text(600);
  list.WriteText(text, TValueList::kNoExtraHeaderLine, 0);
  OrvaneFuzz::WriteSeed(dir, "value-list",
                        std::string(1, 3) + std::string(*text.GetDataHandle(), text.GetLength()));
}
