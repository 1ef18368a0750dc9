// Frames per second of an empty sky scene at 1024 x 768 under Mesa: the whole frame pipeline
// (time advance, the layers' passes, label collection and placement, agents, capture checks,
// the swap) over a situation whose layers draw nothing but the background, against frames that
// only clear and swap the same GL surface. The pipeline's rate over the bare rate is printed at
// the end, both measured in this run. Run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application/TCorvelProduct.h"
#include "application/TXApplication.h"
#include "framework/win32/LView.h"
#include "graphics/TOpenGLDrawer.h"
#include "guides/TBackgroundLayer.h"
#include "guides/TGuideHandlers.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TSituation.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinWindows.h"
#include "support/PrivateHome.h"
#include "scene/TScene.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    QThread::msleep(10);
  }
}

// A layer that takes part in every pass and draws nothing, at the order keys the frame treats
// specially.
class EmptyHandler : public TLayerHandler {
 public:
  explicit EmptyHandler(SInt32 order) : TLayerHandler(order, order) {}
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
};
class EmptyLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void Draw(TScene*, const FRect&, bool) override {}
};

class RootView : public LView {};

// A shown window holding a scene pane that fills it.
struct Target {
  // The application object ends with the target, before main returns, after everything else.
  std::unique_ptr<TXApplication> application;
  HWND window = nullptr;
  RootView top;
  std::unique_ptr<TScene> scene;
  std::unique_ptr<TSituation> situation;
  TBackgroundLH background;
  std::vector<std::unique_ptr<EmptyHandler>> handlers;
  bool ready = false;

  Target() {
    OpenResFileAtPath(std::string(ORVANE_BENCH_DATA_FOLDER) + "/" + kProgramResourceFileName);
    // The window and a file search first: the platform's handle tables then outlive the
    // application, whose destructor still finds files.
    PlatformInitialize(0, nullptr);
    RegisterLViewClass();
    window = CreateWindowExA(0, kLViewClassName, "Sky", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                             kHeight, nullptr, nullptr, nullptr, nullptr);
    application = std::make_unique<TXApplication>();
    top.SetOwnHWND(window);
    top.ResizeTo(kWidth, kHeight, false);
    top.SetVisibleState(kTriStateOn);
    situation = std::make_unique<TSituation>(nullptr);
    situation->GetLayers().Append(background.CreateLayer(situation.get()));
    for (SInt32 order : {3000, 5000, 7000, 9000, 10000, 60000}) {
      handlers.push_back(std::make_unique<EmptyHandler>(order));
      situation->GetLayers().Append(new EmptyLayer(situation.get(), handlers.back().get()));
    }
    SPaneRecord pane;
    pane.width = kWidth;
    pane.height = kHeight;
    pane.visible = pane.enabled = true;
    SViewRecord view;
    scene = std::make_unique<TScene>(pane, view, situation.get(), 0.5, 0, 1.5, 0, true);
    scene->PutInside(&top, false);
    scene->SetVisibleState(kTriStateOn);
    Settle();
    scene->GetOpenGLDrawer()->Initialize(scene.get());
    Settle();
    ready = scene->IsOpenGLAvailable();
  }
  ~Target() {
    scene->PutInside(nullptr, false);
    scene.reset();
    situation.reset();
  }
};

Target* gTarget = nullptr;
double gRates[2] = {0, 0};

void SceneFrames(benchmark::State& state) {
  if (!gTarget || !gTarget->ready) {
    state.SkipWithError("no OpenGL scene");
    return;
  }
  for (auto _ : state) gTarget->scene->DrawFrame();
  state.SetItemsProcessed(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BareFrames(benchmark::State& state) {
  if (!gTarget || !gTarget->ready) {
    state.SkipWithError("no OpenGL scene");
    return;
  }
  TOpenGLDrawer* drawer = gTarget->scene->GetOpenGLDrawer();
  for (auto _ : state) {
    drawer->StartDrawing(gTarget->scene.get());
    drawer->ClearToColour(FColour(kNightSkyColour));
    drawer->StopDrawing();
    drawer->SwapBuffers();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Frames are paced by the swap, not by the CPU: rates over wall-clock time.
BENCHMARK(SceneFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BareFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Keeps the frames-per-second figures to print their ratio after the run.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto fps = run.counters.find("fps");
      if (fps == run.counters.end()) continue;
      const std::string name = run.benchmark_name();
      gRates[name.rfind("SceneFrames", 0) == 0 ? 0 : 1] = fps->second.value;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The application object writes its preferences when it ends: into a private home.
  static const std::string home = OrvaneTest::MakePrivateHome("orvane-bench");
  if (home.empty()) return 2;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  });
  TProduct::sProduct = new TCorvelProduct(0);  // the reference edition
  gHomeLocation = new TPlanetLocation(4);       // the observer on the Earth
  Target target;
  gTarget = &target;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  gTarget = nullptr;
  if (gRates[1] > 0)
    std::printf("empty sky scene %.1f fps, clear and swap %.1f fps, ratio %.3f\n", gRates[0],
                gRates[1], gRates[0] / gRates[1]);
  benchmark::Shutdown();
  return 0;
}
