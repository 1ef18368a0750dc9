/*
 * Each existing worker is stopped before the array of worker pointers is freed.
 */
#include "graphics/TAsyncOpenGLTextureLoader.h"

TAsyncOpenGLTextureLoader::~TAsyncOpenGLTextureLoader() {
  if (!fWorkers) return;
  for (SInt32 i = 0; i < fWorkerCount; ++i)
    if (fWorkers[i]) fWorkers[i]->Stop();
  delete[] fWorkers;
  fWorkers = nullptr;
  fWorkerCount = fNextWorker = 0;
}
