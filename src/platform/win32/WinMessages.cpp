/*
 * Implements a per-thread message queue on which window messages are posted, sent, peeked and
 * dispatched. Each thread ID maps to one ThreadQueue, created on first use and cached per thread,
 * which holds a posted list, a list of sent items and a quit flag under its mutex. Posting appends
 * a message and wakes the target. Sending to another thread enqueues a SentItem and waits until
 * the owner's DeliverSent runs it, while the caller delivers its own sent items in the meantime.
 * PeekMessageA and GetMessageA take sent items first, then posted messages, a pending quit, paint
 * and due timers; TranslateMessage turns key-downs into character messages placed at the front of
 * the queue.
 */
#include "platform/win32/WinMessages.h"

#include <strings.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSystem.h"

namespace WinLayer {
POINT KnownCursorPos();  // WinInput.cpp

namespace {
std::mutex gQueuesMutex;
// Nothing in this file erases an entry, so the reference QueueOf returns stays valid. The
// unique_ptr also keeps each queue at a fixed address as the map grows.
std::map<DWORD, std::unique_ptr<ThreadQueue>> gQueues;
// Cache of the calling thread's queue, filled by MyQueue so that later calls skip the global lock.
thread_local ThreadQueue* tMyQueue = nullptr;
// The last message PeekMessageA handed out on this thread; GetMessagePos and GetMessageTime read
// it.
thread_local MSG tLastMessage{};
// Depth of messages sent from other threads that are now running on this thread; InSendMessage
// reports whether it is above zero.
thread_local int tForeignSends = 0;
POINT LastPointer();

// Characters recorded by NoteKeyText, one per virtual key. CharacterForKey uses each one once
// before falling back to the key-state rules.
BYTE gKeyText[256];
bool gKeyTextKnown[256];

// Wakes both kinds of waiter: threads blocked on the condition variable in GetMessageA or
// WaitMessage, and the Qt event loop on the application's thread.
void Wake(ThreadQueue& q) {
  q.cv.notify_all();
  if (QCoreApplication* app = QCoreApplication::instance()) {
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread()))
      d->wakeUp();
  }
}

// Zero on both ends means no filter; otherwise lo and hi are both inclusive.
bool InRange(UINT message, UINT lo, UINT hi) {
  return (lo == 0 && hi == 0) || (message >= lo && message <= hi);
}

// Runs every item other threads have sent to q, one at a time. The lock is held only to pop an
// item, so a window procedure may post or send to this queue again without blocking on q.m. An
// exception from the procedure is swallowed and the result stays 0, so the waiting sender is still
// released.
void DeliverSent(ThreadQueue& q) {
  for (;;) {
    std::shared_ptr<SentItem> item;
    {
      std::lock_guard lock(q.m);
      if (q.sent.empty()) return;
      item = q.sent.front();
      q.sent.pop_front();
    }
    LRESULT result = 0;
    // Counted so that InSendMessage, called from inside the window procedure, sees this as a
    // message from another thread.
    ++tForeignSends;
    try {
      result = SendMessageA(item->window, item->message, item->wParam, item->lParam);
    } catch (...) {
    }
    --tForeignSends;
    std::lock_guard lock(item->m);
    item->result = result;
    item->done = true;
    item->cv.notify_all();
  }
}

// Always answers TRUE; the queue has no size limit.
bool Post(ThreadQueue& q, const MSG& msg) {
  {
    std::lock_guard lock(q.m);
    q.posted.push_back(msg);
  }
  Wake(q);
  return true;
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stamps the message with the current tick count and the last known cursor position, which
  // GetMessageTime and GetMessagePos later report.
  return MSG{window, message, wParam, lParam, GetTickCount(), LastPointer()};
}

POINT LastPointer() {
  return KnownCursorPos();
}

}  // namespace

// Creates a thread's queue the first time anyone posts to, sends to or asks for it, so messages
// can be posted to a thread that has not yet read its queue.
ThreadQueue& QueueOf(DWORD thread) {
  std::lock_guard lock(gQueuesMutex);
  auto& q = gQueues[thread];
  if (!q) {
    q = std::make_unique<ThreadQueue>();
    q->thread = thread;
  }
  return *q;
}

ThreadQueue& MyQueue() {
  if (!tMyQueue) tMyQueue = &QueueOf(GetCurrentThreadId());
  return *tMyQueue;
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A null filter takes every window; (HWND)-1 takes only thread messages, which have a null window;
// any other handle takes that window and its children. For example, a filter naming a parent
// passes a message for its child button.
bool PassesFilter(HWND messageWindow, UINT message, HWND filter, UINT lo, UINT hi) {
  if (!InRange(message, lo, hi)) return false;
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return messageWindow == nullptr;
  return messageWindow == filter || IsChild(filter, messageWindow);
}

// Removes only posted messages in the calling thread's queue; sent items for the window are left
// alone.
void DropQueuedFor(HWND window) {
  ThreadQueue& q = MyQueue();
  std::lock_guard lock(q.m);
  q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(),
                                [window](const MSG& m) { return m.hwnd == window; }),
                 q.posted.end());
}

