// Internal to the window layer: the message queue of a thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win32/WinMessages.h"

namespace WinLayer {

struct SentItem {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  std::mutex m;
  std::condition_variable cv;
};

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  int64_t due;  // milliseconds on the monotonic clock
  bool ready = false;
};

struct ThreadQueue {
  DWORD thread = 0;
  std::mutex m;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentItem>> sent;
  bool quit = false;
  int quitCode = 0;
  std::vector<Timer> timers;  // owner thread only
};

ThreadQueue& QueueOf(DWORD thread);
ThreadQueue& MyQueue();

// Whether a message of this window and number passes a PeekMessageA filter.
bool PassesFilter(HWND messageWindow, UINT message, HWND filter, UINT filterMin, UINT filterMax);

// WM_TIMER for a due timer of the calling thread that passes the filter.
bool TakeDueTimer(ThreadQueue& q, HWND filter, bool remove, MSG* out);
// Milliseconds until the calling thread's next timer is due (capped at the given value).
int MillisecondsToNextTimer(ThreadQueue& q, int cap);
int64_t NowMs();

// WM_PAINT for a visible window of the calling thread that needs painting.
bool FindPaintWindow(HWND filter, MSG* out);

// The character a key-down makes: what the window system reported with the key, else the
// key's character on a US keyboard with the current modifiers; 0 for none.
void NoteKeyText(int virtualKey, BYTE character);
BYTE CharacterForKey(int virtualKey);

}  // namespace WinLayer
