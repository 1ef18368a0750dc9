#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "application/RunApplication.h"
#include "application/TCorvelProduct.h"
#include "application/TXApplication.h"
#include "application/UHookAnswers.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/TFileFinder.h"
#include "framework/win32/AppFolder.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/TSituation.h"
#include "layers/UStandardFolders.h"
#include "platform/quicktime/QTImageLimits.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinWindows.h"
#include "support/PrivateHome.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace OrvaneFuzz {

namespace {
std::string gHome;
}

void InitProcess() {
  if (!gHome.empty()) return;
  gHome = OrvaneTest::MakePrivateHome("orvane-fuzz");
  if (gHome.empty()) std::abort();
  // The readers run as in the program, on the application's answers to the lower floors.
  InstallHookAnswers();
  // Decoding and drawing cost about a microsecond a pixel under the sanitizers: an image that
  // is merely large, but allowed, would take seconds. A quarter megapixel keeps every input
  // well under the time-out; the code that refuses sizes runs the same at any limit.
  ImagePixelLimit() = int64_t(1) << 18;
  // Nobody answers alerts while fuzzing.
  SetAlertTestHandler([](const SAlertRequest&) { return kAlertOK; });
  // Night vision switched on by an input ends in its final dimming at once, without the fade.
  TXApplication::SetNightVisionFadeSeconds(0);
  // The folder goes with the process, however it ends normally.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(gHome, ignored);
  });
}

void RequireReaderReached(const char* target, const std::function<bool()>& read) {
  bool accepted = false;
  std::string why = "the reader refused it";
  try {
    accepted = read();
  } catch (const LException& e) {
    why = "error " + std::to_string(e.GetErrorCode());
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (accepted) return;
  std::fprintf(stderr, "fuzz target %s: a known-good input does not reach its reader (%s)\n",
               target, why.c_str());
  std::abort();
}

std::map<std::string, std::string> ListPairs(const TValueList& list) {
  std::map<std::string, std::string> pairs;
  for (SInt32 i = 1; i <= list.GetCount(); ++i) {
    const LStr255 key(list.GetPairAt(i)->GetKey());
    LStr255 value;
    list.GetString(key, value);
    pairs[key.ToStdString()] = value.ToStdString();
  }
  return pairs;
}

const std::map<std::string, std::string>& HeaderKeys() {
  static const std::map<std::string, std::string> keys = [] {
    TValueList empty;
    const std::string text = ValueListText(empty);
    LDataStream stream(const_cast<char*>(text.data()), static_cast<SInt32>(text.size()));
    return ListPairs(TValueList(stream, true, nullptr, true));
  }();
  return keys;
}

void InitResources() {
  static bool done = false;
  if (done) return;
  done = true;
  InitProcess();
  if (OpenResFileAtPath(DataDir() + "/" + kProgramResourceFileName) == -1) std::abort();
}

void InitWindowLayer() {
  static bool done = false;
  if (done) return;
  done = true;
  InitProcess();
  // The off-screen platform needs no display and keeps its clipboard to this process.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PlatformInitialize(0, nullptr);
  InitResources();
  InitializeOnce();
}

void UseFuzzEdition() {
  if (!TProduct::sProduct) TProduct::sProduct = new TCorvelProduct(0);
}

void InitSituations() {
  static bool done = false;
  if (done) return;
  done = true;
  InitResources();
  TFileFinder::Init();
  UseFuzzEdition();
  if (!gHomeLocation) gHomeLocation = new TPlanetLocation(4);
}

void InitPrivateDataFolder() {
  static bool done = false;
  if (done) return;
  done = true;
  InitResources();
  UseFuzzEdition();
  std::filesystem::create_directories(gHome + "/data");
  if (!gAppFolder[0]) std::snprintf(gAppFolder, sizeof gAppFolder, "%s/", gHome.c_str());
  SetProgramDataFolder(gHome + "/data");
  if (!InitDataFolder()) {
    std::fprintf(stderr, "fuzz: the private data folder cannot be set up\n");
    std::abort();
  }
}

std::unique_ptr<TSituation> MakeStoppedSituation() {
  auto situation = std::make_unique<TSituation>(nullptr, true);
  situation->GetFlowingTime()->SetFlowMode(kFlowStopped);
  return situation;
}

std::string ValueListText(TValueList& list) {
  UseFuzzEdition();
  TFastHandleStream stream(100);
  list.WriteText(stream, TValueList::kNoExtraHeaderLine, 0);
  return std::string(*stream.GetDataHandle(), stream.GetLength());
}

const std::string& HomeDir() {
  return gHome;
}

std::string DataDir() {
  return ORVANE_FUZZ_DATA_DIR;
}

bool WriteInputFile(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  return bool(out);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteSeed(const std::string& dir, const std::string& name, const void* bytes, size_t size) {
  std::filesystem::create_directories(dir);
  std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write seed " + dir + "/" + name);
}

void WriteSeed(const std::string& dir, const std::string& name, const std::string& bytes) {
  WriteSeed(dir, name, bytes.data(), bytes.size());
}

}  // namespace OrvaneFuzz
