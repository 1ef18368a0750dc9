// An object that owns one detached POSIX thread and runs its virtual body on it.
#pragma once

#include <pthread.h>

#include <string>

class TThread {
 public:
  TThread() = default;
  // A thread that still exists is asked to cancel; nothing waits for it.
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // The thread's body.
  virtual void MainCall() = 0;

  // Creates the detached thread; its creation result is not examined. Callers start a thread
  // only while IsRunning answers false.
  void Start();
  // From the moment the thread's entry begins until MainCall has returned.
  bool IsRunning() const { return fRunning; }
  // Given to the debugger as the thread's name (cut to 15 characters); set before Start.
  void SetName(const std::string& name) { fName = name; }
  const std::string& GetName() const { return fName; }

 private:
  static void* ThreadEntry(void* object);

  // A hint written by the thread and read by others.
  volatile bool fRunning = false;
  pthread_t fThread{};
  bool fHasThread = false;
  pthread_attr_t fAttributes{};
  std::string fName;
};
