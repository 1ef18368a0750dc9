/*
 * These are the drag-and-drop entry points built on Qt. RegisterDragDrop maps a window handle to
 * its drop target and installs a filter on the window's widget. The filter turns Qt drag events
 * into DragEnter, DragOver, Drop and DragLeave calls, and wraps data from another program in
 * MimeDataObject. DoDragDrop asks the source first: it cancels, drops at the pointer at once, or
 * runs a Qt drag built from the data object's file list and private formats. While that drag runs,
 * two globals let the filter recognise the program's own drag and pass targets the original data
 * object.
 */
#include "platform/ole/OleDragDrop.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinDropFiles.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMemory.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

// Identifiers are equal when every byte of the two structures matches.
bool GUID::operator==(const GUID& o) const {
  return std::memcmp(this, &o, sizeof(GUID)) == 0;
}

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

// The private clipboard formats Windows reserves.
constexpr CLIPFORMAT kPrivateFirst = 0x0200, kPrivateLast = 0x02FF;

// The data of the drag the program runs now, and the toolkit's form of it.
IDataObject* gProgramDrag = nullptr;
// These are set only while RunToolkitDrag's exec runs, so a drag that enters with this exact mime
// pointer is the program's own.
const QMimeData* gProgramMime = nullptr;

// Copies the bytes into a movable block of the same size. An empty array skips the copy but still
// returns the block, and null means the allocation failed.
HGLOBAL BlockOf(const QByteArray& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size_t(bytes.size()));
  if (block && !bytes.isEmpty()) {
    std::memcpy(GlobalLock(block), bytes.constData(), size_t(bytes.size()));
    GlobalUnlock(block);
  }
  return block;
}

// What another program's drag brought, as a data object.
class MimeDataObject final : public IDataObject {
 public:
  // Only local-file URLs become paths. Each private format from 0x0200 to 0x02FF is probed by its
  // mime type, and the bytes are copied so the object outlives the toolkit's data.
  explicit MimeDataObject(const QMimeData& mime) {
    if (mime.hasUrls())
      for (const QUrl& url : mime.urls())
        if (url.isLocalFile()) fFiles.push_back(url.toLocalFile().toStdString());
    for (CLIPFORMAT f = kPrivateFirst; f <= kPrivateLast; ++f) {
      const QString type = PlatformPrivateDragMimeType(f);
      if (mime.hasFormat(type)) fPrivate[f] = mime.data(type);
    }
  }
  virtual ~MimeDataObject() = default;

  // The output is cleared first, so a refused interface leaves null; a granted one adds a
  // reference.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_INVALIDARG;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IDataObject)) return E_NOINTERFACE;
    *object = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  // The count starts at 1 for the creator, and the last Release deletes the object.
  ULONG AddRef() override { return ++fReferences; }
  ULONG Release() override {
    // The remaining count is read into a local before delete, because the member is gone
    // afterwards.
    const ULONG left = --fReferences;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!medium) return E_INVALIDARG;
    // Validating first means fPrivate[] below only reads a format that exists, so operator[] never
    // inserts an empty entry.
    if (HRESULT hr = QueryGetData(format); hr != S_OK) return hr;
    // The caller owns the new block: pUnkForRelease is null, so ReleaseStgMedium frees it.
    HGLOBAL block = format->cfFormat == CF_HDROP ? PlatformMakeDropFiles(fFiles, POINT{0, 0})
                                                  : BlockOf(fPrivate[format->cfFormat]);
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(FORMATETC* format) override {
    // Only the content aspect on a global-memory medium is offered. The file format is offered
    // only when the drag brought at least one local file.
    if (!format || format->dwAspect != DVASPECT_CONTENT || !(format->tymed & TYMED_HGLOBAL))
      return DV_E_FORMATETC;
    if (format->cfFormat == CF_HDROP) return fFiles.empty() ? DV_E_FORMATETC : S_OK;
    return fPrivate.count(format->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  // The format is returned unchanged except that the target device is cleared.
  HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override {
    if (!in || !out) return E_INVALIDARG;
    *out = *in;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  // No format enumerator is offered; the output is set to null.
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
    if (formats) *formats = nullptr;
    return E_NOTIMPL;
  }
  HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA** advises) override {
    if (advises) *advises = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  ULONG fReferences = 1;
  std::vector<std::string> fFiles;
  std::map<CLIPFORMAT, QByteArray> fPrivate;
};

// Bit 0x8000 of the asynchronous state means the key is down now, whatever the toolkit has seen.
DWORD KeyStateNow() {
  DWORD keys = 0;
  if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) keys |= MK_LBUTTON;
  if (GetAsyncKeyState(VK_RBUTTON) & 0x8000) keys |= MK_RBUTTON;
  if (GetAsyncKeyState(VK_MBUTTON) & 0x8000) keys |= MK_MBUTTON;
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) keys |= MK_SHIFT;
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) keys |= MK_CONTROL;
  return keys;
}

