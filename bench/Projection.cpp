// Unit vectors per second projected to window points by each projector, against the floor no
// projection can beat: the same vectors multiplied by one 3 x 3 matrix, measured in this run.
// The ratio of each projector to that floor is printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scene/TAngularFisheyeProjector.h"
#include "scene/TFlatProjector.h"
#include "scene/TLocalizer.h"
#include "scene/TQTVRProjector.h"

namespace {

constexpr size_t kCount = 1000000;

// Directions spread evenly over the sphere.
const std::vector<TCartesian>& Vectors() {
  static const std::vector<TCartesian> vectors = [] {
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<TCartesian> v(kCount);
    for (TCartesian& each : v) {
      each.Set(unit(random), unit(random), unit(random));
      each.Normalise();
    }
    return v;
  }();
  return vectors;
}

void BM_MatrixFloor(benchmark::State& state) {
  const auto& vectors = Vectors();
  TMatrix3 m = TMatrix3::MakeRotationAboutVector(TCartesian(0.3, 0.4, 0.866), 0.7);
  for (auto _ : state) {
    double sum = 0;
    for (const TCartesian& v : vectors) {
      TCartesian out;
      MultiplyMatrixVector(out, m, v);
      sum += out.x + out.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["vectors/s"] =
      benchmark::Counter(double(kCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MatrixFloor)->Unit(benchmark::kMillisecond);

template <class Projector>
void BM_Project(benchmark::State& state) {
  const auto& vectors = Vectors();
  TLocalizer localizer(nullptr);
  Projector projector(FPoint(1024, 768), 0.4, 1.0, &localizer);
  projector.StartView(1.5, 1.5);
  for (auto _ : state) {
    double sum = 0;
    for (const TCartesian& v : vectors) {
      FPoint p;
      sum += projector.VectorToWindowPoint(kFrameJ2000, v, p) ? p.h : p.v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["vectors/s"] =
      benchmark::Counter(double(kCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Project<TFlatProjector>)->Name("BM_Stereographic")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Project<TAngularFisheyeProjector>)->Name("BM_Fisheye")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Project<TQTVRProjector>)->Name("BM_CubeFace")->Unit(benchmark::kMillisecond);

// Keeps each run's rate so that the ratios can be printed after the console's report.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find("vectors/s");
      if (it != run.counters.end()) rates[run.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.rates["BM_MatrixFloor"];
  if (floor > 0) {
    std::printf("matrix floor: %.4g vectors/s\n", floor);
    for (const char* name : {"BM_Stereographic", "BM_Fisheye", "BM_CubeFace"}) {
      const double rate = reporter.rates[name];
      if (rate > 0)
        std::printf("%s: %.4g vectors/s, %.2f times the floor's time\n", name + 3, rate,
                    floor / rate);
    }
  }
  benchmark::Shutdown();
  return 0;
}
