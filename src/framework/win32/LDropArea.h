// Drop areas: objects in one global list that decide whether they accept a drag, hilite while
// it is over them and receive the drop. LDragAndDrop is the form whose area is a pane.
#pragma once

#include "framework/core/TArray.h"
#include "platform/ole/OleDragDrop.h"
#include "utilities/QDGeometry.h"

class LView;

// Dropping where no area accepts.
inline constexpr SInt32 kNoDropAreaErr = -1857;

class LDropArea {
 public:
  // Both flags false; the area joins the end of the global list.
  explicit LDropArea(void* windowReference);
  // Leaves the list; forgotten as the current area.
  virtual ~LDropArea();
  LDropArea(const LDropArea&) = delete;
  LDropArea& operator=(const LDropArea&) = delete;

  // Virtual operations, in slot order. The point is in screen coordinates.
  virtual bool PointInArea(QDPoint screenPoint) = 0;
  virtual void FocusArea() {}
  // The base shows no hilite.
  virtual void HiliteArea(IDataObject*) { fHilited = false; }
  virtual void UnhiliteArea(IDataObject*) {}
  virtual bool AcceptsDrag(IDataObject* data);
  virtual bool AcceptsItem(IDataObject*, SInt32) { return false; }
  virtual void EnterArea(IDataObject* data, bool mayHilite);
  virtual void LeaveArea(IDataObject* data);
  virtual void InsideArea(IDataObject*) {}
  virtual void ReceiveDrop(IDataObject* data);
  virtual void ReceiveItem(IDataObject*, SInt32, FourCharCode, QDPoint) {}
  // Never called in this system.
  virtual void SendFlavour(IDataObject*, SInt32, FourCharCode) {}
  virtual void AdjustItem(IDataObject*, SInt32, FourCharCode) {}
  virtual void TrackItem(IDataObject*, SInt32, FourCharCode, QDPoint, UInt32, SInt32) {}

  void* GetWindowReference() const { return fWindowReference; }
  bool IsAccepting() const { return fAccepting != 0; }
  void SetAccepting(bool accepting) { fAccepting = accepting; }
  bool IsHilited() const { return fHilited != 0; }

 protected:
  void* fWindowReference;
  UInt8 fAccepting = 0;
  UInt8 fHilited = 0;
};

// An area on screen: a pane (not owned).
class LDragAndDrop : public LDropArea {
 public:
  // Asks the pane for drops, which makes its window's drop target.
  LDragAndDrop(void* windowReference, LView* pane);

  // Inside the pane's frame, enabled and shown.
  bool PointInArea(QDPoint screenPoint) override;
  void FocusArea() override;
  // The derived classes draw the hilite.
  void HiliteArea(IDataObject*) override {}
  LView* GetPane() const { return fPane; }

 protected:
  LView* fPane;
};

struct SDropAreaItem {
  LDropArea* area;
  void* windowReference;
};

// Every drop area in order of construction; made with the first, never deleted.
extern TArray<SDropAreaItem>* gDropAreaList;
// The area the drag is over now, or null.
extern LDropArea* gCurrentDropArea;