DWORD KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  DWORD keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

DWORD EffectsOf(Qt::DropActions actions) {
  DWORD effects = DROPEFFECT_NONE;
  if (actions & Qt::CopyAction) effects |= DROPEFFECT_COPY;
  if (actions & Qt::MoveAction) effects |= DROPEFFECT_MOVE;
  if (actions & Qt::LinkAction) effects |= DROPEFFECT_LINK;
  return effects;
}

Qt::DropActions ActionsOf(DWORD effects) {
  Qt::DropActions actions;
  if (effects & DROPEFFECT_COPY) actions |= Qt::CopyAction;
  if (effects & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
  if (effects & DROPEFFECT_LINK) actions |= Qt::LinkAction;
  return actions;
}

// When several effects are set, copy wins over move and move wins over link. For example,
// COPY|MOVE gives CopyAction; no effect gives IgnoreAction.
Qt::DropAction ActionOf(DWORD effect) {
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

// Passes the toolkit's drag events over a window's widget to its drop target.
class DropFilter : public QObject {
 public:
  // The widget is the QObject parent, so Qt deletes the filter with the widget, and the QPointer
  // in Registration then reads null.
  DropFilter(QWidget* widget, HWND window) : QObject(widget), fWidget(widget), fWindow(window) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
  }
  ~DropFilter() override { Forget(); }

  // Drag events on its own widget are consumed, so the widget's own handlers never see them; every
  // other event passes through.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object != fWidget) return false;
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        Pass(static_cast<QDropEvent*>(event));
        return true;
      case QEvent::DragLeave:
        // The target hears that the drag left, and the held data object is released.
        if (IDropTarget* target = PlatformDropTargetOf(fWindow)) target->DragLeave();
        Forget();
        return true;
      default:
        return false;
    }
  }

 private:
  // Releases the one reference the filter holds on the current drag's data.
  void Forget() {
    if (fData) fData->Release();
    fData = nullptr;
  }

  void Pass(QDropEvent* event) {
    IDropTarget* target = PlatformDropTargetOf(fWindow);
    // With no registered target, the event is ignored so Qt shows that no drop is possible.
    if (!target) {
      event->ignore();
      return;
    }
    // Positions are converted to screen coordinates, which is what the target calls take.
    const QPoint global = fWidget->mapToGlobal(event->position().toPoint());
    const POINTL point{global.x(), global.y()};
    const DWORD keys = KeysOf(event->buttons(), event->modifiers());
    DWORD effect = EffectsOf(event->possibleActions());
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter) {
      Forget();
      // For the program's own drag, the target gets the original data object with an extra
      // reference. Otherwise a wrapper is made, and the filter owns its first reference.
      if (gProgramDrag && event->mimeData() == gProgramMime) {
        fData = gProgramDrag;
        fData->AddRef();
      } else {
        fData = new MimeDataObject(*event->mimeData());
      }
      target->DragEnter(fData, keys, point, &effect);
      // Entering is always taken, so that the moves that follow come; each says whether a
      // drop may happen there.
      event->setDropAction(ActionOf(effect));
      event->accept();
      return;
    }
    if (type == QEvent::DragMove) {
      target->DragOver(keys, point, &effect);
    } else if (fData) {
      target->Drop(fData, keys, point, &effect);
      Forget();
    }
    event->setDropAction(ActionOf(effect));
    // When the target reports no effect, the event is ignored so Qt reports that nothing was
    // dropped.
    if (effect == DROPEFFECT_NONE)
      event->ignore();
    else
      event->accept();
  }

  QWidget* fWidget;
  HWND fWindow;
  IDataObject* fData = nullptr;
};

