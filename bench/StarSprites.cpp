// Stars per second drawn into an offscreen GL target (a frame-buffer object) under Mesa, through
// the batched vertex arrays and through immediate mode, with 100,000 and 1,000,000 stars of
// mixed sizes; the batched path's rate over the immediate path's is printed at the end, both
// measured in this run. Run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "application/TCorvelProduct.h"
#include "application/TXApplication.h"
#include "framework/core/LFile.h"
#include "framework/win32/LView.h"
#include "graphics/GLEntryPoints.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TStarSprites.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinWindows.h"
#include "support/PrivateHome.h"

namespace {

constexpr int kSide = 1024;

struct Star {
  FPoint point;
  float size;
  FColour colour;
};

// Mostly faint small stars, a few bright large ones, as a sky frame holds them.
std::vector<Star> MakeStars(size_t count) {
  std::mt19937 random(20260101);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Star> stars(count);
  for (Star& s : stars) {
    const float u = unit(random);
    s.size = 0.6f + 11.0f * u * u * u * u;
    const float b = 0.15f + 0.85f * unit(random);
    s.colour = FColour(b, b * (0.85f + 0.15f * unit(random)), b * (0.8f + 0.2f * unit(random)), 1);
    s.point = FPoint(unit(random) * kSide, unit(random) * kSide);
  }
  return stars;
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    QThread::msleep(10);
  }
}

// A small window whose drawer gives the context; drawing goes to a frame-buffer object.
struct Target {
  // The application object ends with the target, before main returns, after everything else.
  std::unique_ptr<TXApplication> application;
  HWND window = nullptr;
  LView top, pane;
  TOpenGLDrawer drawer;
  GLuint framebuffer = 0, colour = 0;
  TOpenGLTexture textures[3];
  bool ready = false;
  const char* failure = "set-up";

  explicit Target(const std::string& starFolder) {
    application = std::make_unique<TXApplication>();
    PlatformInitialize(0, nullptr);
    RegisterLViewClass();
    window = CreateWindowExA(0, kLViewClassName, "Stars", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64,
                             nullptr, nullptr, nullptr, nullptr);
    top.SetOwnHWND(window);
    top.ResizeTo(64, 64, false);
    pane.PutInside(&top, false);
    pane.ResizeTo(64, 64, false);
    top.SetVisibleState(kTriStateOn);
    pane.SetVisibleState(kTriStateOn);
    Settle();
    drawer.Initialize(&pane);
    failure = "the drawer";
    if (!drawer.IsOpenGLAvailable() || !drawer.StartDrawing(nullptr)) return;
    gGDI.SetOpenGLDrawer(&drawer);
    failure = "the frame-buffer object";
    if (!GLEntry::glGenRenderbuffersEXT || !GLEntry::glGenFramebuffersEXT) return;
    GLEntry::glGenRenderbuffersEXT(1, &colour);
    GLEntry::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
    GLEntry::glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, kSide, kSide);
    GLEntry::glGenFramebuffersEXT(1, &framebuffer);
    GLEntry::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    GLEntry::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                          GL_RENDERBUFFER_EXT, colour);
    if (GLEntry::glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT)
      return;
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSide, kSide, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The star sprites of the build's data folder, as the first frame would load them.
    failure = "the star sprites";
    // The readers take the picture extensions from the resource file.
    OpenResFileAtPath(std::string(ORVANE_BENCH_DATA_FOLDER) + "/" + kProgramResourceFileName);
    const char* names[3] = {"Small.png", "Medium.png", "Large.png"};
    for (int k = 0; k < 3; ++k) {
      textures[k].SetComputeAverageColour(true);
      if (!textures[k].LoadFromFile(LFile(starFolder + "/" + names[k]), false)) return;
      TStarVertexArray::sStarTextures[k] = &textures[k];
      FColour average(1, 1, 1, 1);
      textures[k].GetAverageColour(average);
      TStarVertexArray::sStarSizeScale[k] =
          1 / std::sqrt(std::max(0.1f, (average.red + average.green + average.blue) / 3));
    }
    TStarVertexArray::sStarTexturesTried = true;
    TStarVertexArray::sStarTexturesLoaded = true;
    LoadStarTextures(nullptr);
    ready = true;
  }
};

Target* gTarget = nullptr;

void DrawStars(benchmark::State& state, bool batched) {
  if (!gTarget || !gTarget->ready) {
    state.SkipWithError((std::string("no offscreen GL target: ") + gTarget->failure).c_str());
    return;
  }
  const std::vector<Star> stars = MakeStars(static_cast<size_t>(state.range(0)));
  // With the second argument 1 a one-pixel scissor box drops nearly every fragment, which leaves
  // the submission and vertex work without the software rasteriser's fill.
  const bool culled = state.range(1) != 0;
  if (culled) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
  }
  TXApplication::GetApplication()->fStarVertexArrays = batched;
  // One frame first, so that the driver has compiled the state's code before timing starts.
  for (size_t i = 0; i < 1000; ++i)
    DrawStar(stars[i].point, stars[i].size, &stars[i].colour, false, false);
  FlushStarArrays();
  glFinish();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Star& s : stars) DrawStar(s.point, s.size, &s.colour, false, false);
    FlushStarArrays();
    glFinish();
  }
  glDisable(GL_SCISSOR_TEST);
  state.counters["stars/s"] = benchmark::Counter(
      static_cast<double>(stars.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void BM_StarsBatched(benchmark::State& state) {
  DrawStars(state, true);
}
void BM_StarsImmediate(benchmark::State& state) {
  DrawStars(state, false);
}
BENCHMARK(BM_StarsBatched)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_StarsImmediate)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// Keeps each run's rate so that the ratio can be printed after the console's report.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find("stars/s");
      if (it != run.counters.end()) rates[run.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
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
  // The drawer's set-up asks the edition object; the reference edition stands in.
  TProduct::sProduct = new TCorvelProduct(0);
  Target target(std::string(ORVANE_BENCH_DATA_FOLDER) + "/Stars/Default");
  gTarget = &target;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Runs are named after their arguments: the star count, then 1 for the scissored runs.
  auto rate = [&](const std::string& prefix) {
    for (const auto& [name, value] : reporter.rates)
      if (name.rfind(prefix, 0) == 0) return value;
    return 0.0;
  };
  for (const char* run : {"100000/0/", "1000000/0/", "1000000/1/"}) {
    const double batched = rate(std::string("BM_StarsBatched/") + run);
    const double immediate = rate(std::string("BM_StarsImmediate/") + run);
    if (batched <= 0 || immediate <= 0) continue;
    std::printf(
        "%s stars, scissor box %s: batched %.4g stars/s, immediate %.4g stars/s, ratio %.1f\n",
        std::string(run).substr(0, std::string(run).find('/')).c_str(),
        run[std::string(run).find('/') + 1] == '1' ? "yes" : "no", batched, immediate,
        batched / immediate);
  }
  gGDI.SetOpenGLDrawer(nullptr);
  benchmark::Shutdown();
  return 0;
}
