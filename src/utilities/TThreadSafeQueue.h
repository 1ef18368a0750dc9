// A bounded first-in first-out queue guarded by a recursive mutex, with a blocking read that an
// abort or a reader's stop releases. For pointer items, whoever pops an item owns it.
#pragma once

#include <pthread.h>

#include <deque>

template <class T>
class TThreadSafeQueue {
 public:
  TThreadSafeQueue() {
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0) {
      pthread_mutex_init(&fMutex, nullptr);
    } else {
      if (pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) != 0)
        pthread_mutex_init(&fMutex, nullptr);
      else
        pthread_mutex_init(&fMutex, &attributes);
      pthread_mutexattr_destroy(&attributes);
    }
    pthread_cond_init(&fCondition, nullptr);
  }
  ~TThreadSafeQueue() {
    pthread_cond_destroy(&fCondition);
    pthread_mutex_destroy(&fMutex);
  }
  TThreadSafeQueue(const TThreadSafeQueue&) = delete;
  TThreadSafeQueue& operator=(const TThreadSafeQueue&) = delete;

  // False when the lock cannot be had or the queue is full; a refused item stays the caller's.
  bool TryPush(const T& item) {
    if (!Lock()) return false;
    if (static_cast<int>(fItems.size()) >= fMaxSize) {
      Unlock();
      return false;
    }
    fItems.push_back(item);
    pthread_cond_signal(&fCondition);
    Unlock();
    return true;
  }

  // Waits for an item; false when the wait was aborted, the reader was stopped, or the lock or
  // the wait failed.
  bool WaitPop(T& item) {
    if (!Lock()) return false;
    fAbort = false;
    fWaiting = true;
    while (fItems.empty() && !fAbort && !fStopped) {
      if (pthread_cond_wait(&fCondition, &fMutex) != 0) {
        fWaiting = false;
        Unlock();
        return false;
      }
    }
    fWaiting = false;
    bool taken = false;
    if (!fAbort && !fStopped) {
      item = fItems.front();
      fItems.pop_front();
      taken = true;
    }
    Unlock();
    return taken;
  }

  // Takes the front item when there is one; never waits.
  bool TryPop(T& item) {
    if (!Lock()) return false;
    const bool taken = !fItems.empty();
    if (taken) {
      item = fItems.front();
      fItems.pop_front();
    }
    Unlock();
    return taken;
  }

  int Size() {
    if (!Lock()) return 0;
    const int size = static_cast<int>(fItems.size());
    Unlock();
    return size;
  }

  bool Lock() { return pthread_mutex_lock(&fMutex) == 0; }
  void Unlock() { pthread_mutex_unlock(&fMutex); }

  // Releases a reader that is waiting now; without one it has no effect.
  void Abort() {
    if (!Lock()) return;
    if (fWaiting) {
      fAbort = true;
      pthread_cond_signal(&fCondition);
    }
    Unlock();
  }

  // The reader's stop: unlike Abort it stays in force until the reader's loop has ended (which
  // calls ClearStop), so a reader that is about to wait does not miss it.
  void StopReader() {
    if (!Lock()) return;
    fStopped = true;
    pthread_cond_broadcast(&fCondition);
    Unlock();
  }
  bool IsStopRequested() {
    if (!Lock()) return false;
    const bool stopped = fStopped;
    Unlock();
    return stopped;
  }
  void ClearStop() {
    if (!Lock()) return;
    fStopped = false;
    Unlock();
  }

  void SetMaxSize(int size) {
    if (!Lock()) return;
    fMaxSize = size;
    Unlock();
  }
  // True while a reader is blocked in WaitPop (for tests).
  bool IsReaderWaiting() {
    if (!Lock()) return false;
    const bool waiting = fWaiting;
    Unlock();
    return waiting;
  }

 private:
  std::deque<T> fItems;
  int fMaxSize = 100;
  bool fAbort = false;
  bool fWaiting = false;
  bool fStopped = false;
  pthread_mutex_t fMutex;
  pthread_cond_t fCondition;
};