// The target holds a reference taken at registration; the filter pointer reads null once Qt has
// deleted the filter.
struct Registration {
  IDropTarget* target = nullptr;
  QPointer<DropFilter> filter;
};

// The map is built on first use and shared by every registration call and every look-up.
std::map<HWND, Registration>& Registrations() {
  static std::map<HWND, Registration> registrations;
  return registrations;
}

// The registered window at the screen point: the window there or its nearest registered
// ancestor.
HWND RegisteredWindowAt(POINT point) {
  // Walks up from the window under the point until a registered window is found; returns null if
  // there is none.
  for (HWND w = WindowFromPoint(point); w; w = GetParent(w))
    if (Registrations().count(w)) return w;
  return nullptr;
}

// Drops at once at the cursor. If DragEnter narrows the allowed effects to none of them, the
// target gets DragLeave and the drop is cancelled. For example, with COPY|MOVE allowed and MOVE
// chosen at Drop, the result is DRAGDROP_S_DROP with MOVE.
HRESULT DropAtPointer(IDataObject* data, DWORD allowed, DWORD keys, DWORD* effect) {
  POINT p{0, 0};
  GetCursorPos(&p);
  HWND window = RegisteredWindowAt(p);
  // The window came from the map, so operator[] here never inserts.
  IDropTarget* target = window ? Registrations()[window].target : nullptr;
  if (!target) return DRAGDROP_S_CANCEL;
  const POINTL point{p.x, p.y};
  DWORD chosen = allowed;
  target->DragEnter(data, keys, point, &chosen);
  if (!(chosen & allowed)) {
    target->DragLeave();
    return DRAGDROP_S_CANCEL;
  }
  // The allowed effects are offered again at Drop, because DragEnter may have narrowed chosen.
  chosen = allowed;
  target->Drop(data, keys, point, &chosen);
  *effect = chosen & allowed;
  return *effect ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}

HRESULT RunToolkitDrag(IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect) {
  // The drag starts from the widget under the cursor, or else the active window. With neither, it
  // is cancelled with the effect left at none.
  QWidget* from = QApplication::widgetAt(QCursor::pos());
  if (!from) from = QApplication::activeWindow();
  if (!from) return DRAGDROP_S_CANCEL;
  auto* mime = new QMimeData;
  // An lindex of −1 asks for all of the content.
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  // The dropped files become file URLs, and the medium is released once it has been read.
  if (data->QueryGetData(&format) == S_OK && data->GetData(&format, &medium) == S_OK) {
    QList<QUrl> urls;
    for (const std::string& path : PlatformDropFilePaths(medium.hGlobal))
      urls << QUrl::fromLocalFile(QString::fromStdString(path));
    mime->setUrls(urls);
    ReleaseStgMedium(&medium);
  }
  // Each private format the object offers is copied under its mime type name.
  for (CLIPFORMAT f = kPrivateFirst; f <= kPrivateLast; ++f) {
    format.cfFormat = f;
    if (data->QueryGetData(&format) != S_OK || data->GetData(&format, &medium) != S_OK) continue;
    const auto* bytes = static_cast<const char*>(GlobalLock(medium.hGlobal));
    mime->setData(PlatformPrivateDragMimeType(f),
                  QByteArray(bytes, qsizetype(GlobalSize(medium.hGlobal))));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
  }
  // Qt takes ownership of the mime data through setMimeData.
  QDrag drag(from);
  drag.setMimeData(mime);
  gProgramDrag = data;
  gProgramMime = mime;
  // Escape, or whatever else the source decides, cancels the drag.
  QTimer poll;
  // Every 50 ms the source is asked again with the current Escape and key state, and the Qt drag
  // is cancelled when the source says so.
  QObject::connect(&poll, &QTimer::timeout, [source] {
    const BOOL escape = (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
    if (source->QueryContinueDrag(escape, KeyStateNow()) == DRAGDROP_S_CANCEL) QDrag::cancel();
  });
  poll.start(50);
  // exec blocks in a nested event loop until the drag is dropped or cancelled; the default action
  // follows the same priority as ActionOf.
  const Qt::DropAction action = drag.exec(ActionsOf(allowed), ActionOf(allowed));
  poll.stop();
  // Cleared after exec, so a later drag from another program is not taken for this one.
  gProgramDrag = nullptr;
  gProgramMime = nullptr;
  *effect = EffectsOf(action) & allowed;
  return action == Qt::IgnoreAction ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}

}  // namespace

