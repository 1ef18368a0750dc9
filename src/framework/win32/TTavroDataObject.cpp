/*
 * Holds one global memory block tagged with a kind and exposes it as an OLE data object offering
 * only format 525. The program's own drop areas read the block through GetDragData; other OLE
 * callers read it through GetData or GetDataHere. The object owns the block and frees it when the
 * data is replaced or the object is destroyed. Enumeration, advise and SetData are not supported.
 */
#include "framework/win32/TTavroDataObject.h"

#include <algorithm>
#include <cstring>

#include "framework/win32/LDropArea.h"
#include "platform/win32/WinMemory.h"

bool IsTavroDragFormat(const FORMATETC* f) {
  // Every field has to match; any difference, even in aspect or index, rejects the format.
  return f && f->cfFormat == kTavroDragFormat && f->dwAspect == DVASPECT_CONTENT &&
         f->lindex == -1 && f->ptd == nullptr && f->tymed == TYMED_HGLOBAL;
}

FORMATETC TavroDragFormat() {
  return FORMATETC{kTavroDragFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

TTavroDataObject::~TTavroDataObject() {
  if (fData) GlobalFree(fData);
}

bool TTavroDataObject::SetDragData(UInt32 kind, const void* bytes, SInt32 length) {
  // The kind is stored even when the block cannot be had.
  fKind = kind;
  if (fData) GlobalFree(fData);
  fData = nullptr;
  // A negative length leaves no block: GetDragData then copies 0 bytes and the OLE reads answer
  // E_UNEXPECTED.
  if (length < 0) return false;
  fData = GlobalAlloc(GMEM_FIXED, size_t(length));
  if (!fData) return false;
  if (length > 0 && bytes) {
    std::memcpy(GlobalLock(fData), bytes, size_t(length));
    GlobalUnlock(fData);
  }
  return true;
}

SInt32 TTavroDataObject::GetDragData(UInt32 kind, void* buffer, SInt32& length) const {
  if (kind != fKind) return kWrongDragKindErr;
  const SInt32 size = fData ? SInt32(GlobalSize(fData)) : 0;
  // A block of 100 bytes with a length of 40 copies 40; a negative length copies 0.
  const SInt32 n = std::max<SInt32>(0, std::min(size, length));
  if (n > 0 && buffer) {
    std::memcpy(buffer, GlobalLock(fData), size_t(n));
    GlobalUnlock(fData);
  }
  length = n;
  return 0;
}

bool TTavroDataObject::StartDrag(IDropSource* source, UInt32 kind, const void* bytes,
                                 SInt32 length) {
  SetDragData(kind, bytes, length);
  // Cleared so that the first DragOver of this drag never sends LeaveArea to an area left over
  // from a previous drag.
  gCurrentDropArea = nullptr;
  DWORD effect = DROPEFFECT_NONE;
  // DoDragDrop returns only when the drag has ended; the copy effect is the only one allowed.
  const HRESULT result = DoDragDrop(this, source, DROPEFFECT_COPY, &effect);
  gCurrentDropArea = nullptr;
  return SUCCEEDED(result);
}

HRESULT TTavroDataObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  // Only IUnknown and IDataObject are answered.
  if (!(iid == IID_IUnknown || iid == IID_IDataObject)) return E_NOINTERFACE;
  *object = static_cast<IDataObject*>(this);
  AddRef();
  return S_OK;
}

HRESULT TTavroDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!IsTavroDragFormat(format)) return DV_E_FORMATETC;
  if (!fData) return E_UNEXPECTED;
  if (!medium) return E_INVALIDARG;
  const SIZE_T size = GlobalSize(fData);
  // Each call gets a fresh copy; with pUnkForRelease null, the receiver frees it when it releases
  // the medium.
  HGLOBAL copy = GlobalAlloc(GMEM_DDESHARE, size);
  if (!copy) return STG_E_MEDIUMFULL;
  if (size) {
    std::memcpy(GlobalLock(copy), GlobalLock(fData), size);
    GlobalUnlock(fData);
    GlobalUnlock(copy);
  }
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = copy;
  medium->pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT TTavroDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
  if (!IsTavroDragFormat(format)) return DV_E_FORMATETC;
  if (!fData) return E_UNEXPECTED;
  if (!medium || !medium->hGlobal) return E_INVALIDARG;
  const SIZE_T size = GlobalSize(fData);
  // The caller's block must be at least as large as the data.
  if (GlobalSize(medium->hGlobal) < size) return STG_E_MEDIUMFULL;
  if (size) {
    std::memcpy(GlobalLock(medium->hGlobal), GlobalLock(fData), size);
    GlobalUnlock(fData);
    GlobalUnlock(medium->hGlobal);
  }
  return S_OK;
}

HRESULT TTavroDataObject::QueryGetData(FORMATETC* format) {
  if (!IsTavroDragFormat(format)) return DV_E_FORMATETC;
  return fData ? S_OK : E_UNEXPECTED;
}

HRESULT TTavroDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) {
  if (!in || !out) return E_INVALIDARG;
  *out = *in;
  // The canonical format is always reported as the one asked for.
  return DATA_S_SAMEFORMATETC;
}

HRESULT TTavroDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
  return E_NOTIMPL;
}

HRESULT TTavroDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC** formats) {
  // The output is nulled before the failure answer.
  if (formats) *formats = nullptr;
  return E_NOTIMPL;
}

HRESULT TTavroDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
  return E_NOTIMPL;
}

HRESULT TTavroDataObject::DUnadvise(DWORD) {
  return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TTavroDataObject::EnumDAdvise(IEnumSTATDATA** advises) {
  if (advises) *advises = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}
