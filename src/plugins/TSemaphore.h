// A counting semaphore of a mutex, a condition and a counter that starts at 1. Each operation
// answers the count after it.
#pragma once

#include <pthread.h>

class TSemaphore {
 public:
  TSemaphore();
  virtual ~TSemaphore();
  TSemaphore(const TSemaphore&) = delete;
  TSemaphore& operator=(const TSemaphore&) = delete;

  // Waits while the count is below 1, then takes one.
  int Wait();
  int Signal();
  // Takes one without waiting (the count may reach 0 or below).
  int Decrement();

 private:
  int fCount = 1;
  pthread_mutex_t fMutex;
  pthread_cond_t fCondition;
};
