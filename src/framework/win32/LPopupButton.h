// Pop-up buttons on the native "comboBox" control: an owner-drawn drop-down list (editable when
// the pane's user constant is 100) with an optional title pane to its left. The value is the
// 1-based chosen item; "-" items are separators the choice moves off.
#pragma once

#include <vector>

#include "framework/win32/LWin32Control.h"
#include "platform/win32/WinTypes.h"

class LStaticText;

inline constexpr int kPopupControlId = 4400;
inline constexpr int kSmallPopupControlId = 4401;
inline constexpr SInt16 kNoMenuResource = -12345;
inline constexpr SInt32 kEditablePopupUserCon = 100;

class LPopupButton : public LWin32Control {
 public:
  // Control record (value: title style and justification bytes; minimum: menu id; maximum:
  // title width, -1 measured), 16-bit flags, text traits id, title, 32-bit word, initial item.
  explicit LPopupButton(LStream* stream);
  LPopupButton(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, SInt16 menuId,
               SInt16 titleWidth, UInt16 flags, SInt16 textTraitsId, const LString& title,
               SInt32 word, SInt16 initialItem);

  // Builds the title pane and the window with the items taken so far.
  void OnHierarchyBuilt() override;
  void OnFrameChanged(bool redraw) override;
  void SetNumericValue(SInt32 value) override;
  void OnShown() override;
  void OnHidden() override;

  // The items of a menu of the media layer or of a Win32 menu (which stays the caller's).
  virtual void BuildFromMacMenu(Handle menu);
  virtual void BuildFromMenu(HMENU menu);
  virtual void GetTitleRect(QDRect& rect);
  virtual void PlaceNativeWindow(bool redraw);

  SInt16 GetItemCount() const;
  void GetItemText(SInt16 index, LString& text) const;
  SInt16 AppendItem(const LString& text);
  void RemoveItem(SInt16 index);
  void RemoveAllItems();
  void ReplaceItemsFromMenu(HMENU menu);
  // Moves the native choice off a separator and takes it as the value.
  void OnSelectionChanged();

  bool IsEditable() const { return fUserCon == kEditablePopupUserCon; }
  LStaticText* GetTitlePane() const { return fTitlePane; }
  SInt16 GetTitleWidth() const { return fTitleWidth; }
  SInt16 GetMenuId() const { return fMenuId; }

 protected:
  void Build(const std::vector<LStr255>& items);
  SInt32 MeasureText(const LString& text);

  LStaticText* fTitlePane = nullptr;  // owned by the enclosing view
  SInt16 fTextTraitsId = 0;
  LStr255 fTitle;
  SInt16 fMenuId = kNoMenuResource;
  SInt16 fTitleWidth = -1;
  UInt8 fTitleStyle = 0;
  SInt8 fTitleJustification = 0;
  UInt8 fFlagBit2 = 0;
  SInt32 fWord = 0;
  UInt8 fFixedWidth = 0;
  std::vector<LStr255> fPendingItems;  // taken before the window exists
  bool fMayBuild = false;              // constructors make no window
};

class TComboBox : public LPopupButton {
 public:
  using LPopupButton::LPopupButton;
  // Focuses the edit field when shown and selects its text.
  void SelectAllText();
};
