// Fuzz target: document files read whole, as the text form (named .qxf or .TXT) and as the old
// binary form of versions 2 to 20, with and without the reset and the undo snapshot.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "application/SavedWindowFrame.h"
#include "application/TOrvaneDoc.h"
#include "framework/core/LFile.h"
#include "layers/TSituation.h"
#include "utilities/TFastHandleStream.h"

namespace {

// The first byte: bit 0 names the file .TXT (else .qxf), bit 1 asks for the reset, bit 2 for
// the undo snapshot; the rest is the file.
void ReadOne(const uint8_t* data, size_t size) {
  if (size < 1) return;
  const std::string path =
      OrvaneFuzz::HomeDir() + ((data[0] & 1) ? "/Input.TXT" : "/Input.qxf");
  if (!OrvaneFuzz::WriteInputFile(path, data + 1, size - 1)) return;
  std::unique_ptr<TSituation> situation = OrvaneFuzz::MakeStoppedSituation();
  TOrvaneDoc document(situation.get());
  LFile file(path);
  try {
    document.ReadFromFile(file, (data[0] & 2) != 0, (data[0] & 4) != 0, false);
    // What was read must still write itself.
    TFastHandleStream stream(2000);
    document.WriteDocumentSnapshot(stream, kCurrentDocumentStreamVersion);
  } catch (const std::exception&) {
  }
}

// The text form of a new document, as Save writes it.
std::string SavedText() {
  std::unique_ptr<TSituation> situation = OrvaneFuzz::MakeStoppedSituation();
  TOrvaneDoc document(situation.get());
  const std::string path = OrvaneFuzz::HomeDir() + "/Seed.qxf";
  LFile file(path);
  document.AttachFile(new LFile(file), kDocumentFileType, true);
  document.SetHasFile(true);
  document.Save();
  return OrvaneFuzz::ReadWholeFile(path);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitSituations();
  OrvaneFuzz::RequireReaderReached("document_file", [] {
    const std::string text = SavedText();
    const std::string path = OrvaneFuzz::HomeDir() + "/Proof.qxf";
    if (text.empty() || !OrvaneFuzz::WriteInputFile(path, text.data(), text.size())) return false;
    std::unique_ptr<TSituation> situation = OrvaneFuzz::MakeStoppedSituation();
    TOrvaneDoc document(situation.get());
    LFile file(path);
    return document.ReadFromFile(file, false, false, false);
  });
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
  std::unique_ptr<TSituation> situation = OrvaneFuzz::MakeStoppedSituation();
  // The text form as Save writes it.
  const std::string text = SavedText();
  OrvaneFuzz::WriteSeed(dir, "text", std::string(1, '\0') + text);
  OrvaneFuzz::WriteSeed(dir, "text-reset-snapshot", std::string(1, '\x06') + text);
  OrvaneFuzz::WriteSeed(dir, "text-txt", std::string(1, '\x01') + text);
  // The binary form of version 20 with a placement, and of version 2 without.
  for (const SInt32 version : {20, 2}) {
    TFastHandleStream stream(2000);
    stream.WriteInt32(version);
    if (version == 20) {
      SavedWindowFrame placement;
      placement.top = 52;
      placement.left = 10;
      placement.bottom = 700;
      placement.right = 1000;
      placement.isSet = 1;
      placement.WriteToStream(stream);
    }
    situation->WriteSituationToStream(stream, version);
    if (version > 2) stream.WriteUInt32(1);
    OrvaneFuzz::WriteSeed(dir, "binary-" + std::to_string(version),
                          std::string(1, '\0') +
                              std::string(*stream.GetDataHandle(), stream.GetLength()));
  }
  OrvaneFuzz::WriteSeed(dir, "version-1", std::string("\0\0\0\0\1", 5));
}
