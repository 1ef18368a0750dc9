// The tabs control's implementation: a view of tab buttons ('BUTV', panes 'tb1' ... 'tb99')
// above a framed panel, loaded from a 'tab#' list; it listens to the buttons and sets the
// control's value to the tab pressed.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/core/LString.h"
#include "framework/win32/LControlPane.h"

class LGATabsButton;
class LView;

inline constexpr FourCharCode kTabsViewId = 'BUTV';
inline constexpr SInt16 kLargeTabsKind = 128;

// The geometry of a row of tabs.
SInt16 TabHeight(bool large);
// How far below the control's top the panel starts.
SInt16 TabPanelOffset(bool large);
SInt32 TabWidthForTitleWidth(SInt32 titleWidth, bool large, bool hasIcon);
// 't', 'b' and the number in decimal (the first four characters of it).
FourCharCode TabPaneId(SInt32 number);
// The traits of the tab titles: a traits id naming "Verdana" gives way to the next id when that
// face is not installed.
SInt16 TabTitleTraits(SInt16 id, bool verdanaInstalled);

class LGATabsControlImp : public LControlImp, public LListener {
 public:
  explicit LGATabsControlImp(LStream* = nullptr) {}
  ~LGATabsControlImp() override;

  // Kind 128 makes large tabs; the host's value names the 'tab#' list, whose first tab is
  // selected.
  void Init(LControlPane* pane, SInt16 kind, const LString& title, SInt16 textTraitsId,
            bool flag) override;
  // Kind, text traits id and title, then Init.
  void InitFromStream(LControlPane* pane, LStream* stream) override;
  void WillSetValue(SInt32 value) override;
  void DidSetValue() override;
  void Draw() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // 'enab' (1 byte) enables or disables the tab of the part number; 'rect' is accepted.
  void SetPartData(SInt16 part, FourCharCode tag, SInt32 size, const void* data) override;
  // 'enab': whether that tab is enabled (1 byte); 'rect': the panel inset by 4 (a Rect).
  void GetPartData(SInt16 part, FourCharCode tag, SInt32 bufferSize, void* buffer,
                   SInt32* written) override;
  void SetTextTraitsId(SInt16 id) override;
  SInt16 GetTextTraitsId() override { return fTextTraitsId; }
  // Black on the window colour.
  bool GetForeAndBackColours(QDColour& foreground, QDColour& background) override;

  // A tab pressed on: it becomes the selected tab and the control's value.
  void OnMessage(const TMessage& message) override;

  virtual TArray<LPane*>* GetTabButtons();
  virtual SInt32 NextTabNumber() { return ++fTabNumber; }
  virtual SInt32 GetTabNumber() { return fTabNumber; }
  virtual SInt32 GetSelectedIndex();
  virtual SInt32 IndexOfTabWithTitle(const LString& title);
  virtual LGATabsButton* GetTabButton(SInt32 index);
  virtual LGATabsButton* GetSelectedButton() { return fSelectedButton; }
  virtual SInt32 GetTabWidth(const LString& title, bool hasIcon);
  virtual void GetPanelRect(QDRect& rect);
  virtual void GetStripRect(QDRect& rect);
  virtual LView* GetTabsView() { return fTabsView; }
  virtual bool IsLarge() { return fLarge != 0; }
  virtual void SetSelectedButton(LGATabsButton* button, bool update, bool quietly);
  virtual void SelectTab(SInt32 index, bool quietly);
  virtual void SetButtonState(LGATabsButton* button, bool on, bool quietly);
  virtual void ResetTabNumbers() { fTabNumber = 0; }
  virtual void AddTab(const LString& title, SInt16 iconId, bool select);
  virtual void InsertTab(const LString& title, SInt16 iconId, SInt32 index);
  virtual void RemoveTab(SInt32 index);
  virtual LGATabsButton* CreateTabButton(const LString& title, SInt16 iconId, FourCharCode paneId,
                                         SInt16 width, SInt16 height, SInt32 left, SInt32 top,
                                         bool select);
  virtual SInt32 GetTabCount();
  // The right edge of the last tab inside the tabs view; 0 without tabs.
  virtual SInt32 GetTabsRightEdge();
  virtual void RemoveAllTabs();
  virtual void LoadTabs(SInt16 listId, SInt32 initialIndex);
  virtual void DrawPanel();
  virtual void MakeTabsView();
  virtual LGATabsButton* FindTabByTitle(const LString& title);
  virtual bool GetTabTitle(LString& title, SInt32 index);
  virtual FourCharCode MakeTabPaneId();
  virtual void RenumberTabs();

 protected:
  // Renumbers first when the next number would pass 99.
  FourCharCode NextFreePaneId();
  // The host's range follows the tabs; its value the selected tab.
  void SyncHostRange();

  UInt8 fLarge = 0;
  LGATabsButton* fSelectedButton = nullptr;  // a subpane of the tabs view
  SInt16 fTextTraitsId = 0;
  LView* fTabsView = nullptr;  // a subpane of the host's enclosing view
  SInt16 fTabListId = 0;
  SInt32 fTabNumber = 0;
  bool fOwnsTabsView = false;  // made for a host outside any view
};
