// The drop source of a drag the program starts: it owns the drag's data object and answers the
// drag loop's questions. A drag starts with TTavroDataObject::StartDrag on GetDataObject(),
// the task as the source.
#pragma once

#include "framework/win32/TTavroDataObject.h"
#include "platform/ole/OleDragDrop.h"
#include "platform/quicktime/QTRegions.h"

class LDragTask : public IDropSource {
 public:
  // 'nilP' when the drag region or the data object cannot be made.
  explicit LDragTask(SInt32 ownerValue);
  virtual ~LDragTask();
  LDragTask(const LDragTask&) = delete;
  LDragTask& operator=(const LDragTask&) = delete;

  // Escape cancels; a held left or right button goes on; otherwise the drop happens.
  HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
  HRESULT GiveFeedback(DWORD effect) override;
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return ULONG(++fRefCount); }
  ULONG Release() override { return ULONG(--fRefCount); }

  // Empty here and in every class of this system.
  virtual void AddFlavours() {}
  virtual void MakeDragRegion(RgnHandle) {}
  virtual void AddRectDragItem(SInt32, const Rect&) {}
  virtual void AddRegionDragItem(SInt32, RgnHandle) {}

  TTavroDataObject* GetDataObject() const { return fDataObject; }
  RgnHandle GetDragRegion() const { return fDragRegion; }
  SInt32 GetOwnerValue() const { return fOwnerValue; }

 protected:
  RgnHandle fDragRegion = nullptr;
  SInt32 fOwnerValue;
  TTavroDataObject* fDataObject = nullptr;
  SInt32 fRefCount = 0;
};
