// A view with native scroll bars that scrolls one other view, its scrolling view (usually a
// subpane of its own). It makes its bars from the indents of its layout record, keeps their
// ranges in step with the scrolling view's image, frame and position, scrolls the scrolling view
// when a bar is worked or the wheel turns, and hides the vertical bar (giving its width to the
// scrolling view) while there is nothing to scroll vertically.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LView.h"

class LScrollBar;

// The pane ids of the bars a scroller makes.
inline constexpr FourCharCode kHorizScrollBarId = FourCharCode(-3);
inline constexpr FourCharCode kVertScrollBarId = FourCharCode(-4);
// The bar thickness of a record that asks for 1 pixel or less.
inline constexpr SInt16 kDefaultScrollBarThickness = 16;

class LScrollerView : public LView, public LListener {
 public:
  // Pane and view records (the image width is the bar thickness), the scroller record and the
  // live-scrolling byte. Makes the bars and becomes the default attachable.
  explicit LScrollerView(LStream* stream);
  ~LScrollerView() override;

  LView* GetScrollingView() const { return fScrollingView; }
  LScrollBar* GetVertBar() const { return fVertBar; }
  LScrollBar* GetHorizBar() const { return fHorizBar; }
  // The port frame grown by one pixel on every side; false when the frame does not fit.
  bool GetBorderRect(QDRect& rect);

  bool GetVisiblePartRect(QDRect& rect, bool force = false) override;
  // The revealed rectangle includes the border ring.
  void UpdateRevealed() override;
  void ResizeBy(SInt32 dw, SInt32 dh, bool redraw) override;
  void ReadFrame(LStream& stream) override;
  void OnMouseWheel(QDPoint portPoint, UInt16 modifiers, SInt16 axis, SInt32 delta) override;
  void OnDraw() override;
  void OnCreationComplete() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnSubviewImageChanged(LView* view) override;
  void StretchSubpane(LPane* pane, bool fullWidth, bool fullHeight) override;
  void OnMessage(const TMessage& message) override;

  virtual void InstallView(LView* view);
  virtual void AdjustScrollBars();
  virtual void CalcBorderRevealedRect();
  virtual void VertScroll(SInt16 part);
  virtual void HorizScroll(SInt16 part);
  virtual void ThumbScroll(LScrollBar* bar, SInt32 value);
  virtual SInt16 GetBarThickness() { return fBarThickness; }
  virtual void InvalidateBorder();

 protected:
  LView* fScrollingView = nullptr;
  LScrollBar* fVertBar = nullptr;
  LScrollBar* fHorizBar = nullptr;
  FourCharCode fScrollingViewID = 0;
  SInt16 fBarThickness = kDefaultScrollBarThickness;
  UInt8 fInScroll = 0;
  // The vertical maximum when the bar was last shown; 0 while hidden, -1 until known.
  SInt32 fRememberedVertRange = -1;
  UInt8 fAutoHideAllowed = 1;

 private:
  void MakeScrollBars(const SScrollerRecord& record);
  LScrollBar* MakeBar(FourCharCode id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                      bool bindLeft, bool bindTop);
  // Resizes the scrolling view without this scroller hearing of it.
  void ResizeScrollingViewBy(SInt32 dw);
};
