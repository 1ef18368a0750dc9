/*
 * Draws, picks and collects the objects of a layer made of several chunkers, each with its own
 * data interface. Chunkers are kept in ascending order of minimum level, and any chunker whose
 * minimum level is above the limit level is skipped. A frame runs three passes: a first draw after
 * each chunker's visible cells are updated, a memory release across all interfaces sharing one
 * byte budget, and a pending draw. The timings and counters it leaves are shown in the debug
 * floater.
 */
#include "layers/TChunkedLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/win32/LPane.h"
#include "layers/TOptions.h"
#include "layers/TSelectionList.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "skylayers/TDebugFloater.h"
#include "stars/TChunkerBase.h"
#include "utilities/TTimer.h"
#include "utilities/UPlatformUtilities.h"

namespace {
// No background layer limits the sky yet: nothing is too faint.
constexpr SInt16 kNoLimitLevel = 0x7FFF;

TTimer& SharedStopwatch() {
  // One timer for every layer; each measurement restarts it.
  static TTimer timer;
  return timer;
}

// A square of radius × projector scale around the point, truncated toward zero.
FRect SearchRect(TScene* scene, FPoint point, double radius) {
  const double scale = scene && scene->GetProjector() ? scene->GetProjector()->GetScale() : 1;
  const double r = scale * radius;
  FRect rect;
  rect.top = std::trunc(point.v - r);
  rect.left = std::trunc(point.h - r);
  rect.bottom = std::trunc(point.v + r);
  rect.right = std::trunc(point.h + r);
  return rect;
}
}  // namespace

SInt32 ComputeReleaseBudget(SInt32 bytesWanted, double headroom) {
  // Below 5000 bytes wanted, nothing is released. Otherwise 3000000 wanted with a headroom of
  // 2500000 gives 3000000 − 2500000 + 1000000 = 1500000 bytes to free.
  if (bytesWanted < 5000) return 0;
  // In 64 bits: a headroom beyond what 32 bits count must not turn the budget around.
  const double budget = static_cast<double>(bytesWanted) - headroom + 1000000.0;
  if (budget >= std::numeric_limits<SInt32>::max()) return std::numeric_limits<SInt32>::max();
  if (budget <= std::numeric_limits<SInt32>::min()) return std::numeric_limits<SInt32>::min();
  return static_cast<SInt32>(static_cast<SInt64>(budget));
}

TChunkedLayer::TChunkedLayer(TSituation* situation, TLayerHandler* handler, SInt32 frame,
                             bool pickable)
    : TLayer(situation, handler), fFrame(frame), fPickable(pickable) {}

TChunkedLayer::~TChunkedLayer() {
  // The layer owns its chunkers.
  for (TChunkerBase* chunker : fChunkers) delete chunker;
}

SInt16 TChunkedLayer::GetLimitLevel() {
  // The largest SInt16, so here no chunker is too faint.
  return kNoLimitLevel;
}

void TChunkedLayer::DrawChunkerPending(TChunkerBase*, TScene*) {}

TSelection* TChunkedLayer::PickInChunker(TChunkerBase*, FPoint, double) {
  return nullptr;
}

void TChunkedLayer::CollectInChunker(TSelectionList&, TChunkerBase*, FPoint, double) {}

double TChunkedLayer::GetMemoryHeadroom() {
  return MemoryBudget();
}

void TChunkedLayer::AddChunker(TChunkerBase* chunker) {
  if (!chunker) return;
  TChunkedDI* di = chunker->GetDataInterface();
  // The first chunker, or one without an interface, goes at the end.
  if (!di || fChunkers.empty()) {
    fChunkers.push_back(chunker);
    return;
  }
  // Inserts before the first chunker whose minimum level is not lower, so equal levels keep the
  // order they were added in.
  auto at = fChunkers.begin();
  while (at != fChunkers.end() && (*at)->GetDataInterface() &&
         (*at)->GetDataInterface()->GetMinimumLevel() < di->GetMinimumLevel())
    ++at;
  fChunkers.insert(at, chunker);
}

bool TChunkedLayer::IsTooFaint(const TChunkerBase* chunker) {
  const TChunkedDI* di = chunker->GetDataInterface();
  return di && di->GetMinimumLevel() > GetLimitLevel();
}