// Puts msg ahead of everything already posted, so an unfiltered peek takes it next.
void PostFront(const MSG& msg) {
  ThreadQueue& q = MyQueue();
  std::lock_guard lock(q.m);
  q.posted.push_front(msg);
}

void NoteKeyText(int vk, BYTE character) {
  if (vk < 0 || vk > 255) return;
  gKeyText[vk] = character;
  gKeyTextKnown[vk] = true;
}

// Checks in order: a character noted for the key is used once and forgotten. Ctrl+letter gives a
// control code (Ctrl+C is 3). Letters follow Shift xor Caps Lock ('A' with neither gives 'a').
// Ctrl with any other key gives codes only for Return, Backspace and Escape. Digits take the
// shifted symbol row (Shift+'2' is '@'), then numpad digits, then the punctuation table. Anything
// else gives 0, meaning no character.
BYTE CharacterForKey(int vk) {
  if (vk < 0 || vk > 255) return 0;
  if (gKeyTextKnown[vk]) {
    gKeyTextKnown[vk] = false;
    return gKeyText[vk];
  }
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  const bool control = GetKeyState(VK_CONTROL) & 0x8000;
  const bool caps = GetKeyState(VK_CAPITAL) & 1;
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return static_cast<BYTE>(vk - 'A' + 1);
    return static_cast<BYTE>((shift != caps) ? vk : vk + 32);
  }
  if (control) return vk == VK_RETURN ? 10 : vk == VK_BACK ? 127 : vk == VK_ESCAPE ? 27 : 0;
  if (vk >= '0' && vk <= '9') return shift ? static_cast<BYTE>(")!@#$%^&*("[vk - '0']) : vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<BYTE>('0' + vk - VK_NUMPAD0);
  struct Pair {
    int vk;
    char plain, shifted;
  };
  static const Pair kTable[] = {
      {VK_SPACE, ' ', ' '},     {VK_RETURN, 13, 13},      {VK_ESCAPE, 27, 27},
      {VK_BACK, 8, 8},          {VK_TAB, 9, 9},           {VK_MULTIPLY, '*', '*'},
      {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
      {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},
      {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
      {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
      {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
  };
  for (const Pair& p : kTable)
    if (p.vk == vk) return static_cast<BYTE>(shift ? p.shifted : p.plain);
  return 0;
}

}  // namespace WinLayer

using namespace WinLayer;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window posts a thread message to the caller's own queue.
  if (!window) return Post(MyQueue(), MakeMessage(nullptr, message, wParam, lParam));
  DWORD thread = 0;
  // A handle with no owner thread fails with the last error set, and nothing is queued.
  if (!OwnerThread(window, &thread)) {
    SetLastError(1400);
    return FALSE;
  }
  return Post(QueueOf(thread), MakeMessage(window, message, wParam, lParam));
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(QueueOf(threadId), MakeMessage(nullptr, message, wParam, lParam));
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD thread = 0;
  if (!OwnerThread(window, &thread)) return 0;
  // On the same thread, the window procedure runs directly and no queue is involved.
  if (thread == GetCurrentThreadId()) {
    Window* w = Find(window);
    return w ? CallWindowProcA(w->proc, window, message, wParam, lParam) : 0;
  }
  auto item = std::make_shared<SentItem>();
  item->window = window;
  item->message = message;
  item->wParam = wParam;
  item->lParam = lParam;
  ThreadQueue& target = QueueOf(thread);
  {
    std::lock_guard lock(target.m);
    target.sent.push_back(item);
  }
  Wake(target);
  std::unique_lock lock(item->m);
  // Waits in 5 ms slices. Between slices the sender runs sends aimed at its own windows, so two
  // threads sending to each other do not both block forever.
  while (!item->done) {
    item->cv.wait_for(lock, std::chrono::milliseconds(5));
    if (item->done) break;
    lock.unlock();
    DeliverSent(MyQueue());  // a window of ours may be sent to meanwhile
    lock.lock();
    // If both the window and its owner record are gone, the wait ends and item->result is returned
    // as it stands.
    if (!IsWindow(window) && !item->done) {
      // The window went away; its owner will still answer the item or drop it.
      DWORD stillThere;
      if (!OwnerThread(window, &stillThere)) break;
    }
  }
  return item->result;
}

// Sets a flag instead of posting, so WM_QUIT comes after the posted messages, and repeated calls
// still yield one WM_QUIT carrying the latest code.
void PostQuitMessage(int exitCode) {
  ThreadQueue& q = MyQueue();
  {
    std::lock_guard lock(q.m);
    q.quit = true;
    q.quitCode = exitCode;
  }
  Wake(q);
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT lo, UINT hi, UINT flags) {
  if (!msg) return FALSE;
  // A filter naming a window that no longer exists finds nothing.
  if (window && window != reinterpret_cast<HWND>(-1) && !IsWindow(window)) return FALSE;
  PumpQt();
  ThreadQueue& q = MyQueue();
  // Sent messages run before any lookup and are never handed to the caller.
  DeliverSent(q);
  const bool remove = flags & PM_REMOVE;
  {
    std::lock_guard lock(q.m);
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
      if (!PassesFilter(it->hwnd, it->message, window, lo, hi)) continue;
      *msg = *it;
      // The return follows erase at once, so the invalidated iterator is never used again.
      if (remove) q.posted.erase(it);
      tLastMessage = *msg;
      return TRUE;
    }
    if (q.quit && InRange(WM_QUIT, lo, hi)) {
      *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
      if (remove) q.quit = false;
      tLastMessage = *msg;
      return TRUE;
    }
  }
  // Paint and timer messages are produced on demand rather than stored in posted, so they come
  // only when nothing else matches. Paint ignores the remove flag.
  if (InRange(WM_PAINT, lo, hi) && FindPaintWindow(window, msg)) {
    tLastMessage = *msg;
    return TRUE;
  }
  if (InRange(WM_TIMER, lo, hi) && TakeDueTimer(q, window, remove, msg)) {
    tLastMessage = *msg;
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT lo, UINT hi) {
  if (window && window != reinterpret_cast<HWND>(-1) && !IsWindow(window)) {
    SetLastError(1400);
    return -1;
  }
  ThreadQueue& q = MyQueue();
  for (;;) {
    // Answers FALSE only for WM_QUIT and TRUE for every other message.
    if (PeekMessageA(msg, window, lo, hi, PM_REMOVE)) return msg->message != WM_QUIT;
    if (window && !IsWindow(window)) return -1;
    // Each wait is bounded by MillisecondsToNextTimer, so a timer that comes due is seen on the
    // next pass even if nobody calls Wake. On the Qt thread, Qt's loop runs for that time instead
    // of blocking on the condition variable.
    const int wait = MillisecondsToNextTimer(q, 20);
    if (OnQtThread()) {
      WaitForQt(wait);
    } else {
      std::unique_lock lock(q.m);
      q.cv.wait_for(lock, std::chrono::milliseconds(wait),
                    [&] { return !q.posted.empty() || !q.sent.empty() || q.quit; });
    }
  }
}

BOOL WaitMessage() {
  MSG msg;
  ThreadQueue& q = MyQueue();
  // Peeks with PM_NOREMOVE, so the message that ends the wait stays queued; sent messages are run
  // along the way.
  while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    const int wait = MillisecondsToNextTimer(q, 20);
    if (OnQtThread()) {
      WaitForQt(wait);
    } else {
      std::unique_lock lock(q.m);
      q.cv.wait_for(lock, std::chrono::milliseconds(wait));
    }
  }
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  // For messages other than key-downs: TRUE for other keyboard messages, FALSE for the rest, and
  // no character is made.
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
    return msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
  }
  const BYTE c = CharacterForKey(static_cast<int>(msg->wParam));
  if (c) {
    MSG ch = *msg;
    ch.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    ch.wParam = c;
    // Queued at the front so the character is taken right after its key-down, ahead of input
    // posted later.
    PostFront(ch);
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a TIMERPROC in lParam calls that function directly instead of the window
  // procedure, passing the current tick count.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  Window* w = Find(msg->hwnd);
  if (!w) return 0;
  return CallWindowProcA(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) return 0;
  static std::mutex m;
  static std::map<std::string, UINT> numbers;
  std::string key(name);
  // Names are lower-cased for the lookup, so "MyMsg" and "MYMSG" share one number.
  for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  std::lock_guard lock(m);
  auto it = numbers.find(key);
  if (it != numbers.end()) return it->second;
  // Numbers are handed out in order: the first name gets 0xC000, the second 0xC001. Once the next
  // number would pass 0xFFFF, new names get 0.
  const UINT number = 0xC000 + static_cast<UINT>(numbers.size());
  if (number > 0xFFFF) return 0;
  numbers[key] = number;
  return number;
}

BOOL InSendMessage() {
  return tForeignSends > 0;
}

DWORD GetMessagePos() {
  // x goes in the low word and y in the high word, each cut to 16 bits.
  return static_cast<DWORD>(MAKELONG(tLastMessage.pt.x, tLastMessage.pt.y));
}

LONG GetMessageTime() {
  return static_cast<LONG>(tLastMessage.time);
}

namespace WinLayer {
// Mouse moves are folded: a move waiting at the end of the queue is replaced by the new one.
void PostMouseMove(const MSG& msg) {
  DWORD thread = 0;
  // A window with no owner thread drops the move silently.
  if (!OwnerThread(msg.hwnd, &thread)) return;
  ThreadQueue& q = QueueOf(thread);
  {
    std::lock_guard lock(q.m);
    // Only the last queued message is checked, so a move queued behind a click is not merged and
    // the order of moves and clicks is kept.
    if (!q.posted.empty() && q.posted.back().message == WM_MOUSEMOVE &&
        q.posted.back().hwnd == msg.hwnd)
      q.posted.back() = msg;
    else
      q.posted.push_back(msg);
  }
  Wake(q);
}
}  // namespace WinLayer
