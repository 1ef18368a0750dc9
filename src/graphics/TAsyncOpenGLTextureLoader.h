// The loader a texture asks when told to load asynchronously. It would hand textures to worker
// threads with GL contexts of their own; the program gives it none, so it is never available and
// every texture decodes and uploads on the thread that asks.
#pragma once

#include "framework/core/TSingleton.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TQueueReaderThread.h"

class TOpenGLTexture;

class TAsyncOpenGLTextureLoader : public TSingleton<TAsyncOpenGLTextureLoader> {
 public:
  TAsyncOpenGLTextureLoader() = default;
  // Stops every worker and frees the array.
  ~TAsyncOpenGLTextureLoader() override;

  // True only with a worker array.
  bool IsAvailable() const { return fWorkers != nullptr; }

 private:
  SInt32 fWorkerCount = 0;
  SInt32 fNextWorker = 0;
  TQueueReaderThread<TOpenGLTexture*>** fWorkers = nullptr;
};
