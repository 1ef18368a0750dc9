// The read-outs of the scene toolbars: a text in a theme-drawn liquid-crystal box, optionally
// with a menu arrow at its right end. The text changes only when told; the owner redraws.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LPane.h"

class TLCDDisplay : public LPane {
 public:
  enum : FourCharCode { kClassID = 'lCdD' };

  // The pane record, then the has-menu byte.
  explicit TLCDDisplay(LStream* stream);
  explicit TLCDDisplay(const SPaneRecord& record, bool hasMenu = false);

  void GetTitleText(LString& text) override;
  // Replaces the text only when it differs; no redraw.
  void SetTitleText(const LString& text) override;
  void OnDraw() override;

  bool HasMenu() const { return fHasMenu; }
  const LStr255& GetText() const { return fText; }

 protected:
  // Replaces the text when it differs; true when it did.
  bool ChangeText(const LString& text);
  // The box and its text (the read-outs of every kind draw this way).
  void DrawBox();
  // Opens the read-out's menu; the menus of the read-outs open nothing yet.
  virtual void OpenMenu() {}

  LStr255 fText;
  bool fHasMenu = false;
};
