#include "framework/win32/LDragTask.h"

#include <new>

#include "framework/core/LException.h"
#include "platform/win32/WinMessages.h"

LDragTask::LDragTask(SInt32 ownerValue) : fOwnerValue(ownerValue) {
  fDragRegion = NewRgn();
  fDataObject = new (std::nothrow) TTavroDataObject;
  if (!fDragRegion || !fDataObject) {
    if (fDragRegion) DisposeRgn(fDragRegion);
    delete fDataObject;
    RaiseError('nilP');
  }
}

LDragTask::~LDragTask() {
  DisposeRgn(fDragRegion);
  delete fDataObject;
}

HRESULT LDragTask::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  if (escapePressed) return DRAGDROP_S_CANCEL;
  if (keyState & (MK_LBUTTON | MK_RBUTTON)) return S_OK;
  return DRAGDROP_S_DROP;
}

HRESULT LDragTask::GiveFeedback(DWORD) {
  return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT LDragTask::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  if (!(iid == IID_IUnknown || iid == IID_IDropSource)) return E_NOINTERFACE;
  *object = static_cast<IDropSource*>(this);
  AddRef();
  return S_OK;
}
