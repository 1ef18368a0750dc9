// A view that holds a list of panels, each a pane hierarchy built on demand from a 'PPob'
// layout, and shows one of them at a time. It switches panels when a broadcaster it listens to
// sends its switch message, whose parameter is the panel's index.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/core/TArray.h"
#include "framework/win32/LView.h"

struct SPanelAndID {
  LPane* pane = nullptr;  // null while not built
  UInt16 layoutId = 0;
};

// "At the end" for AddPanel.
inline constexpr UInt16 kPanelAtEnd = 65535;

class LMultiPanelView : public LView, public LListener {
 public:
  // Pane and view records, then the panel record.
  explicit LMultiPanelView(LStream* stream);
  // Built in code: no panels yet.
  LMultiPanelView(const SPaneRecord& pane, const SViewRecord& view, UInt32 switchMessage);
  ~LMultiPanelView() override;

  SInt32 GetPanelCount() const { return fPanels.GetCount(); }
  LPane* GetPanelAt(UInt16 index) const;
  LPane* GetCurrentPanel() const { return GetPanelAt(fCurrentIndex); }
  UInt16 GetCurrentIndex() const { return fCurrentIndex; }
  UInt32 GetSwitchMessage() const { return fSwitchMessage; }
  LPane* FindPanelWithLayoutId(UInt16 layoutId) const;

  void OnDraw() override {}
  void OnCreationComplete() override;
  void OnMessage(const TMessage& message) override;

  virtual UInt16 AddPanel(UInt16 layoutId, LPane* pane, UInt16 position);
  virtual LPane* RemovePanel(UInt16 index);
  virtual void SwitchToPanel(UInt16 index, bool deleteOld);
  virtual LPane* GetPanel(UInt16 index);
  virtual SInt32 CreateAllPanels();
  virtual void SetPanel(UInt16 layoutId, LPane* pane, UInt16 index, bool deleteOld);
  virtual void ShowPanel(UInt16 index);

 protected:
  UInt32 fSwitchMessage = 0;
  TArray<SPanelAndID> fPanels;
  UInt16 fCurrentIndex = 0;
};
