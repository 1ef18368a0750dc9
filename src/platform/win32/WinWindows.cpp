/*
 * Keeps the tables of windows and window classes and implements creation, destruction, window
 * longs, hierarchy queries and hit testing on top of them. Records are owned by a map keyed by
 * handle; a mutex guards that map, the creation-order list and the class list, while the sibling
 * z-order vectors are changed without it. CreateWindowExA registers and places the record, builds
 * its Qt side and buffer, and only then sends the creation messages. Because any window procedure
 * may destroy the window, the code looks the handle up again after each Send. DestroyWindow sends
 * WM_DESTROY parent first and then frees children before their parent.
 */
#include "platform/win32/WinWindows.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinTimers.h"

namespace WinLayer {
void DropQueuedFor(HWND window);          // WinMessages.cpp
void KillTimersOf(HWND window);           // WinTimers.cpp
void ForgetInputWindow(HWND window);      // WinInput.cpp
void ActivateAnother(HWND leaving);       // WinInput.cpp
void Minimize(Window& w, bool activate);  // WinGeometry.cpp
void Maximize(Window& w);
void RegisterSystemClasses();  // WinControls.cpp

namespace {
std::mutex gTableMutex;
// The map owns each record; gCreationOrder repeats the handles in creation order for AllWindows.
std::map<HWND, std::unique_ptr<Window>> gWindows;
std::vector<HWND> gCreationOrder;
std::vector<HWND> gTopLevels;
std::vector<std::unique_ptr<WindowClass>> gClasses;
// Handles are a counter cast to a pointer that only grows in steps of 4, so a handle is not issued
// twice unless the counter wraps; the desktop value 0x10000 lies below the first handle.
uintptr_t gNextHandle = 0x10010;
// Class atoms count up from 0xC100; FindClass tells an atom from a name with IS_INTRESOURCE.
ATOM gNextAtom = 0xC100;
// Counts the top-levels given a default position, driving an eight-step cascade.
int gDefaultPlacement = 0;

// Class names match without regard to case, so "Edit" and "EDIT" name the same class.
bool SameName(const std::string& a, const char* b) {
  return strcasecmp(a.c_str(), b) == 0;
}
}  // namespace

Window* Find(HWND window) {
  if (!window) return nullptr;
  std::lock_guard lock(gTableMutex);
  auto it = gWindows.find(window);
  // The pointer is returned after the lock is released and stays valid until Free erases the
  // record.
  return it == gWindows.end() || it->second->handle == nullptr ? nullptr : it->second.get();
}

// Unlike Find, this does not check the record's handle.
bool OwnerThread(HWND window, DWORD* thread) {
  std::lock_guard lock(gTableMutex);
  auto it = gWindows.find(window);
  if (it == gWindows.end()) return false;
  *thread = it->second->thread;
  return true;
}

WindowClass* FindClass(LPCSTR name) {
  if (!name) return nullptr;
  std::lock_guard lock(gTableMutex);
  // An atom arrives as a small integer carried in the pointer.
  const bool byAtom = IS_INTRESOURCE(name);
  for (auto& c : gClasses)
    if (byAtom ? c->atom == reinterpret_cast<uintptr_t>(name) : SameName(c->name, name))
      return c.get();
  return nullptr;
}

std::vector<HWND>& TopLevels() {
  // Returned without taking the mutex.
  return gTopLevels;
}

std::vector<HWND> AllWindows() {
  std::lock_guard lock(gTableMutex);
  return gCreationOrder;
}

bool IsTopLevel(const Window& w) {
  return w.parent == nullptr;
}

HWND RootOf(HWND window) {
  Window* w = Find(window);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

bool ReallyVisible(const Window& w) {
  // Find(nullptr) returns null, which ends the walk at the top-level.
  for (const Window* p = &w; p; p = Find(p->parent))
    if (!(p->style & WS_VISIBLE)) return false;
  return true;
}

bool ReallyEnabled(const Window& w) {
  for (const Window* p = &w; p; p = Find(p->parent))
    if (p->style & WS_DISABLED) return false;
  return true;
}

// Takes the window out of its sibling list, picks an index from insertAfter, then for top-levels
// clamps it so topmost windows stay ahead of the others. Example: list [T1, T2, A, B] with T1 and
// T2 topmost and a non-topmost w inserted with HWND_TOP: index 0, split 2, max gives 2, so w lands
// before A.
void PlaceInZOrder(Window& w, HWND insertAfter) {
  std::vector<HWND>& list = w.parent ? Find(w.parent)->children : gTopLevels;
  auto old = std::find(list.begin(), list.end(), w.handle);
  // oldIndex equals the list size when the window was absent; it lets HWND_NOTOPMOST on a
  // non-topmost window put it back where it was.
  const size_t oldIndex = old - list.begin();
  if (old != list.end()) list.erase(old);
  const bool top = IsTopLevel(w);
  auto topmostCount = [&] {
    size_t n = 0;
    while (n < list.size() && (Find(list[n])->exStyle & WS_EX_TOPMOST)) ++n;
    return n;
  };
  size_t index = 0;
  if (insertAfter == HWND_TOPMOST) {
    // Children never gain WS_EX_TOPMOST; for them HWND_TOPMOST just means the front.
    if (top) w.exStyle |= WS_EX_TOPMOST;
    index = 0;
  } else if (insertAfter == HWND_NOTOPMOST) {
    if (!top || !(w.exStyle & WS_EX_TOPMOST)) {
      list.insert(list.begin() + std::min(oldIndex, list.size()), w.handle);
      return;
    }
    w.exStyle &= ~WS_EX_TOPMOST;
    index = topmostCount();
  } else if (insertAfter == HWND_BOTTOM) {
    if (top) w.exStyle &= ~WS_EX_TOPMOST;
    index = list.size();
  } else if (insertAfter == HWND_TOP) {
    index = 0;
  } else {
    auto after = std::find(list.begin(), list.end(), insertAfter);
    // An insertAfter not among the siblings puts the window at the front; otherwise it goes just
    // below that window.
    index = after == list.end() ? 0 : (after - list.begin()) + 1;
  }
  if (top) {
    const size_t split = topmostCount();
    index = (w.exStyle & WS_EX_TOPMOST) ? std::min(index, split) : std::max(index, split);
  }
  list.insert(list.begin() + std::min(index, list.size()), w.handle);
}

// Frame width is 4 for a thick frame, 3 for a dialog frame, 1 for a plain border, plus the edges;
// a caption adds 19 (16 for tool windows) and a menu bar 19. Example: WS_THICKFRAME|WS_CAPTION
// with a menu and WS_EX_CLIENTEDGE gives sides of 6 and a top of 6 + 19 + 19 = 44.
RECT FrameInsets(DWORD style, DWORD exStyle, bool hasMenu) {
  int border = 0;
  if (style & WS_THICKFRAME)
    border = 4;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    border = 3;
  else if (style & WS_BORDER)
    border = 1;
  if (exStyle & WS_EX_CLIENTEDGE) border += 2;
  if (exStyle & WS_EX_STATICEDGE) border += 1;
  RECT r{border, border, border, border};
  // The whole mask must be present, so a style holding only some of WS_CAPTION's bits gets no
  // caption.
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += (exStyle & WS_EX_TOOLWINDOW) ? 16 : 19;
  if (hasMenu && !(style & WS_CHILD)) r.top += 19;
  return r;
}

RECT FrameInsets(const Window& w) {
  return FrameInsets(w.style, w.exStyle, IsTopLevel(w) && w.menu != nullptr);
}

SIZE ClientSize(const Window& w) {
  if (w.minimized) return {0, 0};
  const RECT in = FrameInsets(w);
  // Clamped to zero when the insets exceed the rectangle: a window 20 high with a top inset of 42
  // has a client height of 0.
  return {std::max<LONG>(0, w.rect.right - w.rect.left - in.left - in.right),
          std::max<LONG>(0, w.rect.bottom - w.rect.top - in.top - in.bottom)};
}

// A child's rect is in its parent's client coordinates, so the parents' client origins are added
// recursively; a top-level's rect is already in screen coordinates.
POINT ClientOrigin(const Window& w) {
  const RECT in = FrameInsets(w);
  POINT p{w.rect.left + in.left, w.rect.top + in.top};
  if (Window* parent = Find(w.parent)) {
    const POINT o = ClientOrigin(*parent);
    p.x += o.x;
    p.y += o.y;
  }
  return p;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window, message, wParam, lParam);
}

namespace {

Window* Register(std::unique_ptr<Window> w) {
  std::lock_guard lock(gTableMutex);
  w->handle = reinterpret_cast<HWND>(gNextHandle);
  gNextHandle += 4;
  Window* raw = w.get();
  gWindows[raw->handle] = std::move(w);
  gCreationOrder.push_back(raw->handle);
  return raw;
}

// WM_DESTROY goes to the window before its children; the children list is copied and the record
// looked up again because the procedure may change or free it.
void SendDestroy(HWND window) {
  Window* w = Find(window);
  if (!w) return;
  Send(window, WM_DESTROY, 0, 0);
  if ((w = Find(window)) == nullptr) return;
  for (HWND child : std::vector<HWND>(w->children)) SendDestroy(child);
}

// Children are freed first, so WM_NCDESTROY reaches the deepest windows first; the window is then
// unlinked from its siblings, timers, queued messages, input state and Qt side before its record
// is erased.
void Free(HWND window) {
  Window* w = Find(window);
  if (!w) return;
  for (HWND child : std::vector<HWND>(w->children)) Free(child);
  Send(window, WM_NCDESTROY, 0, 0);
  if ((w = Find(window)) == nullptr) return;
  // A window takes its menu bar with it.
  if (IsTopLevel(*w) && w->menu) {
    const HMENU menu = w->menu;
    w->menu = nullptr;
    DestroyMenu(menu);
  }
  // Falls back to gTopLevels when the parent record is already gone.
  std::vector<HWND>& list = w->parent && Find(w->parent) ? Find(w->parent)->children : gTopLevels;
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
  KillTimersOf(window);
  DropQueuedFor(window);
  ForgetInputWindow(window);
  QtDestroy(*w);
  std::lock_guard lock(gTableMutex);
  gCreationOrder.erase(std::remove(gCreationOrder.begin(), gCreationOrder.end(), window),
                       gCreationOrder.end());
  // Erasing destroys the Window through its unique_ptr, so every pointer from Find for this handle
  // is now dangling.
  gWindows.erase(window);
}

// Children turn CW_USEDEFAULT into 0. Top-levels cascade to 40, 64, … 208 and back to 40 on the
// ninth, with y given x's value. Their default size is three quarters of the screen: 1920×1080
// gives 1440×810.
void DefaultRect(Window& w, int x, int y, int width, int height) {
  if (!IsTopLevel(w)) {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  } else {
    if (x == CW_USEDEFAULT) {
      x = y = 40 + 24 * (gDefaultPlacement++ % 8);
    }
    if (width == CW_USEDEFAULT) {
      width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
      height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
  }
  w.rect = {x, y, x + width, y + height};
  w.normalRect = w.rect;
}

}  // namespace
}  // namespace WinLayer

using namespace WinLayer;

constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400, ERROR_CANNOT_FIND_WND_CLASS = 1407,
                ERROR_CLASS_ALREADY_EXISTS = 1410, ERROR_CLASS_DOES_NOT_EXIST = 1411,
                ERROR_INVALID_INDEX = 1413, ERROR_TLW_WITH_WSCHILD = 1406;

ATOM RegisterClassExA(const WNDCLASSEXA* c) {
  // The class name must be a string, because windows are created and classes unregistered by name
  // or atom.
  if (!c || !c->lpszClassName || !c->lpfnWndProc || IS_INTRESOURCE(c->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A duplicate name fails whatever the instance, since hInstance takes no part in the lookup.
  if (FindClass(c->lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto wc = std::make_unique<WindowClass>();
  wc->name = c->lpszClassName;
  wc->style = c->style;
  wc->proc = c->lpfnWndProc;
  // Negative extra byte counts become zero.
  wc->classExtra = std::max(0, c->cbClsExtra);
  wc->windowExtra = std::max(0, c->cbWndExtra);
  wc->instance = c->hInstance;
  wc->icon = c->hIcon;
  wc->smallIcon = c->hIconSm;
  wc->cursor = c->hCursor;
  wc->background = c->hbrBackground;
  // Only string menu names are kept; integer resource ids are dropped.
  if (c->lpszMenuName && !IS_INTRESOURCE(c->lpszMenuName)) wc->menuName = c->lpszMenuName;
  std::lock_guard lock(gTableMutex);
  wc->atom = gNextAtom++;
  gClasses.push_back(std::move(wc));
  return gClasses.back()->atom;
}

ATOM RegisterClassA(const WNDCLASSA* c) {
  if (!c) return 0;
  // Copies the fields in order, with hIconSm left null.
  WNDCLASSEXA ex{sizeof(WNDCLASSEXA), c->style,        c->lpfnWndProc,   c->cbClsExtra,
                 c->cbWndExtra,       c->hInstance,    c->hIcon,         c->hCursor,
                 c->hbrBackground,    c->lpszMenuName, c->lpszClassName, nullptr};
  return RegisterClassExA(&ex);
}

// The instance is ignored; while any window still uses the class this returns FALSE without
// setting an error, because windows keep a raw pointer to the class record.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  WindowClass* c = FindClass(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  for (HWND h : AllWindows())
    if (Window* w = Find(h); w && w->windowClass == c) return FALSE;  // still in use
  std::lock_guard lock(gTableMutex);
  gClasses.erase(
      std::find_if(gClasses.begin(), gClasses.end(), [c](const auto& p) { return p.get() == c; }));
  return TRUE;
}

// The atom is returned as a nonzero BOOL on success; lpszClassName points into the class record,
// and no menu name is returned.
BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* out) {
  WindowClass* c = FindClass(className);
  if (!c || !out) return FALSE;
  *out = WNDCLASSEXA{sizeof(WNDCLASSEXA), c->style,    c->proc,         c->classExtra,
                     c->windowExtra,      c->instance, c->icon,         c->cursor,
                     c->background,       nullptr,     c->name.c_str(), c->smallIcon};
  return c->atom;
}

int GetClassNameA(HWND window, LPSTR buffer, int size) {
  Window* w = Find(window);
  if (!w || !buffer || size <= 0) return 0;
  // At most size - 1 bytes are copied before the terminator: "Button" with size 4 gives "But" and
  // returns 3.
  const int n = std::min<int>(size - 1, w->windowClass->name.size());
  memcpy(buffer, w->windowClass->name.data(), n);
  buffer[n] = 0;
  return n;
}

// Unknown indexes return 0 without setting an error.
ULONG_PTR GetClassLongPtrA(HWND window, int index) {
  Window* w = Find(window);
  if (!w) return 0;
  switch (index) {
    case GCLP_HCURSOR:
      return reinterpret_cast<ULONG_PTR>(w->windowClass->cursor);
    case GCLP_HBRBACKGROUND:
      return reinterpret_cast<ULONG_PTR>(w->windowClass->background);
    case GCL_STYLE:
      return w->windowClass->style;
    default:
      return 0;
  }
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  // Runs on every call so that built-in class names resolve before the lookup.
  PlatformInitialize(0, nullptr);
  RegisterSystemClasses();
  WindowClass* c = FindClass(className);
  if (!c) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // A message-only parent becomes a top-level window without an owner.
  if (parent == HWND_MESSAGE) parent = nullptr;
  Window* parentRecord = Find(parent);
  if (parent && !parentRecord) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parentRecord) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  auto record = std::make_unique<Window>();
  Window& w = *record;
  w.windowClass = c;
  // WS_VISIBLE is held back until the creation messages are done and is applied at the end through
  // ShowWindow.
  w.style = style & ~WS_VISIBLE;
  w.exStyle = exStyle;
  // A window that is neither child nor popup always gets a caption and WS_CLIPSIBLINGS.
  if (!(style & (WS_CHILD | WS_POPUP))) w.style |= WS_CAPTION | WS_CLIPSIBLINGS;
  w.proc = c->proc;
  w.instance = instance;
  w.thread = GetCurrentThreadId();
  w.text = title && !IS_INTRESOURCE(title) ? title : "";
  w.extra.assign(c->windowExtra, 0);
  if (style & WS_CHILD) {
    w.parent = parent;
    // For a child the menu argument is its control id.
    w.id = reinterpret_cast<LONG_PTR>(menu);
  } else {
    // The owner is the root of the given parent, so a child passed as parent makes its top-level
    // the owner.
    w.owner = parent ? RootOf(parent) : nullptr;
    w.menu = menu;
  }
  DefaultRect(w, x, y, width, height);
  Window* made = Register(std::move(record));
  const HWND handle = made->handle;
  PlaceInZOrder(*made, HWND_TOP);
  QtCreate(*made);
  ResizeBuffer(*made);

  // Top-levels get WM_GETMINMAXINFO before WM_NCCREATE, with the maximum track size from system
  // metrics and a zero minimum.
  if (IsTopLevel(*made)) {
    MINMAXINFO mm{};
    mm.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    mm.ptMinTrackSize = {0, 0};
    Send(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
  }
  // Fields run cy, cx, y, x and hold the raw arguments, so a procedure still sees CW_USEDEFAULT
  // rather than DefaultRect's values.
  CREATESTRUCTA cs{param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                   title, className, exStyle};
  // A zero from WM_NCCREATE or -1 from WM_CREATE destroys the window, which sends WM_DESTROY and
  // WM_NCDESTROY, and returns null.
  if (!Send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
      Send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // A procedure may have destroyed the window during creation.
  if (!Find(handle)) return nullptr;
  {
    const SIZE s = ClientSize(*Find(handle));
    Send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(s.cx, s.cy));
  }
  if (Window* w2 = Find(handle)) {
    POINT o = ClientOrigin(*w2);
    // WM_MOVE carries the client origin in the parent's client coordinates for a child and in
    // screen coordinates for a top-level.
    if (w2->parent) ScreenToClient(w2->parent, &o);
    Send(handle, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
  if (Window* w2 = Find(handle)) {
    // WS_MAXIMIZE wins when both it and WS_MINIMIZE are set.
    if (style & WS_MAXIMIZE)
      Maximize(*w2);
    else if (style & WS_MINIMIZE)
      Minimize(*w2, false);
  }
  if ((style & WS_VISIBLE) && Find(handle))
    ShowWindow(handle, (exStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  return Find(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
  Window* w = Find(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A nested call during destruction returns TRUE without starting again.
  if (w->destroying) return TRUE;
  w->destroying = true;
  // Works on a copy because each destruction removes entries from gTopLevels.
  for (HWND h : std::vector<HWND>(gTopLevels))
    if (Window* owned = Find(h); owned && owned->owner == window) DestroyWindow(h);
  if ((w = Find(window)) && (w->style & WS_VISIBLE))
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Activation moves to another window before WM_DESTROY is sent.
  if (GetActiveWindow() == window) ActivateAnother(window);
  SendDestroy(window);
  Free(window);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  return Find(window) != nullptr;
}

namespace {
// A byte offset must fit wholly inside the extra bytes: with 12 extra bytes and an 8-byte
// LONG_PTR, index 4 passes (4 + 8 = 12) and index 8 fails.
bool ExtraIndex(const Window& w, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w.extra.size();
}
}  // namespace

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  Window* w = Find(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Named indexes are matched first; anything else is read as a byte offset into the extra bytes.
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA:
      return w->userData;
    default:
      break;
  }
  if (!ExtraIndex(*w, index, sizeof(LONG_PTR))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR v;
  // memcpy reads the value even when the offset is not aligned.
  memcpy(&v, w->extra.data() + index, sizeof v);
  return v;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  Window* w = Find(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The old value is read first, so it is returned even for extra bytes; for a bad index the
  // getter has already set ERROR_INVALID_INDEX.
  const LONG_PTR old = GetWindowLongPtrA(window, index);
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is ignored, yet the old one is still returned.
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      // Only top-levels change owner, to the root of the given window; for children the old value
      // is still returned.
      if (IsTopLevel(*w)) w->owner = RootOf(reinterpret_cast<HWND>(value));
      return old;
    case GWLP_ID:
      w->id = value;
      return old;
    case GWL_STYLE: {
      const DWORD before = w->style;
      w->style = static_cast<DWORD>(value);
      // Only a change of visibility reaches Qt; other style bits are just stored.
      if ((before ^ w->style) & WS_VISIBLE) QtSyncVisible(*w);
      return old;
    }
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(value);
      return old;
    case GWLP_USERDATA:
      w->userData = value;
      return old;
    default:
      break;
  }
  if (!ExtraIndex(*w, index, sizeof(LONG_PTR))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  memcpy(w->extra.data() + index, &value, sizeof value);
  return old;
}

LONG GetWindowLongA(HWND window, int index) {
  Window* w = Find(window);
  // A nonnegative index always means a 4-byte LONG in the extra bytes; named indexes go through
  // the pointer-sized path and are truncated.
  if (w && index >= 0) {
    if (!ExtraIndex(*w, index, sizeof(LONG))) return 0;
    LONG v;
    memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  return static_cast<LONG>(GetWindowLongPtrA(window, index));
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  Window* w = Find(window);
  if (w && index >= 0) {
    if (!ExtraIndex(*w, index, sizeof(LONG))) return 0;
    LONG old;
    memcpy(&old, w->extra.data() + index, sizeof old);
    memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
  }
  LONG_PTR v = value;
  // Styles are zero-extended so a high bit such as 0x80000000 does not spread into the upper bits
  // of LONG_PTR.
  if (index == GWL_STYLE || index == GWL_EXSTYLE) v = static_cast<DWORD>(value);
  return static_cast<LONG>(SetWindowLongPtrA(window, index, v));
}

HWND GetParent(HWND window) {
  Window* w = Find(window);
  if (!w) return nullptr;
  // A child returns its parent and a popup its owner; an overlapped window returns null even when
  // it has an owner.
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  Window* w = Find(child);
  if (!w || (newParent && !Find(newParent)) || newParent == child) return nullptr;
  // The desktop handle stands for having had no parent.
  const HWND old = w->parent ? w->parent : GetDesktopWindow();
  std::vector<HWND>& from = w->parent ? Find(w->parent)->children : gTopLevels;
  from.erase(std::remove(from.begin(), from.end(), child), from.end());
  w->parent = newParent;
  if (newParent)
    w->style = (w->style | WS_CHILD) & ~WS_POPUP;
  else
    w->style &= ~WS_CHILD;
  PlaceInZOrder(*w, HWND_TOP);
  QtSyncParent(*w);
  return old;
}

HWND GetAncestor(HWND window, UINT flags) {
  Window* w = Find(window);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT:
      return RootOf(window);
    // Follows owners from root to root until it reaches one without an owner.
    case GA_ROOTOWNER: {
      HWND h = RootOf(window);
      while (Window* r = Find(h)) {
        if (!r->owner) break;
        h = RootOf(r->owner);
      }
      return h;
    }
    default:
      return nullptr;
  }
}

HWND GetWindow(HWND window, UINT relation) {
  Window* w = Find(window);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  const std::vector<HWND>& list = w->parent ? Find(w->parent)->children : gTopLevels;
  auto it = std::find(list.begin(), list.end(), window);
  switch (relation) {
    case GW_HWNDFIRST:
      return list.front();
    case GW_HWNDLAST:
      return list.back();
    case GW_HWNDNEXT:
      // Next means lower in the z-order, since lists run top first.
      return it + 1 < list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
      return it > list.begin() ? *(it - 1) : nullptr;
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  if (!window) return gTopLevels.empty() ? nullptr : gTopLevels.front();
  return GetWindow(window, GW_CHILD);
}

HWND GetDesktopWindow() {
  // A fixed value below the first issued handle and never in the table, so IsWindow is false for
  // it.
  return reinterpret_cast<HWND>(0x10000);
}

BOOL IsChild(HWND parent, HWND window) {
  // Walks up the parent chain only; the window itself and its owners do not count.
  for (Window* w = Find(window); w && w->parent; w = Find(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM param) {
  // Copies the list so the callback may create or destroy windows; only top-levels are visited.
  for (HWND h : std::vector<HWND>(gTopLevels))
    if (Window* w = Find(h); w && w->thread == threadId && !proc(h, param)) return FALSE;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
  for (HWND h : std::vector<HWND>(gTopLevels))
    if (Find(h) && !proc(h, param)) return FALSE;
  return TRUE;
}

namespace {
// Depth first: each child is visited, then its descendants, before the next sibling; a FALSE from
// the callback stops the whole walk.
bool EnumChildren(HWND parent, WNDENUMPROC proc, LPARAM param) {
  Window* w = Find(parent);
  if (!w) return true;
  for (HWND h : std::vector<HWND>(w->children)) {
    if (!Find(h)) continue;
    if (!proc(h, param) || !EnumChildren(h, proc, param)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  return EnumChildren(parent, proc, param);
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
  DWORD thread = 0;
  if (!OwnerThread(window, &thread)) return 0;
  // The process id is the host process's id.
  if (processId) *processId = static_cast<DWORD>(getpid());
  return thread;
}

HWND FindWindowA(LPCSTR className, LPCSTR title) {
  WindowClass* c = className ? FindClass(className) : nullptr;
  if (className && !c) return nullptr;
  // Returns the first match in z-order, top first; a null class or title matches any, and titles
  // compare without regard to case.
  for (HWND h : gTopLevels) {
    Window* w = Find(h);
    if (!w || (c && w->windowClass != c)) continue;
    if (title && strcasecmp(w->text.c_str(), title) != 0) continue;
    return h;
  }
  return nullptr;
}

namespace {
bool Contains(const RECT& r, POINT p) {
  // Right and bottom edges are exclusive.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
// Descends into the first visible child, topmost first, that contains the point. WM_NCHITTEST is
// sent only to children of the calling thread; children of other threads are treated as opaque.
HWND DeepestAt(HWND window, POINT screen) {
  Window* w = Find(window);
  for (HWND child : w->children) {
    Window* c = Find(child);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    RECT r;
    GetWindowRect(child, &r);
    if (!Contains(r, screen)) continue;
    // Group boxes and static texts let the point through to what lies below them.
    if (c->thread == GetCurrentThreadId() &&
        Send(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT)
      continue;
    return DeepestAt(child, screen);
  }
  return window;
}
}  // namespace

HWND WindowFromPoint(POINT screen) {
  for (HWND h : gTopLevels) {
    Window* w = Find(h);
    // Top-levels are tried topmost first; hidden and minimized ones are skipped.
    if (w && (w->style & WS_VISIBLE) && !w->minimized && Contains(w->rect, screen))
      return DeepestAt(h, screen);
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  Window* w = Find(parent);
  if (!w) return nullptr;
  const SIZE s = ClientSize(*w);
  // Points outside the parent's client area give null.
  if (client.x < 0 || client.y < 0 || client.x >= s.cx || client.y >= s.cy) return nullptr;
  POINT screen = client;
  ClientToScreen(parent, &screen);
  // Children are tried in z-order without checking visibility, and the parent is returned when
  // none contains the point.
  for (HWND child : w->children) {
    RECT r;
    GetWindowRect(child, &r);
    if (Contains(r, screen)) return child;
  }
  return parent;
}

int GetWindowTextA(HWND window, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated first so an unhandled WM_GETTEXT leaves an empty string.
  buffer[0] = 0;
  return static_cast<int>(Send(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) {
  return static_cast<int>(Send(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  // Whatever WM_SETTEXT returns passes straight through as the BOOL.
  return static_cast<BOOL>(Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}