void TChunkedLayer::Draw(TScene* scene, const FRect& view, bool interactive) {
  // Reset before the visibility test, so a hidden layer reports zeros.
  fSpareTime = fVisibilityTime = fPassTime = 0;
  fMemoryUsed = fMetaBlocksLoaded = fReusedBlocks = 0;
  SetScene(scene, interactive);
  if (!IsVisible(interactive)) return;
  ApplyLabelFont(scene ? scene->fDrawingScale : 1);
  fBytesWanted = 0;
  TTimer& timer = SharedStopwatch();

  for (TChunkerBase* chunker : fChunkers) {
    if (IsTooFaint(chunker)) continue;
    TChunkedDI* di = chunker->GetDataInterface();
    if (di) di->BeginChunkPass();
    FRect grown = view;
    if (di) di->AddViewMargin(scene, grown);
    timer.Start();
    chunker->UpdateVisibleCells(scene, grown, fCellCache);
    fVisibilityTime += timer.ElapsedMilliseconds();
    timer.Start();
    DrawChunker(chunker, scene);
    fPassTime += timer.ElapsedMilliseconds();
    if (di) di->EndChunkPass();
  }

  SInt32 budget = 0;
  // A budget is computed only when blocks are read into memory and physical memory is known; a
  // zero budget still lets each interface purge.
  if (!TMetaChunkedDI::IsMappingUsable() && TMetaChunkedDI::IsPhysicalMemoryKnown())
    budget = ComputeReleaseBudget(fBytesWanted, GetMemoryHeadroom());
  fLastReleaseBudget = budget;
  timer.Start();
  for (TChunkerBase* chunker : fChunkers) {
    TChunkedDI* di = chunker->GetDataInterface();
    if (!di) continue;
    // One budget runs through the interfaces in order, each lowering it. Force applies only to
    // too-faint chunkers outside interactive drawing.
    di->ReleaseMemory(budget, IsTooFaint(chunker) && !interactive);
  }
  fPassTime += timer.ElapsedMilliseconds();

  timer.Start();
  for (TChunkerBase* chunker : fChunkers) {
    if (IsTooFaint(chunker)) continue;
    TChunkedDI* di = chunker->GetDataInterface();
    if (di) di->BeginChunkPass();
    DrawChunkerPending(chunker, scene);
    if (di) di->EndChunkPass();
  }
  fPassTime += timer.ElapsedMilliseconds();

  // Runs for every chunker, too-faint ones included.
  for (TChunkerBase* chunker : fChunkers) chunker->EndFrame();
}

TSelection* TChunkedLayer::PickObject(TScene* scene, FPoint point, double radius, bool force) {
  if (!fPickable) return nullptr;
  SetScene(scene, false);
  // With force, a hidden layer can still be picked.
  if (!IsVisible(false) && !force) return nullptr;
  const FRect rect = SearchRect(scene, point, radius);
  const TProjector* projector = scene ? scene->GetProjector() : nullptr;
  TSelection* best = nullptr;
  for (TChunkerBase* chunker : fChunkers) {
    if (IsTooFaint(chunker)) continue;
    chunker->UpdateVisibleCells(scene, rect, false);
    TSelection* candidate = PickInChunker(chunker, point, radius);
    if (!candidate) continue;
    if (!best) {
      best = candidate;
    } else if (IsBetterPickCandidate(best->fPickDistance, best->GetMagnitude(fSituation),
                                     candidate->fPickDistance, candidate->GetMagnitude(fSituation),
                                     projector)) {
      // The loser of each comparison is deleted; the caller receives the one selection left.
      delete best;
      best = candidate;
    } else {
      delete candidate;
    }
  }
  return best;
}

void TChunkedLayer::CollectObjects(TSelectionList& list, TScene* scene, FPoint point,
                                   double radius) {
  if (!fPickable) return;
  SetScene(scene, false);
  if (!IsVisible(false)) return;
  const FRect rect = SearchRect(scene, point, radius);
  for (TChunkerBase* chunker : fChunkers) {
    if (IsTooFaint(chunker)) continue;
    chunker->UpdateVisibleCells(scene, rect, false);
    CollectInChunker(list, chunker, point, radius);
  }
}

void TChunkedLayer::FillDebugFloater() {
  TLayer::FillDebugFloater();
  TDebugFloater* floater = TDebugFloater::sInstance;
  if (!fOptions || !fOptions->IsOn() || !floater) return;
  const QDColour colour = TDebugFloater::StandardColour();
  LStr255 value;
  value.AssignReal(fVisibilityTime, 'f', 0);
  floater->DrawValueRow(LStr255("Picker"), value, false, colour);
  value.AssignReal(fPassTime, 'f', 0);
  floater->DrawValueRow(LStr255("Draw"), value, false, colour);
  // Shown in thousands of bytes.
  value.AssignReal(fMemoryUsed / 1000, 'f', 0);
  value += 'K';
  floater->DrawValueRow(LStr255("Memory used"), value, false, colour);
  value.AssignReal(fMetaBlocksLoaded, 'f', 0);
  // The loaded count stands out while blocks are being read.
  const QDColour highlight{0xFFFF, 0x4000, 0x4000};
  floater->DrawValueRow(LStr255("Meta (loaded)"), value, false,
                        fMetaBlocksLoaded != 0 ? highlight : colour);
  value.AssignReal(fReusedBlocks, 'f', 0);
  floater->DrawValueRow(LStr255("Meta (reused)"), value, false, colour);
}

void TChunkedLayer::ReleaseCaches() {
  if (fCompanionPane) fCompanionPane->DrawClipped(nullptr, 0, true);
}
