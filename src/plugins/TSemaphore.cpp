/*
 * Implements the semaphore with a mutex guarding fCount and a condition on which Wait sleeps until
 * Signal wakes one waiter.
 */
#include "plugins/TSemaphore.h"

TSemaphore::TSemaphore() {
  pthread_mutex_init(&fMutex, nullptr);
  pthread_cond_init(&fCondition, nullptr);
}

TSemaphore::~TSemaphore() {
  pthread_cond_destroy(&fCondition);
  pthread_mutex_destroy(&fMutex);
}

int TSemaphore::Wait() {
  pthread_mutex_lock(&fMutex);
  while (fCount < 1) pthread_cond_wait(&fCondition, &fMutex);
  const int count = --fCount;
  pthread_mutex_unlock(&fMutex);
  return count;
}

int TSemaphore::Signal() {
  pthread_mutex_lock(&fMutex);
  const int count = ++fCount;
  pthread_mutex_unlock(&fMutex);
  // Signalling after unlocking is enough because waiters recheck the count under the mutex.
  pthread_cond_signal(&fCondition);
  return count;
}

int TSemaphore::Decrement() {
  pthread_mutex_lock(&fMutex);
  // Never waits and wakes no one.
  const int count = --fCount;
  pthread_mutex_unlock(&fMutex);
  return count;
}
