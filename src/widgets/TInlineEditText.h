// The browser's keyboard helpers: the in-place edit field laid over a cell, its frame drawing,
// the type-ahead collector and the frame attachment of the view that holds a browser.
#pragma once

#include "framework/core/LAttachment.h"
#include "framework/core/LPeriodical.h"
#include "framework/core/LString.h"
#include "framework/win32/LControlPane.h"
#include "framework/win32/LEditText.h"

class TDataBrowser;

// An edit field that commits to its browser on Return, Enter or loss of the target.
class TInlineEditText : public LEditText {
 public:
  TInlineEditText(const SPaneRecord& pane, TDataBrowser* browser, const LString& text);

  void OnHidden() override;
  void OnDraw() override;
  // The native window takes the pane's rectangle exactly.
  void AdjustNativeFrame(QDPoint&, SInt16&) override {}
  bool HandleKey(const SEventRecord& event) override;
  void OnLoseTarget() override;

  TDataBrowser* GetBrowser() const { return fBrowser; }
  bool HasOwnFrame() const { return fBorder != 0; }

 private:
  TDataBrowser* fBrowser;
};

// The edit field's frame: a thin outline 3 pixels inside the frame, unless the field draws
// its own.
class TInlineEditTextImp : public LControlImp {
 public:
  static void DrawFrame(TInlineEditText& field, const QDRect& frame);
};

// Collects typed characters and, one second after the last, selects the item at that text.
class TNavTableTypingTimeout : public LPeriodical {
 public:
  TNavTableTypingTimeout(TDataBrowser* browser, SInt32 timeout);

  void AddCharacter(char c);
  void Restart();
  // Applies the pending text at once.
  void Flush();
  void Reset();
  void OnTick(const SEventRecord& event) override;

  const LStr255& GetTypedText() const { return fTypedText; }
  SInt32 GetDeadline() const { return fDeadline; }

 private:
  LStr255 fTypedText;
  TDataBrowser* fBrowser;
  SInt32 fTimeout;
  SInt32 fDeadline = 0;
};

// Draws a thin frame 9 pixels inside its host's frame (message 811); the host draws too.
class TDataBrowserFrameAttachment : public LAttachment {
 public:
  explicit TDataBrowserFrameAttachment(void* data);
  void OnTrigger(SInt32 message, void* param) override;

 private:
  void* fData;
};
