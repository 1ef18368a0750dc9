// The preferences file and its side files read from outside bytes: whatever a file holds, the
// record reads what it can (or the list reader raises an LException), the validation leaves
// every checked value within its bounds, and the record's own list reads back unchanged.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "application/SavedWindowFrame.h"
#include "application/TPreferenceFiles.h"
#include "application/TPreferences.h"
#include "application/TXApplication.h"
#include "application/UHelpSettings.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "utilities/TValueList.h"

namespace {

// Parses the bytes as a value list through a data stream over them. Size is cast to SInt32, which
// the fuzz entry keeps in range by skipping inputs over 1 MiB.
std::unique_ptr<TValueList> Read(const void* bytes, size_t size) {
  LDataStream stream(const_cast<void*>(bytes), static_cast<SInt32>(size));
  return std::make_unique<TValueList>(stream, true, nullptr, true);
}

// Runs its setup once per process. The check that follows must pass on the first call: a list
// written from a record whose fUndoLevels is 37 reads back into a fresh factory record with that
// value.
void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitProcess();
  OrvaneFuzz::InitResources();
  OrvaneFuzz::UseFuzzEdition();
  // A record's own list, with a value off the factory's, reads back into the record.
  OrvaneFuzz::RequireReaderReached("preferences_list", [] {
    TPreferences record;
    record.SetFactoryValues(0);
    record.fUndoLevels = 37;
    TPreferenceFiles files;
    TValueList written(0, 1);
    written.SetAddAllowed(true);
    files.WriteAllPreferences(record, written);
    const std::string text = OrvaneFuzz::ValueListText(written);
    std::unique_ptr<TValueList> list = Read(text.data(), text.size());
    TPreferences read;
    read.SetFactoryValues(0);
    return files.ReadAllPreferences(read, *list) == 0 && read.fUndoLevels == 37;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  // Inputs over 1 << 20 = 1048576 bytes are skipped.
  if (size > (1u << 20)) return 0;
  std::unique_ptr<TValueList> list;
  // A list that fails to parse, whether by LException or by allocation failure, ends the input
  // quietly. Only parsed lists reach the record.
  try {
    list = Read(data, size);
  } catch (const LException&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  TPreferences record;
  // The record starts from factory values, as in Init, so the list is always read over the same
  // known record.
  record.SetFactoryValues(0);
  TPreferenceFiles files;
  files.ReadAllPreferences(record, *list);
  // The bounds are fUndoLevels in 0..1000000, |fGeneral29| at most 500 and |fHomeGazeAzimuth| at
  // most 1000000. The azimuth test is negated, so a value whose comparison fails, NaN included,
  // also aborts.
  if (!(record.fUndoLevels >= 0 && record.fUndoLevels <= 1000000) ||
      std::abs(record.fGeneral29) > 500 || !(std::abs(record.fHomeGazeAzimuth) <= 1000000)) {
    std::fprintf(stderr, "a value outside its bounds stood the validation\n");
    std::abort();
  }
  files.ReadWindowFrames(*list);

  // Round trip of the validated record: written to a fresh list, turned to text and parsed again.
  // Unlike outside input, a failure here aborts, since the program's own output must read back.
  TValueList written(0, 1);
  written.SetAddAllowed(true);
  files.WriteAllPreferences(record, written);
  std::unique_ptr<TValueList> back;
  try {
    const std::string text = OrvaneFuzz::ValueListText(written);
    back = Read(text.data(), text.size());
  } catch (const LException& e) {
    std::fprintf(stderr, "the record's own list does not read back (%d)\n",
                 static_cast<int>(e.GetErrorCode()));
    std::abort();
  }
  TPreferences again;
  // Reads the list straight into a record that was not set to factory values, then compares
  // fUndoLevels, fExtraText150 and the red channel of fGeneralColour.
  again.ReadFromValueList(*back);
  if (again.fUndoLevels != record.fUndoLevels || again.fExtraText150 != record.fExtraText150 ||
      again.fGeneralColour.red != record.fGeneralColour.red) {
    std::fprintf(stderr, "the record's own list reads back different values\n");
    std::abort();
  }
  // Resets the indicator frame colours, the help settings and night vision, so each input begins
  // with them at their defaults.
  SetIndicatorFrameColourDefaults();
  SetHelpSettingsDefaults();
  TXApplication::LeaveNightVision(false);
  return 0;
}

// Writes three seeds: an empty list, a factory record with a new-window frame set, and a list of
// hand-set values addressed by section and key.
void FuzzWriteSeeds(const std::string& dir) {
  Init();
  TValueList empty(0, 1);
  OrvaneFuzz::WriteSeed(dir, "empty.txt", OrvaneFuzz::ValueListText(empty));
  TPreferences record;
  record.SetFactoryValues(0);
  record.fNewWindowFrame = {60, 20, 400, 600, 1, 0};
  TValueList list(0, 1);
  record.WriteToValueList(list);
  OrvaneFuzz::WriteSeed(dir, "factory.txt", OrvaneFuzz::ValueListText(list));
  TValueList odd(0, 1);
  odd.SetLongAt(10070, 29, 501, false);
  odd.SetStdStringAt(10070, 53, "lots", false);
  odd.SetStdStringAt(10088, 1, "Yes, No, 5, 10", false);
  odd.SetStdStringAt(10071, 5, "Yes, Yes, -30000, -30000, 30000, 30000", false);
  odd.SetBoolAt(10108, 112, true, false);
  odd.SetStdStringAt(10108, 151, "ovp1:AAAA", false);
  OrvaneFuzz::WriteSeed(dir, "odd.txt", OrvaneFuzz::ValueListText(odd));
}
