// Fuzz target: a view's situation read from its value-list record and from stream snapshots of
// four versions (the older object of version 2, the orientation from version 4, the current).
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "application/TOrvaneDoc.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "layers/SituationOldSnapshot.h"
#include "layers/TSituation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// Indexed by the layout byte, so byte 2, for example, reads as version 20.
const SInt32 kVersions[] = {2, 3, 20, 33};
// Layout bytes below this index kVersions, so the index stays in range. Any byte from 4 up reads a
// value list.
constexpr uint8_t kValueListLayout = 4;

// What a read record leaves must still write itself.
void Exercise(TSituation& situation) {
  TValueList list;
  situation.WriteToValueList(list);
  TFastHandleStream stream(2000);
  situation.WriteSituationToStream(stream, kCurrentDocumentStreamVersion);
}

// The first byte picks the layout: 0 to 3 a snapshot of one of the versions, else a value list.
void ReadOne(const uint8_t* data, size_t size) {
  if (size < 1) return;
  LDataStream stream(const_cast<uint8_t*>(data + 1), static_cast<SInt32>(size - 1));
  // Each input gets a fresh situation from the helper.
  std::unique_ptr<TSituation> situation = OrvaneFuzz::MakeStoppedSituation();
  try {
    if (data[0] < kValueListLayout) {
      situation->ReadSituationFromStream(stream, kVersions[data[0]]);
    } else {
      TValueList list(stream, false, nullptr, false);
      situation->ReadFromValueList(list, false);
    }
  } catch (const LException&) {
  }
  // Puts the global read version back before the writes in Exercise and before the next input.
  SetDocumentReadVersion(kCurrentDocumentStreamVersion);
  Exercise(*situation);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitSituations();
  // The current snapshot and the value list each bring back the date they were written at.
  OrvaneFuzz::RequireReaderReached("situation_record", [] {
    std::unique_ptr<TSituation> written = OrvaneFuzz::MakeStoppedSituation();
    // Both round trips must return this Julian date exactly.
    written->GetTime()->SetJulianDate(2451545.0);
    TFastHandleStream stream(2000);
    // Version 33 is kVersions[3], the layout that the stream read in ReadOne reaches with byte 3.
    written->WriteSituationToStream(stream, 33);
    TValueList list;
    written->WriteToValueList(list);
    LDataStream in(*stream.GetDataHandle(), stream.GetLength());
    std::unique_ptr<TSituation> fromStream = OrvaneFuzz::MakeStoppedSituation();
    fromStream->ReadSituationFromStream(in, 33);
    std::unique_ptr<TSituation> fromList = OrvaneFuzz::MakeStoppedSituation();
    fromList->ReadFromValueList(list, false);
    SetDocumentReadVersion(kCurrentDocumentStreamVersion);
    return fromStream->GetTime()->GetJulianDate() == 2451545.0 &&
           fromList->GetTime()->GetJulianDate() == 2451545.0;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  // Inputs over 64 KiB are skipped.
  if (size > (1u << 16)) return 0;
  ReadOne(data, size);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  std::unique_ptr<TSituation> situation = OrvaneFuzz::MakeStoppedSituation();
  situation->GetTime()->SetJulianDate(2451545.0);
  // Layouts 1 and 2 (versions 3 and 20) come from the old-snapshot writer. Layout 0 (version 2)
  // gets no seed.
  for (uint8_t layout : {uint8_t(1), uint8_t(2)}) {
    TFastHandleStream stream(2000);
    OrvaneTest::WriteOldSituationSnapshot(*situation, stream, kVersions[layout]);
    OrvaneFuzz::WriteSeed(dir, "old-snapshot-v" + std::to_string(kVersions[layout]),
                          std::string(1, char(layout)) +
                              std::string(*stream.GetDataHandle(), stream.GetLength()));
  }
  // Layout 3 (version 33) goes through the situation's own writer.
  for (uint8_t layout : {uint8_t(3)}) {
    TFastHandleStream stream(2000);
    situation->WriteSituationToStream(stream, kVersions[layout]);
    OrvaneFuzz::WriteSeed(dir, "snapshot-v" + std::to_string(kVersions[layout]),
                          std::string(1, char(layout)) +
                              std::string(*stream.GetDataHandle(), stream.GetLength()));
  }
  TValueList list;
  situation->WriteToValueList(list);
  TFastHandleStream text(2000);
  list.WriteText(text, TValueList::kNoExtraHeaderLine, 0);
  // The layout byte kValueListLayout (4) selects the value-list branch.
  OrvaneFuzz::WriteSeed(dir, "value-list",
                        std::string(1, char(kValueListLayout)) +
                            std::string(*text.GetDataHandle(), text.GetLength()));
}
