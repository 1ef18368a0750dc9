// Pictures that declare a large canvas but hold little data, imported as the program imports a
// picture file (the importer picked by the contents, the picture rendered at its frame's size),
// at the program's own image limits. Each should cost in proportion to what it holds; the peak
// resident memory of the process is reported as a counter.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTPictures.h"

namespace {

// A GIF87a canvas of 2586 x 12076 with one image block of that size and no data in it.
const std::vector<uint8_t> kEmptyGIF = {
    0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x1a, 0x0a, 0x2c, 0x2f, 0x00, 0x00, 0x00,
    0x2c, 0x00, 0x00, 0x00, 0x00, 0x1a, 0x0a, 0x2c, 0x2f, 0x00, 0x02, 0x00};
// The same canvas in GIF89a with a control extension, a 1 x 1 frame without data, a comment.
const std::vector<uint8_t> kEmptyFrameGIF = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x1a, 0x0a, 0x2c, 0x2f, 0x00, 0x00, 0x00,
    0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x00, 0x21, 0xfe, 0x00, 0x3b};
// A PNG signature and header for a 2586 x 12076 RGBA image whose stream then ends.
const std::vector<uint8_t> kEndedPNG = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x0a, 0x1a, 0x00, 0x00, 0x2f, 0x2c, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa0, 0x33, 0xb9,
    0x8f, 0x00, 0x00};

double PeakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

// Import and render once; true when a picture came out.
bool ImportAndRender(const std::vector<uint8_t>& bytes) {
  Handle data = nullptr;
  if (PtrToHand(bytes.data(), &data, SInt32(bytes.size())) != noErr) return false;
  Handle dataRef = nullptr;
  PtrToHand(&data, &dataRef, SInt32(sizeof data));
  GraphicsImportComponent importer = nullptr;
  PicHandle picture = nullptr;
  bool made = false;
  if (GetGraphicsImporterForDataRef(dataRef, HandleDataHandlerSubType, &importer) == noErr &&
      GraphicsImportGetAsPicture(importer, &picture) == noErr) {
    QTImage image;
    made = QTRenderPicture(picture, image) == noErr;
  }
  KillPicture(picture);
  if (importer) CloseComponent(importer);
  DisposeHandle(dataRef);
  DisposeHandle(data);
  return made;
}

void BM_ImportEmptyGIF(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ImportAndRender(kEmptyGIF));
  state.counters["peak_MB"] = PeakResidentMB();
}
BENCHMARK(BM_ImportEmptyGIF)->Unit(benchmark::kMillisecond);

void BM_ImportEmptyFrameGIF(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ImportAndRender(kEmptyFrameGIF));
  state.counters["peak_MB"] = PeakResidentMB();
}
BENCHMARK(BM_ImportEmptyFrameGIF)->Unit(benchmark::kMillisecond);

void BM_ImportEndedPNG(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ImportAndRender(kEndedPNG));
  state.counters["peak_MB"] = PeakResidentMB();
}
BENCHMARK(BM_ImportEndedPNG)->Unit(benchmark::kMillisecond);

}  // namespace

// Qt's image formats come as plug-ins, which load with the application object.
int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
