// Dialog windows: a window with a default button (Return, Enter) and a cancel button (Escape)
// that listens to its controls. A pop-up dialog hides itself as soon as it is deactivated.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LWindow.h"

// The layout class ids.
inline constexpr FourCharCode kDialogBoxClassId = 'dlog';
inline constexpr FourCharCode kPopupDialogClassId = 'PDLG';

// The button ids meaning "no button".
inline constexpr SInt32 kNoDialogButton = -1;

// The part a key click presses, and the part-data tag that marks the cancel button.
inline constexpr SInt16 kKeyClickPart = 10;
inline constexpr FourCharCode kCancelButtonTag = 'cncl';
// The drawing feature under which the cancel button is told it is one.
inline constexpr UInt32 kCancelMarkFeature = 0x10000;

class LDialogBox : public LWindow, public LListener {
 public:
  // The window record, then the default and the cancel button's pane ids (32-bit each).
  explicit LDialogBox(LStream* stream);
  ~LDialogBox() override;

  // Dialog operations, in slot order.
  virtual void ChooseDefaultButton(SInt32 paneId);
  virtual void ChooseCancelButton(SInt32 paneId);
  virtual void MarkDefaultButton(SInt32 paneId, bool on);
  virtual void MarkCancelButton(SInt32 paneId, bool on);
  virtual void SetParentWindow(LWindow* parent);

  SInt32 GetDefaultButtonId() const { return fDefaultButtonId; }
  SInt32 GetCancelButtonId() const { return fCancelButtonId; }
  LWindow* GetParentWindow() const { return fHasParent ? fParentWindow : nullptr; }

  // A dialog ignores the close request of an ordinary window.
  void RequestClose() override {}
  void OnCreationComplete() override;
  // Shows the window, then gives the keyboard focus to the default button.
  void ShowPane() override;
  void OnShown() override;
  void OnHidden() override;
  // Return and Enter click the default button, Escape the cancel button.
  bool HandleKey(const SEventRecord& event) override;
  // 104 tries to close; a negative number is a command for the dialog's chain.
  void OnMessage(const TMessage& message) override;

 private:
  void ForgetParentLink();
  void FocusDefaultButton();

  SInt32 fDefaultButtonId = kNoDialogButton;
  SInt32 fCancelButtonId = kNoDialogButton;
  UInt8 fHasParent = 0;
  LWindow* fParentWindow = nullptr;
};

class CPopupDialog : public LDialogBox {
 public:
  explicit CPopupDialog(LStream* stream) : LDialogBox(stream) {}
  // Deactivated, it hides.
  void DeactivatePane() override;
};

// Registers 'dlog' and 'PDLG'.
void RegisterDialogClasses();
