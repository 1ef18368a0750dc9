// The base of the layers drawn from chunked catalogue files: one chunker per data interface,
// kept brightest catalogue first; per frame the visibility update, the two drawing passes with
// the memory release between them, and picking and collecting through the chunkers.
#pragma once

#include <vector>

#include "layers/TChunkedDI.h"
#include "layers/TLayer.h"

class LPane;
class TChunkerBase;

class TChunkedLayer : public TChunkActionMixin, public TLayer, public TChunkUser {
 public:
  TChunkedLayer(TSituation* situation, TLayerHandler* handler, SInt32 frame, bool pickable);
  // Deletes every chunker (not their data interfaces, which are the handler's).
  ~TChunkedLayer() override;

  // The level (magnitude x 100) beyond which data are too faint to show.
  virtual SInt16 GetLimitLevel();
  // The first drawing pass over one chunker's visible chunks.
  virtual void DrawChunker(TChunkerBase* chunker, TScene* scene) = 0;
  // The second pass; nothing in the base.
  virtual void DrawChunkerPending(TChunkerBase* chunker, TScene* scene);
  // The nearest object of one chunker's visible chunks (the caller's), or none.
  virtual TSelection* PickInChunker(TChunkerBase* chunker, FPoint point, double radius);
  virtual void CollectInChunker(TSelectionList& list, TChunkerBase* chunker, FPoint point,
                                double radius);

  void Draw(TScene* scene, const FRect& view, bool interactive) override;
  TSelection* PickObject(TScene* scene, FPoint point, double radius, bool force) override;
  void CollectObjects(TSelectionList& list, TScene* scene, FPoint point, double radius) override;
  void FillDebugFloater() override;
  void ReleaseCaches() override;

  // Takes the chunker; the list stays in ascending order of minimum level, equal levels newest
  // first, chunkers without a data interface at the end.
  void AddChunker(TChunkerBase* chunker);
  const std::vector<TChunkerBase*>& GetChunkers() const { return fChunkers; }

  SInt32 GetFrame() const { return fFrame; }
  bool IsPickable() const { return fPickable; }
  SInt32 GetBytesWanted() const { return fBytesWanted; }
  // The budget handed to the first data interface's release in the last draw.
  SInt32 GetLastReleaseBudget() const { return fLastReleaseBudget; }

 protected:
  // The memory the system can still give (bytes; negative when the caches should give back).
  virtual double GetMemoryHeadroom();
  // Whether the chunker's data interface is fainter than the limit.
  bool IsTooFaint(const TChunkerBase* chunker);

  SInt32 fFrame;
  std::vector<TChunkerBase*> fChunkers;
  bool fPickable;
  SInt32 fBytesWanted = 0;
  bool fCellCache = false;
  LPane* fCompanionPane = nullptr;
  SInt32 fMemoryUsed = 0;
  SInt32 fMetaBlocksLoaded = 0;
  double fSpareTime = 0;
  double fVisibilityTime = 0;
  double fPassTime = 0;
  SInt32 fLastReleaseBudget = 0;
};

// The release budget of a frame: 0 below 5000 bytes wanted, else the bytes wanted beyond the
// headroom plus 1000000, clamped to the 32-bit range.
SInt32 ComputeReleaseBudget(SInt32 bytesWanted, double headroom);
