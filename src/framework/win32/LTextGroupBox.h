// Drawn and native panes that go with the native controls: the titled group box (a native
// group box behind its subpanes), the themed text box and the separator line.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LView.h"

class LTextGroupBox : public LView {
 public:
  // View record, 16 bytes and 16 bits (ignored), text traits id, title.
  explicit LTextGroupBox(LStream* stream);
  LTextGroupBox(const SPaneRecord& pane, const SViewRecord& view, const LString& title,
                SInt16 textTraitsId, LView* superView = nullptr);

  // The box's window starts 3 pixels above the pane (further up without a title), behind the
  // subpanes' windows, which are made after it.
  void OnHierarchyBuilt() override;
  ~LTextGroupBox() override;
  // The box's window is not the subpanes' host (they keep the window that hosts the box), so
  // the box shows, hides and moves it itself.
  void ShowNativeWindow() override;
  void HideNativeWindow() override;
  void OnFrameChanged(bool redraw) override;
  HWND GetGroupWindow() const { return fGroupWindow; }

 protected:
  LStr255 fTitle;
  SInt16 fTextTraitsId = 0;
  HWND fGroupWindow = nullptr;
  SInt16 fRaise = 3;  // how far the box's window starts above the pane
};

class LThemeTextBox : public LPane {
 public:
  // Pane record, text, text traits id, a 16-bit word and two flag bytes (stored).
  explicit LThemeTextBox(LStream* stream);
  LThemeTextBox(const SPaneRecord& pane, const LString& text, SInt16 textTraitsId,
                LView* superView = nullptr);

  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  // The text wrapped into the frame in the theme's text colour.
  void OnDraw() override;
  void OnActivated() override { InvalidateFrame(); }
  void OnDeactivated() override { InvalidateFrame(); }
  void OnEnabled() override { InvalidateFrame(); }
  void OnDisabled() override { InvalidateFrame(); }

 protected:
  LStr255 fText;
  SInt16 fTextTraitsId = 0;
  SInt16 fWord = 0;
  UInt8 fFlagA = 0;
  UInt8 fFlagB = 0;
};

class LSeparatorLine : public LPane {
 public:
  explicit LSeparatorLine(LStream* stream) : LPane(stream) {}
  explicit LSeparatorLine(const SPaneRecord& pane, LView* superView = nullptr)
      : LPane(pane, PaneSuperView(pane, superView)) {}
  // A grey line over a white one, horizontal when the pane is wider than high.
  void OnDraw() override;
};
