/*
 * Starts a detached POSIX thread that runs the object's MainCall and clears the object's flags
 * when the body returns. The destructor asks a thread that still exists to cancel.
 */
#include "utilities/TThread.h"

#include <signal.h>
#include <unistd.h>

TThread::~TThread() {
  // Signal 0 sends nothing and only checks that the thread still exists.
  if (fHasThread && pthread_kill(fThread, 0) == 0) pthread_cancel(fThread);
  fHasThread = false;
}

void TThread::Start() {
  pthread_attr_init(&fAttributes);
  pthread_attr_setdetachstate(&fAttributes, PTHREAD_CREATE_DETACHED);
  fHasThread = pthread_create(&fThread, &fAttributes, &TThread::ThreadEntry, this) == 0;
  // On success the attributes stay alive until ThreadEntry destroys them after the body returns.
  if (!fHasThread) pthread_attr_destroy(&fAttributes);
}

void* TThread::ThreadEntry(void* object) {
  if (!object) return nullptr;
  auto* thread = static_cast<TThread*>(object);
  thread->fRunning = true;
  usleep(10000);
  if (!thread->fName.empty())
    pthread_setname_np(pthread_self(), thread->fName.substr(0, 15).c_str());
  thread->MainCall();
  // Cleanup follows MainCall, so IsRunning stays true until the body has fully returned.
  pthread_attr_destroy(&thread->fAttributes);
  thread->fHasThread = false;
  thread->fRunning = false;
  return nullptr;
}
