/*
 * The window's OLE drop target. DragEnter keeps a reference to a drag that offers the program's
 * format or dropped files. DragOver hit-tests the global drop area list at the pointer, keeps the
 * shared current drop area and sends it enter, inside and leave calls. Drop hands the data to that
 * area and records the result. The target is registered when built and revoked when destroyed.
 */
#include "framework/win32/TWin32DragDrop.h"

#include "framework/core/LException.h"
#include "framework/win32/LDropArea.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/TTavroDataObject.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinDropFiles.h"

namespace {

FORMATETC DroppedFilesFormat() {
  return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The formats a drag offers are looked at once; what they are does not change the answer.
void LookAtFormats(IDataObject* data) {
  IEnumFORMATETC* formats = nullptr;
  // Returns at once when no enumerator is given; TTavroDataObject's EnumFormatEtc gives none, so
  // the loop never runs for it.
  if (data->EnumFormatEtc(DATADIR_GET, &formats) != S_OK || !formats) return;
  FORMATETC format;
  ULONG fetched = 0;
  while (formats->Next(1, &format, &fetched) == S_OK && fetched == 1)
    if (format.cfFormat == kTavroDragFormat || format.cfFormat == CF_HDROP) break;
  formats->Release();
}

}  // namespace

TWin32DragDrop::TWin32DragDrop(LWindow* window) : fWindow(window) {
  if (HWND handle = WindowHandle()) RegisterDragDrop(handle, this);
}

TWin32DragDrop::~TWin32DragDrop() {
  if (HWND handle = WindowHandle()) {
    DragAcceptFiles(handle, FALSE);
    RevokeDragDrop(handle);
  }
  fWindow = nullptr;
  fDataObject = nullptr;
}

HWND TWin32DragDrop::WindowHandle() const {
  return fWindow ? fWindow->GetWindowHandle() : nullptr;
}

HRESULT TWin32DragDrop::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  if (!(iid == IID_IUnknown || iid == IID_IDropTarget)) return E_NOINTERFACE;
  *object = static_cast<IDropTarget*>(this);
  AddRef();
  return S_OK;
}

HRESULT TWin32DragDrop::DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                  DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  // Drops a reference left from a drag that never reached DragLeave or Drop.
  if (fDataObject) fDataObject->Release();
  fDataObject = nullptr;
  FORMATETC drag = TavroDragFormat(), files = DroppedFilesFormat();
  if (data) LookAtFormats(data);
  // The program's own format is tried first. Files are accepted only after DragAcceptFiles is
  // switched on, and it is switched off again when neither format is offered.
  if (data && data->QueryGetData(&drag) == S_OK) {
    fDataObject = data;
    fDataObject->AddRef();
    *effect = DROPEFFECT_COPY;
  } else {
    DragAcceptFiles(WindowHandle(), TRUE);
    if (data && data->QueryGetData(&files) == S_OK) {
      fDataObject = data;
      fDataObject->AddRef();
      *effect = DROPEFFECT_COPY;
    } else {
      DragAcceptFiles(WindowHandle(), FALSE);
      *effect = DROPEFFECT_NONE;
    }
  }
  // Hit-tests at once, so the first effect reported already reflects the area under the pointer.
  DragOver(keyState, point, effect);
  return S_OK;
}

HRESULT TWin32DragDrop::DragOver(DWORD, POINTL point, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  // Without kept data, or when the source does not allow copying, the answer is no effect.
  if (!fDataObject || !(*effect & DROPEFFECT_COPY)) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  // Coordinates are truncated to 16 bits.
  const QDPoint at(SInt16(point.x), SInt16(point.y));
  void* const windowReference = fWindow ? fWindow->GetSuperContext() : nullptr;
  LDropArea* found = nullptr;
  if (gDropAreaList)
    for (SInt32 i = gDropAreaList->GetCount(); i >= 1 && !found; --i) {
      const SDropAreaItem item = gDropAreaList->ItemAt(i);
      // Every area visited is focused before it is tested, including areas of other windows.
      item.area->FocusArea();
      if (item.windowReference == windowReference && item.area->PointInArea(at) &&
          item.area->AcceptsDrag(fDataObject))
        found = item.area;
    }
  if (found) {
    found->SetAccepting(true);
    // Enter and leave are sent only when the area changes; InsideArea is sent on every pass.
    if (found != gCurrentDropArea) {
      if (gCurrentDropArea) gCurrentDropArea->LeaveArea(fDataObject);
      gCurrentDropArea = found;
      found->EnterArea(fDataObject, true);
    }
    found->InsideArea(fDataObject);
  } else {
    if (gCurrentDropArea) gCurrentDropArea->LeaveArea(fDataObject);
    gCurrentDropArea = nullptr;
  }
  *effect = gCurrentDropArea ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}

HRESULT TWin32DragDrop::DragLeave() {
  if (fDataObject) {
    if (gCurrentDropArea) gCurrentDropArea->LeaveArea(fDataObject);
    gCurrentDropArea = nullptr;
    fDataObject->Release();
  }
  DragAcceptFiles(WindowHandle(), FALSE);
  fDataObject = nullptr;
  return S_OK;
}

HRESULT TWin32DragDrop::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  if (!data || !effect) return E_INVALIDARG;
  // Holds a reference on the data while the area receives it.
  data->AddRef();
  SInt32 result = 0;
  if (!gCurrentDropArea || !gCurrentDropArea->IsAccepting()) {
    result = kNoDropAreaErr;
  } else {
    // ReceiveDrop may draw, so the port is saved and restored around it and the drawing focus is
    // reset on both sides.
    GrafPtr port = gGDI.GetPort();
    ResetDrawingFocus(nullptr);
    try {
      gCurrentDropArea->ReceiveDrop(data);
    } catch (const LException& e) {
      // An exception whose code is 0 still counts as a failure.
      result = e.GetErrorCode() ? e.GetErrorCode() : SInt32('asrt');
    } catch (...) {
      // Any other failure is a failed drop too, never a success.
      result = 'asrt';
    }
    gGDI.SetPort(port);
    ResetDrawingFocus(nullptr);
  }
  fLastDropResult = result;
  *effect = result ? DROPEFFECT_NONE : DROPEFFECT_COPY;
  data->Release();
  // The drag is over: the reference taken when it entered goes too.
  if (fDataObject) fDataObject->Release();
  fDataObject = nullptr;
  DragAcceptFiles(WindowHandle(), FALSE);
  return S_OK;
}
