/*
 * Keeps one global account, in megabytes, of the video memory textures use. Register adds each
 * texture's size to the used total. Textures that are not purgeable are counted as fixed; the rest
 * are listed. Passing the purge limit runs PurgeFor, which sorts the list by last use and unloads
 * from its least recent end. Remove compacts the list, and InitTextureMemoryBudget sets budget and
 * limit from the adapter's memory at start-up.
 */
#include "graphics/TTextureMemoryBudget.h"

#include <algorithm>

#include "graphics/TOpenGLTexture.h"
#include "platform/wmi/WbemAdapterMemory.h"

TTextureMemoryBudget gTextureMemoryBudget;

void InitTextureMemoryBudget() {
  const std::optional<uint64_t> bytes = RendererVideoMemoryBytes();
  // Bytes are divided down to whole megabytes before conversion; no answer gives 0, which the 42
  // MB floor raises.
  gTextureMemoryBudget.SetBudgetFromVRAM(bytes ? double(*bytes / 1048576) : 0.0);
}

void TTextureMemoryBudget::SetBudget(double megaBytes) {
  fBudget = megaBytes;
  fPurgeLimit = 0.95 * megaBytes;
}

void TTextureMemoryBudget::SetBudgetFromVRAM(double megaBytes) {
  // Example: 1024 MB gives (1024 - 128) x 0.5 = 448 MB; 100 MB gives max(0, -28) = 0, raised to
  // 42.
  const double value = std::max(42.0, std::min(1.5e9, std::max(0.0, megaBytes - 128)) * 0.5);
  fBudget = fPurgeLimit = value;
}

TOpenGLTexture* TTextureMemoryBudget::GetEntry(SInt32 index) const {
  return index >= 0 && index < fCount ? fEntries[index] : nullptr;
}

void TTextureMemoryBudget::Clear() {
  std::fill(fEntries, fEntries + kMaxEntries, nullptr);
  fCount = 0;
  fUsed = fFixed = 0;
}

void TTextureMemoryBudget::Register(TOpenGLTexture* texture) {
  // With the list full, the texture is neither counted nor listed.
  if (!texture || fCount >= kMaxEntries) return;
  const double size = texture->GetVideoMemoryMB();
  fUsed += size;
  if (!texture->IsPurgeable()) {
    fFixed += size;
    return;
  }
  // Purged before it is listed, so that its own registration cannot unload it.
  if (fPurgeLimit < fUsed) PurgeFor(size);
  if (fCount < kMaxEntries) fEntries[fCount++] = texture;
}

void TTextureMemoryBudget::Remove(TOpenGLTexture* texture) {
  if (!texture) return;
  // A texture registered twice is listed twice: no entry may outlive it.
  SInt32 kept = 0;
  for (SInt32 i = 0; i < fCount; ++i)
    if (fEntries[i] != texture) fEntries[kept++] = fEntries[i];
  std::fill(fEntries + kept, fEntries + fCount, nullptr);
  fCount = kept;
}

void TTextureMemoryBudget::SortByLastUse() {
  SInt32 gap = 1;
  while (gap * 3 + 1 <= fCount) gap = gap * 3 + 1;
  for (; gap > 0; gap /= 3) {
    for (SInt32 i = gap; i < fCount; ++i) {
      TOpenGLTexture* moving = fEntries[i];
      const double key = moving->GetLastUse();
      SInt32 j = i;
      while (j >= gap && fEntries[j - gap]->GetLastUse() < key) {
        fEntries[j] = fEntries[j - gap];
        j -= gap;
      }
      fEntries[j] = moving;
    }
  }
}

void TTextureMemoryBudget::PurgeFor(double registeringMB) {
  SortByLastUse();
  // The target is 2 MB under the limit. Used 120 and limit 100 give excess 22, so unloading
  // entries of 16 and 8 MB stops at -2.
  double excess = fUsed + 2 - fPurgeLimit;
  while (excess > 0 && fCount > 0) {
    TOpenGLTexture* oldest = fEntries[fCount - 1];
    excess -= oldest->GetVideoMemoryMB();
    // Its Unload takes it out of the list (DetachTextureID).
    oldest->Unload();
    // If Unload left the entry in place it is removed here, so each pass shortens the list and the
    // loop ends.
    if (fCount > 0 && fEntries[fCount - 1] == oldest) Remove(oldest);
  }
  double listed = 0;
  for (SInt32 i = 0; i < fCount; ++i) listed += fEntries[i]->GetVideoMemoryMB();
  // Used is rebuilt from the remaining figures, dropping the sizes of the unloaded textures.
  fUsed = fFixed + listed + registeringMB;
}
