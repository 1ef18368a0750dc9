// A thread whose body waits on a queue and hands every item to ProcessQueueItem until stopped.
#pragma once

#include <atomic>
#include <type_traits>

#include "utilities/TThread.h"
#include "utilities/TThreadSafeQueue.h"

template <class T>
class TQueueReaderThread : public TThread {
 public:
  ~TQueueReaderThread() override = default;

  void MainCall() override {
    if (!fQueue) return;
    fKeepRunning = true;
    while (fKeepRunning) {
      T item{};
      if (!fQueue->WaitPop(item)) {
        // A stop, also one that came before this body began, ends the loop.
        if (fQueue->IsStopRequested()) break;
        continue;
      }
      if (fKeepRunning) {
        ProcessQueueItem(item);
      } else if constexpr (std::is_pointer_v<T>) {
        // Taken after the stop: the reader owns it and nothing will process it.
        delete item;
      }
    }
    // The stop is spent: a later start runs again.
    fQueue->ClearStop();
  }

  // Handles one item; for pointer items the subclass owns and deletes it.
  virtual bool ProcessQueueItem(T item) = 0;

  // Clears the keep-running flag and releases the reader's wait, now or when it comes.
  void Stop() {
    fKeepRunning = false;
    if (fQueue) {
      fQueue->StopReader();
      fQueue->Abort();
    }
  }
  void SetQueue(TThreadSafeQueue<T>* queue) { fQueue = queue; }
  TThreadSafeQueue<T>* GetQueue() const { return fQueue; }

 protected:
  std::atomic<bool> fKeepRunning{false};
  TThreadSafeQueue<T>* fQueue = nullptr;
};
