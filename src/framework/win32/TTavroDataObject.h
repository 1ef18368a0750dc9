// The data of a drag inside the program: one block of bytes tagged with a 32-bit kind, offered
// in the private clipboard format 525 only. The drop targets of the program read it directly
// from the object (GetDragData).
#pragma once

#include "platform/ole/OleDragDrop.h"
#include "platform/quicktime/MacTypes.h"

inline constexpr CLIPFORMAT kTavroDragFormat = 525;
// Reading dragged data of another kind.
inline constexpr SInt32 kWrongDragKindErr = -1852;

class TTavroDataObject : public IDataObject {
 public:
  TTavroDataObject() = default;
  virtual ~TTavroDataObject();
  TTavroDataObject(const TTavroDataObject&) = delete;
  TTavroDataObject& operator=(const TTavroDataObject&) = delete;

  // Replaces the data by a fixed block of the bytes; false when no block can be had.
  bool SetDragData(UInt32 kind, const void* bytes, SInt32 length);
  // -1852 for another kind; else copies min(block size, length) bytes, sets length to the
  // number copied and answers 0.
  SInt32 GetDragData(UInt32 kind, void* buffer, SInt32& length) const;
  // Stores the data and runs the drag with the copy effect; true when it ended with a success
  // code. The current drop area is forgotten before and after.
  bool StartDrag(IDropSource* source, UInt32 kind, const void* bytes, SInt32 length);
  UInt32 GetKind() const { return fKind; }

  // IDataObject; AddRef and Release only count (the owner deletes the object).
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return ULONG(++fRefCount); }
  ULONG Release() override { return ULONG(--fRefCount); }
  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT QueryGetData(FORMATETC* format) override;
  HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
  HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
  HRESULT DUnadvise(DWORD connection) override;
  HRESULT EnumDAdvise(IEnumSTATDATA** advises) override;

  SInt32 GetReferenceCount() const { return fRefCount; }

 private:
  HGLOBAL fData = nullptr;
  SInt32 fRefCount = 0;
  UInt32 fKind = 0;
};

// Exactly the drag format: 525, content, index -1, no target device, a global block.
bool IsTavroDragFormat(const FORMATETC* format);
FORMATETC TavroDragFormat();
