// Fuzz target: saved selections, from the stream form of a document of some version and from
// numbered value-list entries, rebuilt through the class registry and asked for their answers.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "application/TOrvaneDoc.h"
#include "framework/core/LDataStream.h"
#include "framework/core/URegistrar.h"
#include "selection/TSpotSelection.h"
#include "selection/USelectionStorage.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// Runs its body once per process: the flag is set before the setup, so a second call returns at
// once. The check passed to RequireReaderReached is true only when a known spot, written to a
// stream and rebuilt through the registry by its class id, and also written to value-list entry 0
// and read back, yields two selections.
void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  OrvaneFuzz::UseFuzzEdition();
  RegisterPointSelectionClasses();
  // A spot's stream form rebuilds through the registry, and its value-list entry reads back.
  OrvaneFuzz::RequireReaderReached("saved_selection", [] {
    TSpotSelection spot(TCartesian(1, 0.5, 1), 2, 10, 5);
    TFastHandleStream stream(64);
    spot.WriteToStream(stream);
    LDataStream in(*stream.GetDataHandle(), stream.GetLength());
    // The stream form begins with the four-character class id. Reading it here leaves the stream
    // just past the id, where CreateRegisteredObject reads the rest.
    const FourCharCode id = in.ReadUInt32();
    if (!IsSelectionClass(id)) return false;
    std::unique_ptr<TSelection> rebuilt(
        static_cast<TSelection*>(CreateRegisteredObject(id, &in).object));
    TValueList list;
    spot.WriteToValueList(list, 0);
    std::unique_ptr<TSelection> listed(ReadSelectionFromValueList(list, 0));
    return rebuilt && listed;
  });
}

// Takes ownership. A null selection returns at once; any other is asked for its answers, written
// both ways, and deleted at the end.
void Exercise(TSelection* selection) {
  if (!selection) return;
  double first = 0, second = 0;
  selection->GetZoomField(nullptr, first, second);
  TCartesian v;
  selection->GetPositionVector(nullptr, v);
  selection->GetKey(nullptr);
  TValueList list;
  selection->WriteToValueList(list, 7);
  TFastHandleStream stream(64);
  selection->WriteToStream(stream);
  delete selection;
}

// First byte below 0x80: a stream form read as a document of that version; else a value list
// whose entries -9999, 0, 1 to 3 and 10001 are read.
void ReadOne(const uint8_t* data, size_t size) {
  if (size < 1) return;
  // Covers the bytes after the layout byte.
  LDataStream stream(const_cast<uint8_t*>(data + 1), static_cast<SInt32>(size - 1));
  if (data[0] < 0x80) {
    // Maps bytes 0 to 0x7F onto versions 1 to kCurrentDocumentStreamVersion. Byte 0 gives version
    // 1, and byte kCurrentDocumentStreamVersion - 1 gives the current version.
    SetDocumentReadVersion(data[0] % kCurrentDocumentStreamVersion + 1);
    try {
      const FourCharCode id = stream.ReadUInt32();
      if (IsSelectionClass(id))
        Exercise(static_cast<TSelection*>(CreateRegisteredObject(id, &stream).object));
    } catch (const std::exception&) {
    }
    // Sits after the catch, so the global read version returns to current even when the read
    // threw.
    SetDocumentReadVersion(kCurrentDocumentStreamVersion);
    return;
  }
  try {
    TValueList list(stream, false, nullptr, false);
    // Covers a negative entry, zero, the entries 0 to 2 that the seeds write, one beyond them, and
    // a large one.
    for (SInt32 entry : {-9999, 0, 1, 2, 3, 10001})
      Exercise(ReadSelectionFromValueList(list, entry));
    HasNoSelectionFlag(list);
  } catch (const std::exception&) {
  }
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
  TSpotSelection spot(TCartesian(1, 0.5, 1), 2, 10, 5);
  spot.SetCentring(true);
  TZoomSelection zoom(12.5, 7.5);
  TSpotSelection3D space(TCartesian(1, 2, 3), TCartesian(0, 0, 1));
  const TSelection* kinds[] = {&spot, &zoom, &space};
  const char* names[] = {"spot", "zoom", "space"};
  TValueList list;
  SInt32 entry = 0;
  for (int i = 0; i < 3; ++i) {
    TFastHandleStream stream(64);
    kinds[i]->WriteToStream(stream);
    std::string bytes(1, static_cast<char>(kCurrentDocumentStreamVersion - 1));
    bytes += std::string(*stream.GetDataHandle(), stream.GetLength());
    OrvaneFuzz::WriteSeed(dir, std::string("stream-") + names[i], bytes);
    kinds[i]->WriteToValueList(list, entry);
    entry = entry == 0 ? 1 : entry + 1;
  }
  TFastHandleStream text(512);
  list.WriteText(text, TValueList::kNoExtraHeaderLine, 0);
  // 0x80 sends the seed down the value-list branch of ReadOne.
  OrvaneFuzz::WriteSeed(
      dir, "value-list",
      std::string(1, '\x80') + std::string(*text.GetDataHandle(), text.GetLength()));
}
