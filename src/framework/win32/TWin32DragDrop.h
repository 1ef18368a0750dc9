// The drop target of a framework window: it takes the program's drag format or files dropped
// from other programs, and hands the drag to the drop area under the mouse (the one made last
// among those that accept it).
#pragma once

#include "platform/ole/OleDragDrop.h"
#include "platform/quicktime/MacTypes.h"

class LWindow;

class TWin32DragDrop : public IDropTarget {
 public:
  // Registers itself as the drop target of the window's handle.
  explicit TWin32DragDrop(LWindow* window);
  // Stops taking files and revokes the registration.
  virtual ~TWin32DragDrop();
  TWin32DragDrop(const TWin32DragDrop&) = delete;
  TWin32DragDrop& operator=(const TWin32DragDrop&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  // Only count: the window deletes its target.
  ULONG AddRef() override { return ULONG(++fRefCount); }
  ULONG Release() override { return ULONG(--fRefCount); }
  HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override;
  // A drop that fails (an error raised by the area, or no accepting area) leaves the effect
  // none.
  HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

  // The error of the last drop: 0, kNoDropAreaErr, or what the area raised.
  SInt32 GetLastDropResult() const { return fLastDropResult; }

 private:
  HWND WindowHandle() const;

  SInt32 fRefCount = 1;
  IDataObject* fDataObject = nullptr;
  LWindow* fWindow;
  SInt32 fLastDropResult = 0;
};
