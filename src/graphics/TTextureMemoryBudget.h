// The video memory the textures may use. Every uploaded texture is registered; those that can be
// loaded again on demand are listed, and when the total passes the purge limit the least
// recently drawn of them are unloaded until it is 2 MB under the limit.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TOpenGLTexture;

class TTextureMemoryBudget {
 public:
  static constexpr SInt32 kMaxEntries = 4000;

  // budget = MB, purge limit = 0.95 x MB.
  void SetBudget(double megaBytes);
  // From the adapter's video memory: half of what is above 128 MB, at least 42 MB; budget and
  // purge limit alike.
  void SetBudgetFromVRAM(double megaBytes);
  double GetBudget() const { return fBudget; }

  void Register(TOpenGLTexture* texture);
  // Takes out every entry holding the texture.
  void Remove(TOpenGLTexture* texture);
  void Purge() { PurgeFor(0); }
  // Most recently used first.
  void SortByLastUse();

  double GetUsed() const { return fUsed; }
  double GetFixed() const { return fFixed; }
  double GetPurgeLimit() const { return fPurgeLimit; }
  SInt32 GetCount() const { return fCount; }
  TOpenGLTexture* GetEntry(SInt32 index) const;
  // Forgets every entry and figure (for tests).
  void Clear();

 private:
  // Purge with the size of a texture being registered counted in.
  void PurgeFor(double registeringMB);

  TOpenGLTexture* fEntries[kMaxEntries] = {};
  SInt32 fCount = 0;
  double fUsed = 0;
  double fFixed = 0;
  double fPurgeLimit = 30.0;
  double fBudget = 0;
};

extern TTextureMemoryBudget gTextureMemoryBudget;

// At start-up: the budget from the display adapter's memory (none found gives 42 MB).
void InitTextureMemoryBudget();
