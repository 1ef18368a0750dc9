// Control panes: a control that hands its drawing, tracking, states and part data to a
// replaceable implementation, made by class id from the layout stream. A control sub-pane is
// the control pane inside a control view, which it fills.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"

class LControlPane;

class LControlImp {
 public:
  LControlImp() = default;
  virtual ~LControlImp() = default;
  LControlImp(const LControlImp&) = delete;
  LControlImp& operator=(const LControlImp&) = delete;

  // In slot order.
  virtual void Init(LControlPane* pane, SInt16 kind, const LString& title, SInt16 textTraitsId,
                    bool flag);
  // Reads the implementation's own fields.
  virtual void InitFromStream(LControlPane* pane, LStream* stream);
  virtual void FinishCreate() {}
  virtual void OnResized(SInt32, SInt32) {}
  virtual void OnMoved(SInt32, SInt32) {}
  virtual void GetText(LString&) {}
  virtual void SetText(const LString&) {}
  // May change the value the pane answers; true when it did.
  virtual bool AdjustValue(SInt32*) { return false; }
  virtual void WillSetValue(SInt32) {}
  virtual void DidSetValue() {}
  virtual void SetMinimum(SInt32) {}
  virtual void SetMaximum(SInt32) {}
  virtual void GetValueAndRange(SInt32& value, SInt32& minimum, SInt32& maximum);
  virtual SInt32 ReservedQuery() { return 0; }
  virtual void ReservedNotice() {}
  virtual SInt32 ReservedPair(SInt32& first, SInt32& second);
  virtual void PrepareDrawing() {}
  virtual SInt16 FindPartAt(QDPoint) { return 1; }
  virtual bool IsPointInPart(QDPoint, SInt16) { return true; }
  virtual bool TrackMouseInPart(SInt16, QDPoint, UInt16) { return false; }
  virtual void HighlightPart(SInt16, bool, bool) {}
  virtual void UnhighlightPart(SInt16 part, bool) { HighlightPart(part, false, true); }
  virtual void Draw() {}
  virtual void OnShown() {}
  virtual void OnHidden() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void ReservedHook(SInt32) {}
  virtual void SetPartData(SInt16, FourCharCode, SInt32, const void*) {}
  // Throws LException kControlNoPartDataErr.
  virtual void GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                           SInt32* written);
  virtual void SetTextTraitsId(SInt16) {}
  virtual SInt16 GetTextTraitsId() { return 0; }
  virtual void OnPaneHookA(SInt32) {}
  virtual void OnPaneHookB(SInt32) {}
  // Makes the colours of GetForeAndBackColours current; false when there are none.
  virtual bool ApplyForeAndBackColours();
  virtual bool GetForeAndBackColours(QDColour&, QDColour&) { return false; }
  virtual bool ReservedTest() { return false; }
  virtual void ReservedTriple(SInt32, SInt32, SInt32) {}
  virtual void ReservedStep() {}
  virtual SInt32 ReservedCount() { return 0; }
  virtual void ReservedStepB() {}
  virtual void ReservedStepC() {}
  virtual bool ReservedTestB() { return false; }

  LControlPane* GetControlPane() const { return fPane; }

 protected:
  LControlPane* fPane = nullptr;  // not owned
};

class LControlPane : public LControl {
 public:
  // The control record, then the implementation of the class id reads its own fields.
  LControlPane(LStream* stream, FourCharCode implementationId);
  // No implementation; the creator installs one.
  LControlPane(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, SInt32 minimum,
               SInt32 maximum, LView* superView = nullptr);
  ~LControlPane() override;

  // Takes ownership.
  void SetImplementation(LControlImp* implementation);
  LControlImp* GetImplementation() const { return fImplementation; }
  // Stores the value as it is: not clamped, not broadcast.
  void StoreValue(SInt32 value) { fValue = value; }
  // Makes the registered implementation of the id read its fields from the stream, with the
  // default attachable, commander parent and view kept as they were; LException 'nilP' when no
  // class is registered under the id.
  void MakeImplementation(FourCharCode implementationId, LStream* stream);

  SInt32 GetNumericValue() override;
  // Clamps; only a changed value goes through WillSetValue, the control and DidSetValue.
  void SetNumericValue(SInt32 value) override;
  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  void SetMinimum(SInt32 minimum) override;
  void SetMaximum(SInt32 maximum) override;
  void SetPartData(SInt16 part, FourCharCode tag, SInt32 size, const void* data) override;
  void GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                   SInt32* written) override;
  SInt16 FindPartAt(QDPoint localPoint) override;
  bool IsPointInPart(QDPoint localPoint, SInt16 part) override;
  bool TrackMouseInPart(SInt16 part, QDPoint localPoint, UInt16 modifiers) override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void UnhighlightPart(SInt16 part, bool inside) override;
  bool PrepareDrawing(LPane* pane) override;
  void ResizeBy(SInt32 dw, SInt32 dh, bool redraw) override;
  void OffsetBy(SInt32 dh, SInt32 dv, bool redraw) override;
  void OnDraw() override;
  void OnCreationComplete() override;
  void OnShown() override;
  void OnHidden() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  virtual void SetTextTraitsId(SInt16 id);
  virtual SInt16 GetTextTraitsId();
  virtual void PaneHookA(SInt32 value);
  virtual void PaneHookB(SInt32 value);
  virtual void ReservedPair(SInt32, SInt32) {}

 protected:
  LControlImp* fImplementation = nullptr;  // owned
};

class LControlSubPane : public LControlPane {
 public:
  using LControlPane::LControlPane;

  // The control view is redrawn instead.
  void InvalidateFrame() override;
  // With a region the sub-pane draws itself for it; without one the control view draws.
  void DrawClipped(RgnHandle updateRegion, SInt32 drawSubpanes, bool draw) override;
  // Tells the enclosing control view.
  void OnPartClicked(SInt16 part) override;
};