// Each name is built once per format and cached. Map nodes do not move, so the returned pointer
// stays valid. The name is a fixed prefix followed by the decimal number, for example 512 for
// 0x0200.
const char* PlatformPrivateDragMimeType(CLIPFORMAT format) {
  static std::map<CLIPFORMAT, std::string> names;
  std::string& name = names[format];
  if (name.empty()) name = "application/x-orvane-drag-format-" + std::to_string(format);
  return name.c_str();
}

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
  // The checks run in this order: an invalid window, then a null target, then a window that is
  // already registered.
  if (!window || !IsWindow(window)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  if (Registrations().count(window)) return DRAGDROP_E_ALREADYREGISTERED;
  Registration& r = Registrations()[window];
  r.target = target;
  target->AddRef();
  // A filter is installed only when the window has a widget; the target takes a reference either
  // way.
  if (QWidget* widget = PlatformWidget(window)) r.filter = new DropFilter(widget, window);
  return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
  auto found = Registrations().find(window);
  if (found == Registrations().end()) return DRAGDROP_E_NOTREGISTERED;
  IDropTarget* target = found->second.target;
  // The QPointer yields null if Qt already deleted the filter along with its widget, and deleting
  // null does nothing.
  delete found->second.filter.data();
  Registrations().erase(found);
  // The entry is erased before the target's reference is released.
  target->Release();
  return S_OK;
}

// Returns null for a window that is not registered.
IDropTarget* PlatformDropTargetOf(HWND window) {
  auto found = Registrations().find(window);
  return found == Registrations().end() ? nullptr : found->second.target;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect) {
  if (!data || !source || !effect) return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  const BOOL escape = (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
  const DWORD keys = KeyStateNow();
  const HRESULT next = source->QueryContinueDrag(escape, keys);
  if (next == DRAGDROP_S_CANCEL) return DRAGDROP_S_CANCEL;
  // The source is asked once: cancel ends the call, drop drops at once at the pointer, and any
  // other answer runs the toolkit drag.
  if (next == DRAGDROP_S_DROP) return DropAtPointer(data, allowed, keys, effect);
  return RunToolkitDrag(data, source, allowed, effect);
}

void ReleaseStgMedium(STGMEDIUM* medium) {
  if (!medium) return;
  // A medium with a release owner is handed back to that owner; otherwise a global block is freed
  // here.
  if (medium->pUnkForRelease)
    medium->pUnkForRelease->Release();
  else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
    GlobalFree(medium->hGlobal);
  // The fields are reset, so a second call on the same medium does nothing.
  medium->tymed = TYMED_NULL;
  medium->hGlobal = nullptr;
  medium->pUnkForRelease = nullptr;
}
