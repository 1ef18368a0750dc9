// A situation's stream snapshot in the layout of an old document (versions 3 to 20): the time
// with its old flow record (stopped, one day a step), the location of that version, the
// orientation from version 4, no selections and the handler options.
#pragma once

#include "framework/core/LStream.h"
#include "layers/TSituation.h"
#include "layers/UOptions.h"
#include "scene/TLocalizer.h"
#include "time/TFlowingTime.h"
#include "time/TLocation.h"

namespace OrvaneTest {

inline void WriteOldSituationSnapshot(TSituation& situation, LStream& stream, SInt32 version) {
  stream.WriteUInt32(TFlowingTime::kClassID);
  stream.WriteDouble(situation.GetTime()->GetJulianDate());
  stream.WriteUInt8(0);   // not real time
  stream.WriteDouble(0);  // unused
  stream.WriteInt32(1);   // one
  stream.WriteInt8(5);    // day
  stream.WriteDouble(0);  // stopped
  situation.GetLocation()->WriteToStream(stream, version);
  if (version >= 4) stream.WriteInt32(situation.GetLocalizer().GetOrientation());
  stream.WriteInt32(0);
  UOptions::WriteRegistryChunks(stream, version);
}

}  // namespace OrvaneTest
